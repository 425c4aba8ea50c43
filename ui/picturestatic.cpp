#include "picturestatic.h"

#include "platform/dialog.h"
#include "platform/syscolors.h"

#include <QPainter>

CPictureStatic::CPictureStatic(QWidget* parent) : QFrame(parent)
{
    hide();
}

void CPictureStatic::createFromPlaceholder(Dialog& parent, int id, bool autoSize, bool staticEdge)
{
    if (!parent.GetDlgItem(id))
        return;
    parent.replaceControl(id, this);
    hide();
    if (staticEdge)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_bAutoSize = autoSize;
}

void CPictureStatic::setBitmap(const QImage& bitmap)
{
    freeImage();
    m_hBitmap = bitmap;
    imageChanged(!bitmap.isNull(), bitmap.size());
}

void CPictureStatic::setIcon(const QIcon& icon)
{
    freeImage();
    m_hIcon = icon;
    imageChanged(!icon.isNull(), icon.availableSizes().value(0));
}

void CPictureStatic::setFillColor(const QColor& colour)
{
    m_crBack = colour;
    m_bFillWhenEmpty = true;
    show();
    repaint();
}

void CPictureStatic::freeImage()
{
    m_hBitmap = QImage();
    m_hIcon = QIcon();
}

void CPictureStatic::fitToImage()
{
    if (m_bAutoSize)
        resize(QSize(m_cxImage, m_cyImage) + (size() - contentsRect().size()));
}

void CPictureStatic::imageChanged(bool shown, QSize size)
{
    setVisible(shown);
    m_cxImage = shown ? size.width() : 0;
    m_cyImage = shown ? size.height() : 0;
    fitToImage();
    repaint();
}

void CPictureStatic::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    drawFrame(&dc);
    const QRect client = contentsRect();
    const int w = client.width();
    const int h = client.height();
    if (!m_hBitmap.isNull()) {
        QRect target = client;
        if (m_cxImage < w || m_cyImage < h)
            dc.fillRect(client, m_crBack);
        if (m_cxImage < w)
            target.adjust((w - m_cxImage) / 2, 0, -((w - m_cxImage) / 2), 0);
        if (m_cyImage < h)
            target.adjust(0, (h - m_cyImage) / 2, 0, -((h - m_cyImage) / 2));
        dc.drawImage(target.topLeft(), m_hBitmap, QRect(QPoint(), target.size()));
    } else if (!m_hIcon.isNull()) {
        dc.fillRect(client, m_crBack);
        const QSize size(m_cxImage, m_cyImage);
        dc.drawPixmap(client.topLeft() + QPoint((w - m_cxImage) / 2, (h - m_cyImage) / 2), m_hIcon.pixmap(size));
    } else {
        dc.fillRect(client, m_bFillWhenEmpty ? m_crBack : GetSysColor(COLOR_BTNFACE));
    }
}
