/*
 * Lets the user paint on an enlarged indexed picture. m_edit holds the frame, the undo history and
 * the area changed; this class turns mouse points into pixels, chooses the colour by button and
 * repaints. A pencil stroke runs from buttonDown, which opens a history step, through doMouseMove
 * to buttonUp, which closes it. After an edit, updateChanged takes the changed area from m_edit
 * and repaints that part of the window.
 */
#include "pixelcanvas.h"

#include "gamedata/clipboard.h"
#include "gamedata/editionconstants.h"
#include "gamedata/palettedraw.h"
#include "platform/messagebox.h"
#include "platform/syscolors.h"
#include "platform/waitcursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPencilCursor = 156;
constexpr int kFillCursor = 184;

} // namespace

CPixelCanvas::CPixelCanvas(QWidget* parent) : CImageViewer(parent), m_nRightColor(g_byTransparentIndex)
{
    setPictureMenu(false);
    setCursorResource(kPencilCursor);
    // Sends the state as bits, 1 for undo and 2 for redo, so 3 means that both are possible.
    m_edit.setHistoryHandler([this] { emit historyChanged((canUndo() ? 1 : 0) | (canRedo() ? 2 : 0)); });
}

void CPixelCanvas::setFrame(int width, int height, uint8_t* pixels)
{
    m_edit.setFrame(width, height, pixels);
    // Runs the zoom again at its present value, because the scrolled size depends on the new
    // frame's width and height.
    setZoom(m_nZoom);
}

void CPixelCanvas::setZoom(int zoom)
{
    // Kept at 1 or more, as mousePixelAt divides by it.
    m_nZoom = std::max(zoom, 1);
    m_bmInfo = QSize(m_edit.width(), m_edit.height()) * m_nZoom;
    m_nHStep = m_nVStep = m_nZoom;
    recalcLayout();
    // The changed area is taken and dropped, since the whole window is repainted next.
    m_edit.takeChanged();
    update();
}

void CPixelCanvas::setTool(int tool)
{
    m_nTool = tool;
    setCursorResource(tool == kFill ? kFillCursor : kPencilCursor);
}

void CPixelCanvas::undo()
{
    const CWaitCursor wait;
    m_edit.undo();
    updateChanged();
}

void CPixelCanvas::redo()
{
    m_edit.redo();
    updateChanged();
}

void CPixelCanvas::clearHistory()
{
    m_edit.clearHistory();
}

void CPixelCanvas::replaceColor()
{
    const CWaitCursor wait;
    m_edit.replaceColor(m_nLeftColor, m_nRightColor);
    updateChanged();
}

void CPixelCanvas::paste()
{
    // Without a frame there is nothing to paste into.
    if (m_edit.width() == 0)
        return;
    const CWaitCursor wait;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasImage()) {
        MessageBox(this, QStringLiteral("No bitmap in the clipboard!"));
        return;
    }
    const QImage picture = QGuiApplication::clipboard()->image();
    // The clipboard can announce an image and still deliver none that can be read, hence the
    // second test.
    if (picture.isNull()) {
        MessageBox(this, QStringLiteral("Invalid bitmap in the clipboard!"), MB_ICONERROR);
        return;
    }
    m_edit.paste(picture);
    updateChanged();
}

void CPixelCanvas::copyImageToClipboard()
{
    CopyIndexedImageToClipboard(m_edit.width(), m_edit.height(), m_edit.pixels());
}

void CPixelCanvas::drawImage(QPainter& dc)
{
    const QRect client(QPoint(), clientSize());
    const QRect drawn = m_edit.width() == 0 ? QRect()
                                            : DrawPaletteRect(dc, client, m_nHPos, m_nVPos, m_edit.pixels(),
                                                              m_edit.width(), m_edit.height(), m_nZoom, true);
    // What the picture does not cover gets the button face colour; without a frame that is the
    // whole client area.
    const QRegion rest = QRegion(client).subtracted(drawn);
    for (const QRect& part : rest)
        dc.fillRect(part, GetSysColor(COLOR_BTNFACE));
}

