#pragma once

#include <QImage>
#include <QPainter>

// Bitmaps compatible with the screen, the kind every picture is drawn into.
inline constexpr QImage::Format kScreenBitmapFormat = QImage::Format_RGB32;

// A screen-compatible bitmap of the size, cleared to black; a null image for an empty size.
QImage CreateCompatibleBitmap(int width, int height);

// An off-screen drawing surface: a painter (the memory DC) with a bitmap
// selected into it, which the caller takes over when the drawing is done.
// The surface owns a selected bitmap until it is detached.
class CMemoryDC {
public:
    CMemoryDC() = default;
    ~CMemoryDC() { release(); }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Starts over and gives the memory DC; it draws once a bitmap is selected.
    QPainter& create();
    // A new screen-compatible bitmap of that size, cleared to black, becomes current.
    void createBitmap(int width, int height);
    // The old bitmap is dropped; the new one is drawn on from now on.
    void selectBitmap(QImage bitmap);
    // The current bitmap with everything drawn on it; a null image when there is none.
    QImage detachBitmap();
    void deleteBitmap();
    void release() { deleteBitmap(); }

    QPainter& dc() { return m_dc; }

private:
    QPainter m_dc;
    QImage m_bitmap;
};
