#include "bitmaps.h"

#include <QHash>
#include <QResource>
#include <QtEndian>
#include <mutex>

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
    if (at32(14) != 40 || at16(28) != 24 || at32(30) != 0 || width <= 0 || height <= 0 || pixels < kHeadersEnd
        || pixels > file.size())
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

}  // namespace

QImage BitmapResource(int id)
{
    // Decoded once: every start of the game data cuts its image lists from the same few bitmaps.
    static std::mutex mutex;
    static QHash<int, QImage> decoded;
    const std::lock_guard lock(mutex);
    const auto found = decoded.constFind(id);
    if (found != decoded.cend())
        return *found;
    const QImage image = DecodeBitmap(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    decoded.insert(id, image);
    return image;
}