QPoint CPixelCanvas::mousePixelAt(const QPoint& point) const
{
    // At zoom 24 and scrolled by 48, point 30 lies in pixel (30 + 48) / 24 = 3.
    return {(point.x() + m_nHPos) / m_nZoom, (point.y() + m_nVPos) / m_nZoom};
}

void CPixelCanvas::buttonDown(const QMouseEvent& event, const QPoint& point, int button)
{
    // A second button pressed during a stroke is ignored, so a stroke keeps one colour and one
    // history step.
    if (m_bLeftDrawing || m_bRightDrawing)
        return;
    const QPoint pixel = mousePixelAt(point);
    const int colour = button == 0 ? m_nLeftColor : m_nRightColor;
    // With Ctrl held, a click reports the colour under it for that button and paints nothing;
    // points outside the picture are ignored.
    if (event.modifiers() & Qt::ControlModifier) {
        if (m_edit.contains(pixel.x(), pixel.y()))
            emit colorPicked(m_edit.pixelAt(pixel.x(), pixel.y()), button);
        return;
    }
    if (m_nTool == kFill) {
        const CWaitCursor wait;
        // The fill is done in this one call: no drawing flag is set, so the button's release finds
        // nothing to end.
        m_edit.floodFill(pixel.x(), pixel.y(), colour);
        updateChanged();
        return;
    }
    // Keeps moves and the release coming here when the pointer leaves the window during a stroke.
    SetCapture();
    m_lastPainted = pixel;
    (button == 0 ? m_bLeftDrawing : m_bRightDrawing) = true;
    // Stays open until buttonUp, so the pixels of one drag belong to one step.
    m_edit.beginStep();
    m_edit.setPixel(pixel.x(), pixel.y(), colour);
    updateChanged();
}

void CPixelCanvas::buttonUp()
{
    if (!m_bLeftDrawing && !m_bRightDrawing)
        return;
    ReleaseCapture();
    m_edit.endStep();
    m_bLeftDrawing = m_bRightDrawing = false;
}

void CPixelCanvas::doLButtonDown(const QMouseEvent& event, const QPoint& point)
{
    buttonDown(event, point, 0);
}

void CPixelCanvas::doRButtonDown(const QMouseEvent& event, const QPoint& point)
{
    buttonDown(event, point, 1);
}

void CPixelCanvas::doLButtonUp(const QMouseEvent&, const QPoint&)
{
    buttonUp();
}

void CPixelCanvas::doRButtonUp(const QMouseEvent&, const QPoint&)
{
    buttonUp();
}

void CPixelCanvas::doMouseMove(const QMouseEvent&, const QPoint& point)
{
    const QPoint pixel = mousePixelAt(point);
    // Sent whether or not a button is down, and the position may lie outside the picture.
    emit mousePixel(pixel.x(), pixel.y());
    if (!m_bLeftDrawing && !m_bRightDrawing)
        return;
    const int colour = m_bRightDrawing ? m_nRightColor : m_nLeftColor;
    // Moves can skip pixels when the mouse is fast, so a line joins the new pixel to the last one.
    // If no line is drawn, the pixel alone is set.
    if (m_lastPainted.x() < 0 || !m_edit.drawLine(pixel.x(), pixel.y(), m_lastPainted.x(), m_lastPainted.y(), colour))
        m_edit.setPixel(pixel.x(), pixel.y(), colour);
    m_lastPainted = pixel;
    updateChanged();
}

void CPixelCanvas::doCaptureChanged()
{
    m_bLeftDrawing = m_bRightDrawing = false;
}

void CPixelCanvas::updateChanged()
{
    const QRect changed = m_edit.takeChanged();
    // Scales the pixel area to the window: at zoom 8, unscrolled, pixel (2, 3) becomes an 8 by 8
    // square at (16, 24), then shifted by the frame's offset.
    if (!changed.isEmpty())
        update(QRect(changed.topLeft() * m_nZoom - QPoint(m_nHPos, m_nVPos), changed.size() * m_nZoom)
                   .translated(contentsRect().topLeft()));
}
