#include "palettedraw.h"
#include "editionconstants.h"
#include "globals.h"
#include "wizardrydata.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

bool IsDrawn(uint8_t index, bool opaque)
{
    return opaque || index != g_byTransparentIndex;
}

}  // namespace

void DrawPalettePixel(QPainter& dc, int x0, int y0, int column, int row, uint8_t index, int zoom)
{
    dc.fillRect(x0 + column * zoom, y0 + row * zoom, zoom, zoom, QColor::fromRgb(GetWizData()->m_palette[index]));
}

void DrawPalettePixels(QPainter& dc, int x, int y, int width, int height, int zoom, const uint8_t* pixels, bool opaque)
{
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const uint8_t index = pixels[row * width + column];
            if (IsDrawn(index, opaque))
                DrawPalettePixel(dc, x, y, column, row, index, zoom);
        }
}

void DrawPalettePixelsHalf(QPainter& dc, int x, int y, int width, int height, const uint8_t* pixels, bool opaque)
{
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const uint8_t index = pixels[2 * row * 2 * width + 2 * column];
            if (IsDrawn(index, opaque))
                DrawPalettePixel(dc, x, y, column, row, index, 1);
        }
}

QRect DrawPaletteRect(QPainter& dc, const QRect& clip, int scrollX, int scrollY, const uint8_t* pixels, int width,
                      int height, int zoom, bool opaque)
{
    const QRect moved = clip.translated(scrollX, scrollY);
    // A clip left of or above the picture starts at its first pixel, never before it.
    const int firstColumn = std::max(0, moved.left() / zoom);
    const int firstRow = std::max(0, moved.top() / zoom);
    const int endColumn = std::min(width, (moved.left() + moved.width()) / zoom + 2);
    const int endRow = std::min(height, (moved.top() + moved.height()) / zoom + 2);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return {};
    for (int row = firstRow; row < endRow; ++row)
        for (int column = firstColumn; column < endColumn; ++column) {
            const uint8_t index = pixels[row * width + column];
            if (IsDrawn(index, opaque))
                DrawPalettePixel(dc, -scrollX, -scrollY, column, row, index, zoom);
        }
    return QRect(QPoint(firstColumn * zoom - scrollX, firstRow * zoom - scrollY),
                 QSize((endColumn - firstColumn) * zoom, (endRow - firstRow) * zoom));
}

void BlitPaletteFrame(uint8_t* destination, int destinationWidth, int destinationHeight, const uint8_t* source,
                      int sourceWidth, int sourceHeight, int column, int rowStart, bool fill)
{
    const long long size = static_cast<long long>(destinationWidth) * destinationHeight;
    if (fill && size > 0)
        std::memset(destination, g_byTransparentIndex, size_t(size));
    for (int row = 0; row < sourceHeight; ++row) {
        const long long start = rowStart + static_cast<long long>(row) * destinationWidth;
        if (start < 0 || start >= size)
            continue;
        for (int x = 0; x < sourceWidth; ++x) {
            const int target = column + x;
            if (target >= 0 && target < destinationWidth && start + target < size)
                destination[start + target] = source[row * sourceWidth + x];
        }
    }
}
