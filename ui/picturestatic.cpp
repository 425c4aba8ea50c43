/*
 * Shows one bitmap or one icon centred in a frame, or a plain fill. setBitmap and setIcon drop the
 * previous picture, store the new one and pass its size to imageChanged, which sets the
 * visibility, bounds the size by m_room and repaints; paintEvent draws from that stored size. The
 * room is measured once, in createFromPlaceholder, so that call must come before the first image.
 */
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
    // Measured after the frame style is set, as contentsRect leaves the frame out.
    if (autoSize)
        m_room = contentsRect().size();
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
    // Adds the frame's thickness back, since the image size counts the client area alone.
    if (m_bAutoSize)
        resize(QSize(m_cxImage, m_cyImage) + (size() - contentsRect().size()));
}

void CPictureStatic::imageChanged(bool shown, QSize size)
{
    setVisible(shown);
    // A 400x100 image in a 100x50 room becomes 100x25. The lower bound of 1 keeps a very flat one,
    // such as 1000x2, from ending with a height of 0.
    if (shown && !m_room.isEmpty() && (size.width() > m_room.width() || size.height() > m_room.height()))
        size = size.scaled(m_room, Qt::KeepAspectRatio).expandedTo({1, 1});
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
        // At its own size the image is drawn unscaled, and the source rectangle cuts off what the
        // client area cannot hold.
        if (m_hBitmap.size() == QSize(m_cxImage, m_cyImage))
            dc.drawImage(target.topLeft(), m_hBitmap, QRect(QPoint(), target.size()));
        else
            dc.drawImage(QRect(target.topLeft(), QSize(m_cxImage, m_cyImage)),
                         m_hBitmap.scaled(m_cxImage, m_cyImage, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else if (!m_hIcon.isNull()) {
        dc.fillRect(client, m_crBack);
        // An icon larger than the size comes smaller, in its shape.
        const QPixmap pixmap = m_hIcon.pixmap(QSize(m_cxImage, m_cyImage));
        const QSize size = pixmap.deviceIndependentSize().toSize();
        dc.drawPixmap(client.topLeft() + QPoint((w - size.width()) / 2, (h - size.height()) / 2), pixmap);
    } else {
        dc.fillRect(client, m_bFillWhenEmpty ? m_crBack : GetSysColor(COLOR_BTNFACE));
    }
}
