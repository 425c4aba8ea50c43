#include "picturefiles.h"
#include "filefunctions.h"
#include "littleendian.h"

#include "platform/gamefiles.h"

#include <QFile>

namespace {

constexpr int kFrameFileHeaderSize = 16;
constexpr int kGlyphWidthTable = 16;
constexpr int kEgaTileBytes = 32;
constexpr int kEgaTileSide = 8;

// length bytes from offset on, those past the end of the file as 0; nothing
// when the file cannot be opened.
std::optional<QByteArray> ReadFileBytes(const QString& file, qint64 offset, qint64 length)
{
    if (offset < 0)
        return std::nullopt;
    QFile input(NativePath(MakeGamePath(file)));
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    if (offset < input.size() && input.seek(offset))
        bytes = input.read(length);
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

}  // namespace

std::optional<FrameFileHeader> pichelperReadFontHeader(const QString& file)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(file, 0, kFrameFileHeaderSize);
    if (!bytes)
        return std::nullopt;
    return FrameFileHeader{.frameWidth = uint8_t(bytes->at(0)),
                           .frameHeight = uint8_t(bytes->at(1)),
                           .frameCount = uint8_t(bytes->at(5)),
                           .frameSize = ReadU16(*bytes, 10),
                           .oneSetLength = ReadU16(*bytes, 12)};
}

std::optional<std::array<uint8_t, kFontGlyphs>> pichelperReadGlyphWidths(const QString& file)
{
    const std::optional<FrameFileHeader> header = pichelperReadFontHeader(file);
    const std::optional<QByteArray> table = ReadFileBytes(file, kGlyphWidthTable, 2 * kFontGlyphs);
    if (!header || !table)
        return std::nullopt;
    std::array<uint8_t, kFontGlyphs> widths{};
    for (int n = 0; n < std::min(header->frameCount, kFontGlyphs); ++n)
        widths[n] = uint8_t(table->at(2 * n + 1));
    return widths;
}

std::optional<PictureFrame> pichelperReadGlyph(const QString& file, int n)
{
    const std::optional<FrameFileHeader> header = pichelperReadFontHeader(file);
    if (!header)
        return std::nullopt;
    const std::optional<QByteArray> bits
        = ReadFileBytes(file, kFrameFileFrames + qint64(n) * header->frameSize, header->frameSize);
    if (!bits)
        return std::nullopt;
    PictureFrame frame{header->frameWidth, header->frameHeight,
                       std::vector<uint8_t>(size_t(header->frameWidth) * header->frameHeight, 0)};
    // Each row starts on a new byte; bits the frame size leaves out are clear.
    const int rowBytes = (frame.width + 7) / 8;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const qsizetype at = qsizetype(y) * rowBytes + x / 8;
            if (at < bits->size() && (uint8_t(bits->at(at)) >> (7 - x % 8) & 1))
                frame.pixels[size_t(y) * frame.width + x] = kFontInk;
        }
    return frame;
}

int pichelperGetEgaTileCount(const QString& file)
{
    return int(std::max<qint64>(GetFileLength(MakeGamePath(file)), 0) / kEgaTileBytes);
}

std::optional<PictureFrame> pichelperReadEgaTile(const QString& file, int n)
{
    const std::optional<QByteArray> planes = ReadFileBytes(file, qint64(n) * kEgaTileBytes, kEgaTileBytes);
    if (!planes)
        return std::nullopt;
    PictureFrame tile{kEgaTileSide, kEgaTileSide, std::vector<uint8_t>(kEgaTileSide * kEgaTileSide, 0)};
    // Plane k holds bit k of every pixel, a byte per row, the leftmost pixel in bit 7.
    for (int y = 0; y < kEgaTileSide; ++y)
        for (int x = 0; x < kEgaTileSide; ++x)
            for (int plane = 0; plane < 4; ++plane)
                if (uint8_t(planes->at(plane * kEgaTileSide + y)) >> (7 - x) & 1)
                    tile.pixels[size_t(y) * kEgaTileSide + x] |= uint8_t(1 << plane);
    return tile;
}
