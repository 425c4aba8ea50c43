/*
 * Draws the map of one level with marks on it and shows it in a modal dialog sized to the picture.
 * ShowMapPicture is the way in: it loads the map, sets up the renderer and hands both the picture
 * and the renderer to CDlgMapPicture, which needs the renderer again to turn a click into a cell.
 * A click on a cell with items opens CDlgCellItems, where a double click leads on to the item
 * editor. Both dialogs take their data through setters that must be called before DoModal, because
 * OnInitDialog reads it.
 */
#include "dlgmappicture.h"
#include "savefields.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/wizardrydata.h"
#include "mapeditor/mapdata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/waitcursor.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/imageviewer.h"
#include "ui/launchers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace {

// The display features of the map, not its events: the Map dialog shows where
// things are, not what the level hides.
constexpr quint32 kFeatureLegend = 0xFFFFF;

} // namespace

CDlgMapPicture::CDlgMapPicture(QWidget* parent) : Dialog(DialogResource(IDD_MAP_PICTURE), parent) {}

// The renderer is kept as a bare pointer and not owned, so it must live as long as the dialog. It
// may be null: the picture is then shown without cell-sized scroll steps, and clicks do nothing.
void CDlgMapPicture::setBitmap(const QImage& bitmap, const CMapRenderer* renderer)
{
    m_bitmap = bitmap;
    m_renderer = renderer;
}

bool CDlgMapPicture::OnInitDialog()
{
    ApplyDialogFont(this);
    setWindowIcon(GetWizData()->getItemGlyphIcon(0, g_byMapGlyph));
    m_viewer = new CImageViewer;
    m_viewer->createFromPlaceholder(*this, IDC_MAP_PICTURE_VIEW);
    if (m_renderer && m_renderer->metrics()) {
        // One scroll step moves the picture by one cell.
        m_viewer->m_nHStep = m_renderer->metrics()->cellWidth;
        m_viewer->m_nVStep = m_renderer->metrics()->cellHeight;
    }
    // Mouse events pass through the viewer to the dialog, whose handlers below map the position
    // into the viewer themselves.
    m_viewer->setMouseTransparent(true);
    m_viewer->setBitmap(m_bitmap);
    fitToPicture();
    return true;
}

// Makes the dialog as large as the picture needs but no larger than the work area. If the picture
// is 1000 x 600, the edge 2, the room 800 x 700 and the bar 16, the client starts at 1002 x 602;
// the width is cut to 800 and the height grows to 618 for the bar. The height is tested second, so
// it already includes that bar.
void CDlgMapPicture::fitToPicture()
{
    // The picture and the viewer's edge; past the work area, room for the
    // scroll bar that then shows.
    const QSize frame = m_viewer->size() - m_viewer->contentsRect().size();
    QSize client = m_bitmap.size() + frame;
    const QRect work = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize decoration = frameGeometry().size() - size();
    // The title bar and borders take their part of the work area, so only the rest is left for the
    // client.
    const QSize room = work.size() - decoration;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (client.width() > room.width()) {
        client.rheight() += bar;
        client.setWidth(room.width());
    }
    if (client.height() > room.height()) {
        client.rwidth() += bar;
        client.setHeight(room.height());
        client.setWidth(std::min(client.width(), room.width()));
    }
    setFixedSize(client);
    m_viewer->setGeometry(QRect(QPoint(), client));
    m_viewer->recalcLayout();
}

void CDlgMapPicture::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_viewer && m_viewer->geometry().contains(event->pos())) {
        // The position of an event is relative to its receiver, so the viewer gets a new event in
        // its own coordinates.
        QContextMenuEvent forwarded(event->reason(), m_viewer->mapFrom(this, event->pos()), event->globalPos());
        QApplication::sendEvent(m_viewer, &forwarded);
    }
}

void CDlgMapPicture::mousePressEvent(QMouseEvent* event)
{
    Dialog::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        clickCell(event->position().toPoint());
}

