/*
 * Pairs a painter with the image it draws on, ending the painter before that image is replaced,
 * dropped or handed out.
 */
#include "memorydc.h"

QImage CreateCompatibleBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage bitmap(width, height, kScreenBitmapFormat);
    bitmap.fill(Qt::black);
    return bitmap;
}

QPainter& CMemoryDC::create()
{
    release();
    return m_dc;
}

void CMemoryDC::createBitmap(int width, int height)
{
    selectBitmap(CreateCompatibleBitmap(width, height));
}

void CMemoryDC::selectBitmap(QImage bitmap)
{
    deleteBitmap();
    m_bitmap = std::move(bitmap);
    // A null image cannot be painted on, so the painter then stays inactive.
    if (!m_bitmap.isNull())
        m_dc.begin(&m_bitmap);
}

QImage CMemoryDC::detachBitmap()
{
    if (m_dc.isActive())
        m_dc.end();
    return std::exchange(m_bitmap, QImage());
}

void CMemoryDC::deleteBitmap()
{
    detachBitmap();
}
