#include "bitmaps.h"

#include "platform/imagelist.h"

#include <QHash>
#include <QResource>
#include <QtEndian>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// The program's bitmaps are uncompressed 24-bit files with the 40-byte header,
// rows from the bottom up: a tight loop over their pixels makes what the
// general reader makes in several times the steps. Any other file is left to
// that reader.
QImage DecodeTrueColourBitmap(QByteArrayView file)
{
    constexpr qsizetype kHeadersEnd = 14 + 40;
    if (file.size() < kHeadersEnd || !file.startsWith("BM"))
        return {};
    const auto at32 = [&file](qsizetype offset) { return qFromLittleEndian<qint32>(file.data() + offset); };
    const auto at16 = [&file](qsizetype offset) { return qFromLittleEndian<quint16>(file.data() + offset); };
    const qint32 pixels = at32(10);
    const qint32 width = at32(18);
    const qint32 height = at32(22);
    if (at32(14) != 40 || at16(28) != 24 || at32(30) != 0 || width <= 0 || height <= 0 || pixels < kHeadersEnd ||
        pixels > file.size())
        return {};
    const qsizetype rowBytes = qsizetype(width) * 3;
    const qsizetype stride = (rowBytes + 3) / 4 * 4;
    if ((file.size() - pixels) / stride < height)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (qint32 y = 0; y < height; ++y) {
        const auto* bgr = reinterpret_cast<const uchar*>(file.data()) + pixels + y * stride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - y));
        for (qint32 x = 0; x < width; ++x, bgr += 3)
            line[x] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
    image.setDotsPerMeterX(at32(38));
    image.setDotsPerMeterY(at32(42));
    return image;
}

QImage DecodeBitmap(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    QImage image;
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        image = DecodeTrueColourBitmap(QByteArrayView(resource.data(), resource.size()));
    return image.isNull() ? QImage(path) : image;
}

// Every start of the game data cuts its image lists from the same few
// bitmaps, so each is decoded once and each list cut once; a start takes
// shared copies, which detach when one is changed.
std::mutex g_mutex;

QImage Decoded(int id)
{
    static QHash<int, QImage> decoded;
    const auto found = decoded.constFind(id);
    if (found != decoded.cend())
        return *found;
    const QImage image = DecodeBitmap(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    decoded.insert(id, image);
    return image;
}

// The cells of one resource, cut by `cut` the first time they are asked for.
template <typename Cut> std::vector<QImage> CutOnce(std::tuple<int, int, int, QRgb> key, Cut cut)
{
    static std::map<std::tuple<int, int, int, QRgb>, std::vector<QImage>> cells;
    const std::lock_guard lock(g_mutex);
    auto found = cells.find(key);
    if (found == cells.end())
        found = cells.emplace(key, cut(Decoded(std::get<0>(key)))).first;
    return found->second;
}

} // namespace

QImage BitmapResource(int id)
{
    const std::lock_guard lock(g_mutex);
    return Decoded(id);
}

std::vector<QImage> BitmapResourceCells(int id, int width, int height, QRgb mask)
{
    return CutOnce({id, width, height, mask}, [&](const QImage& strip) {
        std::vector<QImage> list;
        AddMaskedImages(list, strip, width, height, mask);
        return list;
    });
}

std::vector<QImage> BitmapResourceSquares(int id, int size)
{
    // Kept apart from the masked lists by a height none of them has.
    return CutOnce({id, size, -1, 0}, [&](const QImage& strip) {
        std::vector<QImage> squares;
        if (size > 0 && size <= strip.height())
            for (int left = 0; left + size <= strip.width(); left += size)
                squares.push_back(strip.copy(left, 0, size, size).convertToFormat(QImage::Format_RGB32));
        return squares;
    });
}
