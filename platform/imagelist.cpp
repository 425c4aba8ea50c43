#include "imagelist.h"

bool AddMaskedImages(std::vector<QImage>& list, const QImage& strip, int width, int height, QRgb mask)
{
    if (strip.isNull() || width <= 0 || height <= 0 || strip.width() < width || strip.height() < height)
        return false;
    // Converted once (an RGB32 pixel is an opaque ARGB32 one already), then
    // each cell copied with its mask in one pass.
    const QImage source = strip.format() == QImage::Format_RGB32 ? strip : strip.convertToFormat(QImage::Format_ARGB32);
    for (int left = 0; left + width <= source.width(); left += width) {
        QImage image(width, height, QImage::Format_ARGB32);
        uchar* bits = image.bits();
        for (int y = 0; y < height; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y)) + left;
            auto* to = reinterpret_cast<QRgb*>(bits + qsizetype(y) * image.bytesPerLine());
            for (int x = 0; x < width; ++x)
                to[x] = (from[x] & RGB_MASK) == (mask & RGB_MASK) ? 0 : from[x];
        }
        list.push_back(std::move(image));
    }
    return true;
}
