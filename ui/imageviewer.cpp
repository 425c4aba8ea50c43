/*
 * Shows one picture at its own size inside a framed control, scrolled by two child bars that the
 * control drives itself. Setting a bitmap and resizing both lead to recalcLayout, which decides
 * which bars show and brings the scroll position back into range; painting then copies the part of
 * the picture at that position. m_nHPos and m_nVPos hold the position, and the bars are set to
 * follow them. Qt's events are passed on as virtual calls in client coordinates, so a derived
 * control can replace drawing and mouse handling without dealing with the frame.
 */
#include "imageviewer.h"

#include "gamedata/bitmapfile.h"
#include "gamedata/clipboard.h"
#include "gamedata/globals.h"
#include "gamedata/memorydc.h"
#include "gamedata/wizardrydata.h"
#include "platform/dialog.h"
#include "platform/popupmenu.h"
#include "platform/syscolors.h"
#include "resources/cursors.h"
#include "resources/ids.h"
#include "resources/menus.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

CImageViewer::CImageViewer(QWidget* parent)
    : QFrame(parent), m_wndVScroll(new QScrollBar(Qt::Vertical, this)),
      m_wndHScroll(new QScrollBar(Qt::Horizontal, this))
{
    for (const Qt::Orientation axis : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar* bar = axis == Qt::Vertical ? m_wndVScroll : m_wndHScroll;
        bar->hide();
        // The signal comes after Qt has moved the slider position but before the value follows, so
        // onScroll can replace the bar's own step with the control's.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, axis](int action) { onScroll(axis, action); });
    }
    setCursor(m_hCursor);
    setMouseTracking(true);
}

void CImageViewer::createFromPlaceholder(Dialog& parent, int id)
{
    if (!parent.GetDlgItem(id))
        return;
    parent.replaceControl(id, this);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    show();
}

void CImageViewer::setAutoSize(bool fitWidth, bool fitHeight)
{
    m_bFitWidth = fitWidth;
    m_bFitHeight = fitHeight;
}

void CImageViewer::setMouseTransparent(bool transparent)
{
    m_bMouseTransparent = transparent;
    setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
}

void CImageViewer::setBitmap(const QImage& bitmap)
{
    m_hBitmap = bitmap;
    // A null bitmap leaves m_bmInfo, the position and the bars as they were; drawImage then paints
    // only the background.
    if (!bitmap.isNull()) {
        m_bmInfo = bitmap.size();
        m_nVPos = 0;
        m_nHPos = 0;
        recalcLayout();
    }
    update();
}

void CImageViewer::setSystemCursor(Qt::CursorShape shape)
{
    m_hCursor = QCursor(shape);
    setCursor(m_hCursor);
}

void CImageViewer::setCursorResource(int id)
{
    m_hCursor = CursorResource(id);
    setCursor(m_hCursor);
}

void CImageViewer::setScrollPos(const QPoint& position)
{
    m_nHPos = position.x();
    m_nVPos = position.y();
    // Clamping goes by pageSize, which depends on the bars chosen in the last recalcLayout. The
    // setValue calls do not raise actionTriggered, so onScroll is not entered from here.
    clampScrollPos(Qt::Horizontal);
    clampScrollPos(Qt::Vertical);
    m_wndHScroll->setValue(m_nHPos);
    m_wndVScroll->setValue(m_nVPos);
    update();
}

// The order matters: fit the window, choose the bars, clamp the position, then set up the bars,
// since each step reads what the earlier ones settled.
void CImageViewer::recalcLayout()
{
    const int barWidth = barThickness();
    const int barHeight = barThickness();
    const int iw = m_bmInfo.width();
    const int ih = m_bmInfo.height();
    if (m_bFitWidth || m_bFitHeight) {
        const QSize frame = size() - clientSize();
        // When only one direction is fitted, it gets extra room for the bar of the other: fitting
        // the width alone gives picture width + frame + bar. The resize can lead back here through
        // resizeEvent; that call works out the same size, so the nesting ends.
        resize((m_bFitWidth ? iw + frame.width() : width()) + (m_bFitHeight ? 0 : barWidth),
               (m_bFitHeight ? ih + frame.height() : height()) + (m_bFitWidth ? 0 : barHeight));
    }
    const int cw = clientSize().width();
    const int ch = clientSize().height();
    // Each bar takes room from the other direction, so one can bring on the other. With a client
    // of 100 x 100, bars of 16 and a picture of 90 x 120, the vertical bar is needed at once; it
    // leaves a width of 84, less than 90, so the horizontal one shows too.
    m_bVBar = ch < ih;
    m_bHBar = cw < iw;
    if (m_bVBar)
        m_bHBar = cw - barWidth < iw;
    if (m_bHBar)
        m_bVBar = ch - barHeight < ih;
    clampScrollPos(Qt::Horizontal);
    clampScrollPos(Qt::Vertical);

    const QPoint origin = contentsRect().topLeft();
    const int pageHeight = ch - (m_bHBar ? barHeight : 0);
    // The range ends where the last page begins: 120 rows on a page of 84 give 0 to 36. It is set
    // before the value because Qt limits the value to the range.
    m_wndVScroll->setRange(0, std::max(0, ih - pageHeight));
    m_wndVScroll->setPageStep(pageHeight);
    m_wndVScroll->setValue(m_nVPos);
    m_wndVScroll->setGeometry(QRect(origin + QPoint(cw - barWidth, 0), QSize(barWidth, pageHeight)));
    m_wndVScroll->setVisible(m_bVBar);
    const int pageWidth = cw - (m_bVBar ? barWidth : 0);
    m_wndHScroll->setRange(0, std::max(0, iw - pageWidth));
    m_wndHScroll->setPageStep(pageWidth);
    m_wndHScroll->setValue(m_nHPos);
    m_wndHScroll->setGeometry(QRect(origin + QPoint(0, ch - barHeight), QSize(pageWidth, barHeight)));
    m_wndHScroll->setVisible(m_bHBar);
}