// Does nothing unless the point lies in the viewer, on a cell, and at least one item is in that
// cell of the shown level.
void CDlgMapPicture::clickCell(const QPoint& point)
{
    if (!m_viewer || !m_renderer || !m_viewer->geometry().contains(point))
        return;
    // From the dialog to the picture: into the viewer, less its edge, plus the scrolled part. A
    // point at 110 in the viewer with an edge of 1 and a scroll of 64 is at 173 in the picture.
    const QPoint inPicture =
        m_viewer->mapFrom(this, point) - m_viewer->contentsRect().topLeft() + m_viewer->getScrollPos();
    int x = 0;
    int y = 0;
    const int quadrant = m_renderer->hitTest(inPicture.x(), inPicture.y(), &x, &y);
    if (quadrant < 0 || m_items.empty())
        return;
    const auto here = [&](const WorldItem& item) {
        return item.level == m_renderer->m_nMap && item.quadrant == quadrant && item.x() == x && item.y() == y;
    };
    if (std::ranges::none_of(m_items, here))
        return;
    CDlgCellItems items(this);
    items.setItems(m_items);
    items.setCell(m_renderer->m_nMap, quadrant, x, y);
    items.DoModal();
}

CDlgCellItems::CDlgCellItems(QWidget* parent) : Dialog(DialogResource(IDD_CELL_ITEMS), parent)
{
    onDblClk(IDC_CELL_ITEMS_LIST, [this](int row) {
        auto* list = item<CExtListCtrl>(IDC_CELL_ITEMS_LIST);
        if (!list || row < 0)
            return;
        const int item = list->getItemData(row);
        // -1 marks an item not yet identified, set in OnInitDialog. It gets a message instead of
        // the editor, which would give away what it is.
        if (item == -1)
            MessageBox(this, LoadResString(103), MB_OK | MB_ICONINFORMATION);
        else
            OpenItemEditor(item, this);
    });
}

void CDlgCellItems::setCell(int level, int quadrant, int x, int y)
{
    m_nLevel = level;
    m_nQuadrant = quadrant;
    m_nX = x;
    m_nY = y;
}

bool CDlgCellItems::OnInitDialog()
{
    ApplyDialogFont(this);
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(*this, IDC_CELL_ITEMS_LIST);
    const int w = list->clientWidth() / 5;
    list->insertColumn(0, LoadResString(99), Qt::AlignLeft, 4 * w);
    list->insertColumn(1, LoadResString(102), Qt::AlignLeft, w);
    list->setImageList(&GetWizData()->getItemGlyphs(0));
    list->setSingleSelection(true);
    for (std::size_t n = 0; n < m_items.size(); ++n) {
        const WorldItem& item = m_items[n];
        if (!item.listed() || item.level != m_nLevel || item.quadrant != m_nQuadrant || item.x() != m_nX ||
            item.y() != m_nY)
            continue;
        const bool identified = item.identified();
        // n also counts the items passed over above, so it can run ahead of the list; the returned
        // row is the one to use.
        const int row = list->insertItem(int(n), GetKnownItemName(item.item, identified),
                                         GetItemAppearance(GetWizData()->getItemRecord(item.item)));
        list->setItemData(row, identified ? item.item : -1);
        // The count appears only for an identified item and only when it is not 0.
        if (identified && item.count != 0)
            list->setItemText(row, 1, FormatText(LoadResString(96), int(item.count)));
    }
    SetDlgItemText(IDC_CELL_ITEMS_TOTAL, FormatText(LoadResString(108), list->getItemCount()));
    return true;
}

// Returns without showing anything if the level lacks its map or event block. The map and the
// renderer are declared outside the inner block because rendering and the dialog's clicks still
// use them after the wait cursor is gone.
void ShowMapPicture(QWidget* parent, int level, const MapPictureMarks& marks, std::span<const WorldItem> items)
{
    CMapData map;
    CMapRenderer renderer;
    {
        const CWaitCursor wait;
        CWizardryData* wiz = GetWizData();
        const uint8_t* mapBlock = wiz->getLevelMapBlock(level);
        const uint8_t* eventBlock = wiz->getLevelEventBlock(level);
        if (!mapBlock || !eventBlock)
            return;
        map.loadMap({mapBlock, eventBlock, level, false});
        renderer.setScale(2);
        renderer.setMap(&map, level);
        renderer.setDisplayOptions(kFeatureLegend, 0, 0);
        if (marks.party)
            renderer.setPartyMarker(marks.party->quadrant, marks.party->x, marks.party->y, 0, marks.party->facing);
        // The marks are set before render below, so that they are part of the picture.
        renderer.m_singleMarker = marks.single;
        renderer.m_pMarkers = marks.markers;
        renderer.m_nSelectedQuadrant = marks.highlightedQuadrant;
    }
    CDlgMapPicture dialog(parent);
    dialog.setBitmap(renderer.render(), &renderer);
    dialog.setItems(items);
    dialog.DoModal();
}
