/*
 * Hands pictures to the application's clipboard; palette bytes are first drawn onto a memory
 * surface of their own size, whose bitmap is then detached and passed on.
 */
#include "clipboard.h"
#include "memorydc.h"
#include "palettedraw.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyBitmapToClipboard(const QImage& bitmap)
{
    QGuiApplication::clipboard()->setImage(bitmap);
}

void CopyIndexedImageToClipboard(int width, int height, const uint8_t* pixels)
{
    CMemoryDC surface;
    QPainter& dc = surface.create();
    surface.createBitmap(width, height);
    DrawPalettePixels(dc, 0, 0, width, height, 1, pixels, true);
    CopyBitmapToClipboard(surface.detachBitmap());
}