QSize CImageViewer::pageSize() const
{
    return clientSize() - QSize(m_bVBar ? barThickness() : 0, m_bHBar ? barThickness() : 0);
}

void CImageViewer::clampScrollPos(Qt::Orientation axis)
{
    // The lower limit is applied last, so a picture smaller than the page (50 - 84 = -34) ends at
    // 0.
    if (axis == Qt::Horizontal)
        m_nHPos = std::max(0, std::min(m_nHPos, m_bmInfo.width() - pageSize().width()));
    else
        m_nVPos = std::max(0, std::min(m_nVPos, m_bmInfo.height() - pageSize().height()));
}

void CImageViewer::onScroll(Qt::Orientation axis, int action)
{
    const bool vertical = axis == Qt::Vertical;
    QScrollBar* bar = vertical ? m_wndVScroll : m_wndHScroll;
    int& position = vertical ? m_nVPos : m_nHPos;
    const int step = vertical ? m_nVStep : m_nHStep;
    const int page = vertical ? clientSize().height() : clientSize().width();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        position -= step;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        position += step;
        break;
    case QAbstractSlider::SliderPageStepSub:
        position -= page;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        position += page;
        break;
    case QAbstractSlider::SliderMove:
        position = bar->sliderPosition();
        break;
    // Other actions, such as a jump to either end, leave the position alone, and setSliderPosition
    // below takes back what Qt had moved.
    default:
        break;
    }
    clampScrollPos(axis);
    bar->setSliderPosition(position);
    update();
}

void CImageViewer::saveImageAs(const QString& path)
{
    if (!m_hBitmap.isNull())
        SaveDibToBmpFile(path, m_hBitmap);
}

void CImageViewer::copyImageToClipboard()
{
    if (m_hBitmap.isNull())
        return;
    CMemoryDC surface;
    QPainter& dc = surface.create();
    surface.createBitmap(m_hBitmap.width(), m_hBitmap.height());
    dc.drawImage(0, 0, m_hBitmap);
    CopyBitmapToClipboard(surface.detachBitmap());
}

// The size arguments serve overriding controls; recalcLayout reads the client size itself.
void CImageViewer::doSize(int, int)
{
    recalcLayout();
    repaint();
}

void CImageViewer::drawImage(QPainter& dc)
{
    const QSize client = clientSize();
    const QColor face = GetSysColor(COLOR_BTNFACE);
    if (m_hBitmap.isNull()) {
        dc.fillRect(QRect(QPoint(), client), face);
        return;
    }
    const int visibleWidth = std::min(m_bmInfo.width(), client.width());
    const int visibleHeight = std::min(m_bmInfo.height(), client.height());
    // The background is two strips that overlap neither each other nor the picture: for 60 x 40 in
    // a client of 100 x 100, they are 40 x 100 on the right and 60 x 60 below.
    dc.fillRect(visibleWidth, 0, client.width() - visibleWidth, client.height(), face);
    dc.fillRect(0, visibleHeight, visibleWidth, client.height() - visibleHeight, face);
    dc.drawImage(QPoint(), m_hBitmap, QRect(m_nHPos, m_nVPos, visibleWidth, visibleHeight));
}

void CImageViewer::doContextMenu(const QPoint& screenPos)
{
    if (!m_bPictureMenu)
        return;
    const Menu menu = LoadMenuResource(IDR_IMAGE_MENU);
    switch (TrackPopupMenu(this, menu.items().front(), screenPos)) {
    case ID_SAVE_IMAGE_BMP:
        if (const QString path = GetWizData()->chooseBitmapSaveFile(this); !path.isEmpty())
            saveImageAs(path);
        break;
    case ID_COPY_IMAGE:
        copyImageToClipboard();
        break;
    default:
        break;
    }
}

void CImageViewer::ReleaseCapture()
{
    if (!m_bCapture)
        return;
    // The flag is cleared first, so a doCaptureChanged that calls ReleaseCapture again returns at
    // once.
    m_bCapture = false;
    doCaptureChanged();
}

int CImageViewer::barThickness() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_wndVScroll);
}

QPoint CImageViewer::clientPoint(const QMouseEvent& event) const
{
    return event.position().toPoint() - contentsRect().topLeft();
}

void CImageViewer::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    // The frame is drawn in widget coordinates, before the origin moves to the client area; the
    // clip then keeps drawImage off the frame.
    drawFrame(&dc);
    dc.translate(contentsRect().topLeft());
    dc.setClipRect(QRect(QPoint(), clientSize()));
    drawImage(dc);
}

void CImageViewer::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    doSize(clientSize().width(), clientSize().height());
}

void CImageViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        doLButtonDown(*event, clientPoint(*event));
    else if (event->button() == Qt::RightButton)
        doRButtonDown(*event, clientPoint(*event));
}

void CImageViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        doLButtonUp(*event, clientPoint(*event));
    else if (event->button() == Qt::RightButton)
        doRButtonUp(*event, clientPoint(*event));
}

void CImageViewer::mouseMoveEvent(QMouseEvent* event)
{
    doMouseMove(*event, clientPoint(*event));
}

void CImageViewer::contextMenuEvent(QContextMenuEvent* event)
{
    doContextMenu(event->globalPos());
}

void CImageViewer::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Qt reports a gained and a lost activation with the same event, and only the loss ends the
    // capture.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ReleaseCapture();
}
