#include "imagelist.h"

bool AddMaskedImages(std::vector<QImage>& list, const QImage& strip, int width, int height, QRgb mask)
{
    if (strip.isNull() || width <= 0 || height <= 0 || strip.width() < width || strip.height() < height)
        return false;
    for (int left = 0; left + width <= strip.width(); left += width) {
        QImage image = strip.copy(left, 0, width, height).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                if ((line[x] & RGB_MASK) == (mask & RGB_MASK))
                    line[x] = 0;
        }
        list.push_back(std::move(image));
    }
    return true;
}
