/*
 * Shows a map as one ready-made picture per quadrant in a scrolling view, and turns mouse input
 * into signals or quadrant moves. setMap renders the quadrants and sets the cell sizes and extents
 * that painting, hit tests and dragging share, so it has to run before them and again when mode or
 * display options change. Later edits only mark a quadrant stale, and its picture is redone at the
 * next painting. The flags in m_nMode choose both the placement of the quadrants and the meaning
 * of a click. Screen, file and clipboard share one paint routine that differs only in its target
 * and scroll offset.
 */
#include "mapview.h"

#include "maprenderer.h"

#include "gamedata/bitmapfile.h"
#include "gamedata/clipboard.h"
#include "gamedata/editionconstants.h"
#include "gamedata/memorydc.h"
#include "platform/syscolors.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// Without the layout, quadrants stand at their stored places on a canvas of
// 248 x 248 cells, and a dragged one may go as far as 240.
constexpr int kCanvasCells = 248;
// The canvas less the eight cells of a quadrant, so one placed at the limit still lies wholly on
// it.
constexpr int kCanvasExtent = 240;

constexpr QRgb kOutlineColour = qRgb(128, 248, 248);

} // namespace

// The view paints each of its pixels, so none is filled before.
CMapView::CMapView(QWidget* parent) : CImageViewer(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Keeps the pointer, not a copy, so the level must outlive its use by the view. A null level
// changes nothing, which lets setMode and setDisplayOptions call this while no map is set.
void CMapView::setMap(CMapData* level, int selected)
{
    if (!level)
        return;
    m_pLevel = level;
    m_nSelectedQuadrant = selected;
    // Pictures beyond the quadrants now in use may stem from an earlier map and are dropped.
    for (int q = g_nQuadrantCount; q < kMaxQuadrants; ++q)
        m_quadBitmaps[std::size_t(q)] = QImage();
    renderQuadrants(0, g_nQuadrantCount);
    // Everything has just been rendered, so older marks would only cause the same work again.
    m_staleQuadrants = 0;

    CMapRenderer renderer;
    renderer.setScale(m_nMode & MAPVIEW_SMALL ? 1 : 2);
    m_nCellWidth = renderer.metrics()->cellWidth;
    m_nCellHeight = renderer.metrics()->cellWidth;
    m_nQuadWidth = 8 * m_nCellWidth;
    m_nQuadHeight = 8 * m_nCellHeight;

    if (m_nMode & MAPVIEW_LAYOUT) {
        m_nExtentX = level->m_nWidth;
        m_nExtentY = level->m_nHeight;
        m_bmInfo = QSize(m_nCellWidth * m_nExtentX, m_nCellHeight * m_nExtentY);
    } else {
        m_nExtentX = m_nExtentY = kCanvasExtent;
        m_bmInfo = QSize(m_nCellWidth * kCanvasCells, m_nCellHeight * kCanvasCells);
    }
    m_nHStep = m_nCellWidth;
    m_nVStep = m_nCellHeight;
    recalcLayout();

    // Scroll a selected quadrant that reaches past the visible area into its middle.
    if (selected >= 0) {
        const QSize client = clientSize();
        // The furthest left edge at which the quadrant still fits the visible width. With 400
        // pixels visible and a quadrant of 128 this is 272; a quadrant at 500 scrolls by 500 - 136
        // = 364 and lands at 136, with equal room on both sides.
        const int restX = std::min(m_bmInfo.width(), client.width()) - m_nQuadWidth;
        const int restY = std::min(m_bmInfo.height(), client.height()) - m_nQuadHeight;
        const QPoint origin = getQuadrantPixelOrigin(selected);
        QPoint scroll = getScrollPos();
        if (origin.x() > restX)
            scroll.rx() += origin.x() - (restX + 1) / 2;
        if (origin.y() > restY)
            scroll.ry() += origin.y() - (restY + 1) / 2;
        if (scroll != getScrollPos())
            setScrollPos(scroll);
    }
    update();
}

void CMapView::setMode(int add, int remove)
{
    // Removal is applied last, so a flag named in both arguments ends up cleared.
    m_nMode = (m_nMode | add) & ~remove;
    if (add & MAPVIEW_PICKCELL)
        m_lastCell = {0, 0, 0}; // the cell the event manager starts with
    // The flags affect the scale, the quadrant numbers and the placement, so pictures and geometry
    // are both rebuilt.
    setMap(m_pLevel, m_nSelectedQuadrant);
}

void CMapView::setDisplayOptions(quint32 legendLow, quint32 legendHigh, int overlay)
{
    m_legendLow = legendLow;
    m_legendHigh = legendHigh;
    m_overlay = overlay;
    setMap(m_pLevel, m_nSelectedQuadrant);
}

// Renders from first up to, but not including, end, one picture per quadrant, so an edit can
// replace a single one. Needs m_pLevel to be set.
void CMapView::renderQuadrants(int first, int end)
{
    CMapRenderer renderer;
    renderer.setMap(m_pLevel, m_pLevel->m_nMap);
    renderer.setScale(m_nMode & MAPVIEW_SMALL ? 1 : 2);
    renderer.m_bQuadrantNumbers = m_nMode & MAPVIEW_QUADNUMBERS;
    renderer.setDisplayOptions(m_legendLow, m_legendHigh, m_overlay);
    renderer.m_pNumberPictures = &m_numberPictures;
    for (int q = first; q < end; ++q) {
        renderer.setQuadrantRange(q, q + 1);
        m_quadBitmaps[std::size_t(q)] = renderer.render();
    }
}

void CMapView::redrawQuadrant(int q)
{
    if (!m_pLevel || q < 0 || q >= g_nQuadrantCount)
        return;
    // One bit per quadrant: several edits before the next painting cost a single rendering.
    m_staleQuadrants |= 1u << q;
    // Quadrant origins are relative to the contents area, while update() expects widget
    // coordinates, hence the added corner.
    update(QRect(getQuadrantPixelOrigin(q) + contentsRect().topLeft(), QSize(m_nQuadWidth, m_nQuadHeight)));
}

void CMapView::renderStaleQuadrants()
{
    // The loop ends once no mark is left, so marks on quadrants 1 and 3 stop it after 3. It needs
    // no bound on q because redrawQuadrant marks only quadrants in use and setMap clears the
    // marks.
    for (int q = 0; m_staleQuadrants; ++q) {
        if (m_staleQuadrants & 1u << q)
            renderQuadrants(q, q + 1);
        m_staleQuadrants &= ~(1u << q);
    }
}

void CMapView::scrollQuadrantsIntoView()
{
    if (!m_pLevel)
        return;
    // The quadrants drawn on the picture; unused ones lie off it.
    const QRect picture({}, m_bmInfo);
    std::vector<QRect> places;
    for (int q = 0; q < g_nQuadrantCount; ++q) {
        // A zero scroll gives places on the picture itself, independent of where the view stands
        // now.
        const QRect place(quadrantOrigin(q, {}), QSize(m_nQuadWidth, m_nQuadHeight));
        if (picture.contains(place))
            places.push_back(place);
    }
    if (places.empty())
        return;
    // Of the pages that begin at a quadrant's left and a quadrant's top edge,
    // the one that holds the most quadrants whole; without one, the first quadrant.
    const QSize page = pageSize();
    QRect shown = places.front();
    int most = 0;
    for (const QRect& left : places) {
        for (const QRect& top : places) {
            const QRect view(QPoint(left.left(), top.top()), page);
            QRect held;
            int count = 0;
            for (const QRect& place : places) {
                if (view.contains(place)) {
                    // Uniting with the initial null rectangle yields the place itself, so held
                    // becomes the bounds of the quadrants the page holds.
                    held |= place;
                    ++count;
                }
            }
            // A strict comparison, so among equally good pages the first one found wins.
            if (count > most) {
                most = count;
                shown = held;
            }
        }
    }
    // Centres the page on the held group rather than on the page tried, so spare room is shared
    // between both sides. A group spanning 512 to 767 on a page 400 wide gives 639 - 200 = 439.
    setScrollPos(most ? shown.center() - QPoint(page.width() / 2, page.height() / 2) : shown.topLeft());
}

// Map rows count upward and pixels downward, so y is flipped, and the eight rows of the quadrant
// are taken off to reach its top edge. On a layout 24 cells high, a quadrant at y 0 starts 16
// cells down. In the other branch kCanvasExtent already has the eight taken off.
QPoint CMapView::quadrantOrigin(int q, QPoint scroll) const
{
    if (m_nMode & MAPVIEW_LAYOUT) {
        const MapPosition p = m_pLevel->getLayoutPosition(q);
        return {p.x * m_nCellWidth - scroll.x(), (m_nExtentY - p.y - 8) * m_nCellHeight - scroll.y()};
    }
    const MapPosition p = m_pLevel->getQuadrantPosition(q);
    return {p.x * m_nCellWidth - scroll.x(), (kCanvasExtent - p.y) * m_nCellHeight - scroll.y()};
}

QPoint CMapView::getQuadrantPixelOrigin(int q) const
{
    return quadrantOrigin(q, getScrollPos());
}

// Quadrants may overlap; the first match wins, which agrees with paintMap, where earlier ones lie
// on top. Rows count from the bottom: with cells of 16 pixels and the quadrant at the top, y 127
// gives (128 - 127 - 1) / 16 = 0 and y 0 gives 127 / 16 = 7. Callers recognise a miss by a
// negative quadrant.
MapCellPos CMapView::cellAtPoint(int x, int y) const
{
    if (!m_pLevel)
        return {};
    for (int q = 0; q < g_nQuadrantCount; ++q) {
        const QPoint o = getQuadrantPixelOrigin(q);
        if (QRect(o, QSize(m_nQuadWidth, m_nQuadHeight)).contains(x, y))
            return {q, (x - o.x()) / m_nCellWidth, (m_nQuadHeight + o.y() - y - 1) / m_nCellHeight};
    }
    return {};
}

void CMapView::paintMap(QPainter& dc, QPoint scroll) const
{
    // Each quadrant keeps the place it painted: an earlier one lies above a
    // later one. One clear of those before it is drawn within a rectangle,
    // which the painter copies in one go, where a region's spans cost more.
    const QRect image(-scroll, m_bmInfo);
    // Covers the window as well as the full picture, so the same code fills a scrolled view and an
    // off-screen bitmap.
    const QRect whole = QRect(QPoint(), clientSize()).united(QRect(QPoint(), m_bmInfo));
    QRegion painted;
    for (int q = 0; m_pLevel && q < g_nQuadrantCount; ++q) {
        const QRect place(quadrantOrigin(q, scroll), QSize(m_nQuadWidth, m_nQuadHeight));
        if (painted.intersects(place))
            dc.setClipRegion(QRegion(whole) - painted);
        else
            dc.setClipRect(whole);
        // Copying starts at pixel (1, 1), so the first row and column of the rendered picture are
        // left out.
        dc.drawImage(place.topLeft(), m_quadBitmaps[std::size_t(q)], QRect(QPoint(1, 1), place.size()));
        dc.setPen(QColor(kOutlineColour));
        // drawRect's one-pixel pen reaches one pixel past the width and height given, so both
        // outlines are made one smaller. They are drawn under the quadrant's own clip and can't
        // run over an earlier quadrant.
        if ((m_nMode & MAPVIEW_QUADRANTS) && q == m_nSelectedQuadrant)
            dc.drawRect(place.adjusted(0, 0, -1, -1));
        else if ((m_nMode & MAPVIEW_PICKCELL) && q == m_lastCell.quadrant)
            dc.drawRect(QRect(place.left() + m_lastCell.x * m_nCellWidth,
                              place.bottom() + 1 - (m_lastCell.y + 1) * m_nCellHeight, m_nCellWidth - 1,
                              m_nCellHeight - 1));
        painted += place;
    }
    dc.setClipping(false);
    // What no quadrant covered is black within the picture and button-coloured beyond its edges.
    const QRegion rest = QRegion(whole) - painted;
    for (const QRect& part : rest& image)
        dc.fillRect(part, Qt::black);
    for (const QRect& part : rest - image)
        dc.fillRect(part, GetSysColor(COLOR_BTNFACE));
}

void CMapView::drawImage(QPainter& dc)
{
    // Has to come first, as paintMap is const and only copies the pictures it finds.
    renderStaleQuadrants();
    paintMap(dc, getScrollPos());
}

QImage CMapView::paintWholeMap()
{
    renderStaleQuadrants();
    CMemoryDC surface;
    QPainter& dc = surface.create();
    surface.createBitmap(m_bmInfo.width(), m_bmInfo.height());
    // Zero scroll puts the picture's corner at the bitmap's corner. The selection outline is
    // painted here too if the mode shows it.
    paintMap(dc, {});
    return surface.detachBitmap();
}

void CMapView::saveImageAs(const QString& path)
{
    SaveDibToBmpFile(path, paintWholeMap());
}

void CMapView::copyImageToClipboard()
{
    CopyBitmapToClipboard(paintWholeMap());
}

void CMapView::pickQuadrant(int x, int y)
{
    const MapCellPos cell = cellAtPoint(x, y);
    if (cell.quadrant < 0)
        return;
    const bool changed = cell.quadrant != m_nSelectedQuadrant;
    m_nSelectedQuadrant = cell.quadrant;
    if (changed)
        update();
    const QPoint origin = getQuadrantPixelOrigin(cell.quadrant);
    // The distance from the pointer to the quadrant's corner, with y reversed because map rows
    // count upward. doMouseMove adds it to the pointer to find where the corner should be.
    m_dragOffset = {origin.x() - x, y - origin.y()};
    SetCapture();
    // doCaptureChanged clears this flag, so it is set only after the capture has been taken.
    m_bDragging = true;
    if (changed)
        emit mapViewQuadrant(cell.quadrant);
}

void CMapView::paintPress(const QPoint& point, bool left)
{
    // If the other button is already held, the capture is in place. Only one held flag is ever
    // set, so a second press switches the painting to that button.
    if (!(left ? m_bRightHeld : m_bLeftHeld))
        SetCapture();
    m_bLeftHeld = left;
    m_bRightHeld = !left;
    const MapCellPos cell = cellAtPoint(point.x(), point.y());
    if (cell.quadrant >= 0) {
        // Remembered so that doMouseMove doesn't send the same cell again until the pointer leaves
        // it.
        m_lastCell = cell;
        emit mapViewCellEdit(cell, left);
    }
}

void CMapView::doLButtonDown(const QMouseEvent&, const QPoint& point)
{
    if (m_nMode & MAPVIEW_QUADRANTS) {
        pickQuadrant(point.x(), point.y());
    } else if (m_nMode & MAPVIEW_PICKCELL) {
        const MapCellPos cell = cellAtPoint(point.x(), point.y());
        // Clicks beside the quadrants, or on the cell already picked, send nothing.
        if (cell.quadrant < 0 || cell == m_lastCell)
            return;
        emit mapViewCellClick(cell);
        m_lastCell = cell;
        update();
    } else if (m_nMode & MAPVIEW_CLICK) {
        // Sent even when no cell was hit, so the receiver has to check the quadrant.
        emit mapViewCellClick(cellAtPoint(point.x(), point.y()));
    } else if (m_nMode & MAPVIEW_PAINT) {
        paintPress(point, true);
    }
}

void CMapView::doRButtonDown(const QMouseEvent&, const QPoint& point)
{
    if (m_nMode & MAPVIEW_QUADRANTS)
        pickQuadrant(point.x(), point.y());
    else if (m_nMode & MAPVIEW_CLICK)
        emit mapViewCellClick(cellAtPoint(point.x(), point.y()));
    else if ((m_nMode & MAPVIEW_PAINT) && !(m_nMode & MAPVIEW_PICKCELL))
        paintPress(point, false);
}

void CMapView::doMouseMove(const QMouseEvent&, const QPoint& point)
{
    if (!m_pLevel)
        return;
    const MapCellPos cell = cellAtPoint(point.x(), point.y());
    if (m_nMode & MAPVIEW_CLICK) {
        emit mapViewHover(cell);
    } else if (m_nMode & MAPVIEW_PAINT) {
        if ((m_bLeftHeld || m_bRightHeld) && cell.quadrant >= 0 && cell != m_lastCell) {
            m_lastCell = cell;
            emit mapViewCellEdit(cell, m_bLeftHeld);
        }
        emit mapViewHover(cell);
    } else if (m_bDragging) {
        const QPoint origin = getQuadrantPixelOrigin(m_nSelectedQuadrant);
        // Division drops part cells: 40 pixels with cells of 16 move the quadrant by 2. The other
        // 8 aren't lost, since the offset stays fixed and the origin is read anew at each move.
        const int dx = (m_dragOffset.x() + point.x() - origin.x()) / m_nCellWidth;
        const int dy = (m_dragOffset.y() + origin.y() - point.y()) / m_nCellHeight;
        if (!dx && !dy)
            return;
        const MapPosition stored = m_pLevel->getQuadrantPosition(m_nSelectedQuadrant);
        const int x = std::clamp(stored.x + dx, 0, m_nExtentX);
        const int y = std::clamp(stored.y + dy, 0, m_nExtentY);
        // At the limit the clamped position equals the stored one, and neither storing nor
        // repainting is needed.
        if (x != stored.x || y != stored.y) {
            m_pLevel->setQuadrantPosition(m_nSelectedQuadrant, x, y);
            update();
        }
    }
}

// Releasing either button ends both dragging and painting, as doRButtonUp comes here too.
void CMapView::doLButtonUp(const QMouseEvent&, const QPoint&)
{
    if (m_bDragging || m_bLeftHeld || m_bRightHeld)
        ReleaseCapture();
    m_bDragging = m_bLeftHeld = m_bRightHeld = false;
    // In pick mode m_lastCell is the outlined choice and must survive the release. Otherwise it is
    // set to a quadrant that no real cell can equal.
    if (!(m_nMode & MAPVIEW_PICKCELL))
        m_lastCell.quadrant = -1;
}

void CMapView::doRButtonUp(const QMouseEvent& event, const QPoint& point)
{
    doLButtonUp(event, point);
}

void CMapView::doCaptureChanged()
{
    m_bDragging = false;
}

void CMapView::doContextMenu(const QPoint& screenPos)
{
    // In these modes the right button already picks or paints, so no menu is opened on top of
    // that.
    if (!(m_nMode & (MAPVIEW_QUADRANTS | MAPVIEW_PAINT)))
        CImageViewer::doContextMenu(screenPos);
}
