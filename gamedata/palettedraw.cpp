#include "palettedraw.h"
#include "editionconstants.h"
#include "globals.h"
#include "wizardrydata.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Where a picture's pixels lie: pixel (column, row) at pixels[row x rowStep + column x columnStep].
struct PixelSource {
    const uint8_t* pixels;
    qsizetype rowStep;
    int columnStep;
};

// The opaque colour of every index, 0 for the one left out; made again only
// when the palette or the transparent index changed, as a start draws
// hundreds of pictures through one palette.
const std::array<QRgb, 256>& IndexColours(bool opaque)
{
    struct Table {
        std::array<QRgb, 256> palette{};
        int transparent = -1;
        std::array<QRgb, 256> colours[2]{}; // by opaque: [0] leaves the transparent index out
    };
    thread_local Table table;
    const std::array<QRgb, 256>& palette = GetWizData()->m_palette;
    if (table.transparent != g_byTransparentIndex || table.palette != palette) {
        table.palette = palette;
        table.transparent = g_byTransparentIndex;
        for (std::size_t index = 0; index < palette.size(); ++index) {
            table.colours[1][index] = palette[index] | 0xFF000000u;
            table.colours[0][index] = table.colours[1][index];
        }
        table.colours[0][g_byTransparentIndex] = 0u;
    }
    return table.colours[opaque];
}

// width x height pixels of the source as one image, each a zoom x zoom
// square, those left out transparent: drawn at once, the picture costs one
// blit instead of a fill per pixel.
QImage PaletteImage(PixelSource source, int width, int height, int zoom, bool opaque)
{
    QImage image(width * zoom, height * zoom, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    const std::array<QRgb, 256>& colours = IndexColours(opaque);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * zoom * stride);
        const uint8_t* pixel = source.pixels + row * source.rowStep;
        if (zoom == 1)
            for (int column = 0; column < width; ++column, pixel += source.columnStep)
                line[column] = colours[*pixel];
        else
            for (int column = 0; column < width; ++column, pixel += source.columnStep)
                std::fill_n(line + column * zoom, zoom, colours[*pixel]);
        for (int copy = 1; copy < zoom; ++copy)
            std::memcpy(bits + (row * zoom + copy) * stride, line, size_t(stride));
    }
    return image;
}

void DrawSource(QPainter& dc, int x, int y, PixelSource source, int width, int height, int zoom, bool opaque)
{
    if (width > 0 && height > 0 && zoom > 0)
        dc.drawImage(x, y, PaletteImage(source, width, height, zoom, opaque));
}

} // namespace

void DrawPalettePixel(QPainter& dc, int x0, int y0, int column, int row, uint8_t index, int zoom)
{
    dc.fillRect(x0 + column * zoom, y0 + row * zoom, zoom, zoom, QColor::fromRgb(GetWizData()->m_palette[index]));
}

void DrawPalettePixels(QPainter& dc, int x, int y, int width, int height, int zoom, const uint8_t* pixels, bool opaque)
{
    DrawSource(dc, x, y, {pixels, width, 1}, width, height, zoom, opaque);
}

void DrawPalettePixelsHalf(QPainter& dc, int x, int y, int width, int height, const uint8_t* pixels, bool opaque)
{
    DrawSource(dc, x, y, {pixels, 4 * qsizetype(width), 2}, width, height, 1, opaque);
}

void BlitPalettePixels(QImage& image, int x, int y, int width, int height, int zoom, const uint8_t* pixels, bool opaque)
{
    if (image.depth() != 32 || zoom <= 0)
        return;
    const std::array<QRgb, 256>& colours = IndexColours(opaque);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The rows and columns of the image that the zoomed picture covers.
    const int top = std::max(0, y);
    const int bottom = std::min(image.height(), y + height * zoom);
    const int left = std::max(0, x);
    const int right = std::min(image.width(), x + width * zoom);
    for (int line = top; line < bottom; ++line) {
        auto* to = reinterpret_cast<QRgb*>(bits + line * stride);
        const uint8_t* row = pixels + qsizetype((line - y) / zoom) * width;
        for (int column = left; column < right; ++column)
            if (const QRgb colour = colours[row[(column - x) / zoom]])
                to[column] = colour;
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
    const QRect drawn(QPoint(firstColumn * zoom - scrollX, firstRow * zoom - scrollY),
                      QSize((endColumn - firstColumn) * zoom, (endRow - firstRow) * zoom));
    DrawSource(dc, drawn.left(), drawn.top(), {pixels + qsizetype(firstRow) * width + firstColumn, width, 1},
               endColumn - firstColumn, endRow - firstRow, zoom, opaque);
    return drawn;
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
