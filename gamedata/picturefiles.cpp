#include "picturefiles.h"
#include "edition.h"
#include "filefunctions.h"
#include "globals.h"
#include "littleendian.h"
#include "picfile.h"
#include "wizardrydata.h"

#include "platform/gamefiles.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int kFrameFileHeaderSize = 16;
constexpr int kGlyphWidthTable = 16;
constexpr int kTileSize = 32;
constexpr int kEgaPortraitSize = 9 * kTileSize;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;
constexpr int kEgaScreenSize = 32768;
constexpr int kEgaPlaneStride = 8192;
constexpr int kEgaScreenRowBytes = kScreenWidth / 8;
// The end of the last plane's pixel bytes.
constexpr int kEgaScreenPixelsEnd = 3 * kEgaPlaneStride + kScreenHeight * kEgaScreenRowBytes;
const QString kPortraitFile = QStringLiteral("portdata.vga");
const QString kPortraitHeaderFile = QStringLiteral("vcport0.vga");

std::span<const uint8_t> AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

// At most count bytes from offset on, none past the end of the bytes.
std::span<const uint8_t> Clipped(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    const size_t start = std::min(offset, bytes.size());
    return bytes.subspan(start, std::min(count, bytes.size() - start));
}

// count bytes from offset; those past the end of the file read as 0. Nothing
// when the file cannot be opened.
std::optional<std::vector<uint8_t>> ReadBytesAt(const QString& file, qint64 offset, qint64 count)
{
    const std::optional<QByteArray> part = ReadFilePart(MakeGamePath(file), offset, count);
    if (!part)
        return std::nullopt;
    std::vector<uint8_t> bytes(size_t(count), 0);
    std::ranges::copy(AsBytes(*part), bytes.begin()); // one block move, not a conversion per char
    return bytes;
}

qint64 FileLength(const QString& file)
{
    return GetFileLength(MakeGamePath(file));
}

struct Patch {
    qint64 offset;
    std::vector<uint8_t> bytes;
};

// Writes into the existing file in place, keeping everything else of it;
// true when every byte was written.
bool WriteInPlace(const QString& file, std::span<const Patch> patches)
{
    std::vector<FilePart> parts;
    for (const Patch& patch : patches)
        parts.push_back({patch.offset, patch.bytes});
    return WriteFileParts(MakeGamePath(file), parts);
}

bool HoldsPixels(const PictureFrame& frame, int width, int height)
{
    return frame.width == width && frame.height == height && frame.pixels.size() == size_t(width) * height;
}

PictureFrame BlankFrame(int width, int height)
{
    return {width, height, std::vector<uint8_t>(size_t(width) * height, 0)};
}

// EGA pictures keep each bit of a pixel in its own plane: within a plane the
// bytes run along a row and bit 7 is the leftmost of eight pixels. A block
// holds row r of plane k at k x planeStride + r x rowBytes.
struct PlanarBlock {
    int planeStride;
    int rowBytes;
};
constexpr PlanarBlock kTile{8, 1};
constexpr PlanarBlock kScreen{kEgaPlaneStride, kEgaScreenRowBytes};

// A byte of 1-bit pixels spread over eight pixels: bit 7 (the leftmost) as the
// lowest bit of byte 0, bit 0 as the lowest bit of byte 7.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
    std::array<uint64_t, 256> spread{};
    for (int byte = 0; byte < 256; ++byte)
        for (int k = 0; k < 8; ++k)
            spread[size_t(byte)] |= uint64_t(byte >> (7 - k) & 1) << (8 * k);
    return spread;
}();

// Eight pixels at a time, the width being whole bytes: each plane's byte gives one bit of each.
void PlanarToLinear(const uint8_t* planar, PlanarBlock block, PictureFrame& frame, int x0, int y0, int width,
                    int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 8) {
            const uint8_t* bytes = planar + y * block.rowBytes + x / 8;
            uint64_t values = 0;
            for (int plane = 0; plane < 4; ++plane)
                values |= kSpreadBits[bytes[plane * block.planeStride]] << plane;
            qToUnaligned(qToLittleEndian(values), frame.pixels.data() + size_t((y0 + y) * frame.width + x0 + x));
        }
}

constexpr uint64_t kLowBits = 0x0101010101010101;

// The inverse of kSpreadBits: bit 0 of byte k of the word as bit 7 - k. The
// product puts each bit in a place of its own, those of the top byte in order.
uint8_t GatherBits(uint64_t lowBits)
{
    return uint8_t(lowBits * 0x8040201008040201 >> 56);
}

// Eight pixels at a time: one bit of each of them for each plane.
void LinearToPlanar(const PictureFrame& frame, int x0, int y0, int width, int height, PlanarBlock block,
                    uint8_t* planar)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 8) {
            const auto pixels =
                qFromLittleEndian<uint64_t>(frame.pixels.data() + size_t((y0 + y) * frame.width + x0 + x));
            for (int plane = 0; plane < 4; ++plane)
                planar[plane * block.planeStride + y * block.rowBytes + x / 8] |=
                    GatherBits((pixels >> plane) & kLowBits);
        }
}

// Tiles in file order fill the picture tile row by tile row, left to right.
PictureFrame TilesToLinear(const std::vector<uint8_t>& planar, int tilesAcross, int tilesDown)
{
    PictureFrame frame = BlankFrame(8 * tilesAcross, 8 * tilesDown);
    for (int tile = 0; tile < tilesAcross * tilesDown; ++tile)
        PlanarToLinear(planar.data() + kTileSize * tile, kTile, frame, 8 * (tile % tilesAcross),
                       8 * (tile / tilesAcross), 8, 8);
    return frame;
}

std::vector<uint8_t> LinearToTiles(const PictureFrame& frame)
{
    const int tilesAcross = frame.width / 8;
    const int tiles = tilesAcross * (frame.height / 8);
    std::vector<uint8_t> planar(size_t(kTileSize * tiles), 0);
    for (int tile = 0; tile < tiles; ++tile)
        LinearToPlanar(frame, 8 * (tile % tilesAcross), 8 * (tile / tilesAcross), 8, 8, kTile,
                       planar.data() + kTileSize * tile);
    return planar;
}

std::optional<PictureFrame> ReadTiles(const QString& file, int n, int count, int size, int tilesAcross)
{
    if (n < 0 || n >= count)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> planar = ReadBytesAt(file, qint64(n) * size, size);
    if (!planar)
        return std::nullopt;
    return TilesToLinear(*planar, tilesAcross, size / kTileSize / tilesAcross);
}

bool WriteTiles(const QString& file, int n, int count, int size, int side, const PictureFrame& frame)
{
    if (n < 0 || n >= count || !HoldsPixels(frame, side, side))
        return false;
    const Patch patch{qint64(n) * size, LinearToTiles(frame)};
    return WriteInPlace(file, {&patch, 1});
}

// Frame n of a frame file or font: where it lies and how many bytes it takes.
std::optional<FrameFileHeader> FrameOfFile(const QString& file, int n)
{
    std::optional<FrameFileHeader> header = pichelperReadFontHeader(file);
    if (!header || n < 0 || n >= header->frameCount || header->frameWidth == 0 || header->frameHeight == 0)
        return std::nullopt;
    return header;
}

qint64 FrameOffset(const FrameFileHeader& header, int n)
{
    return kFrameFileFrames + qint64(n) * header.frameSize;
}

int GlyphRowBytes(const FrameFileHeader& header)
{
    return (header.frameWidth + 7) / 8;
}

// A byte at a time: its eight pixels are unpacked into a row of whole bytes,
// of which the glyph keeps its width. Rows past the bits stay blank.
PictureFrame UnpackGlyph(const FrameFileHeader& header, std::span<const uint8_t> bits)
{
    PictureFrame glyph = BlankFrame(header.frameWidth, header.frameHeight);
    const auto rowBytes = size_t(GlyphRowBytes(header));
    std::vector<uint8_t> row(rowBytes * 8);
    for (int y = 0; y < glyph.height && size_t(y) * rowBytes < bits.size(); ++y) {
        const auto rowBits = Clipped(bits, size_t(y) * rowBytes, rowBytes);
        for (size_t b = 0; b < rowBits.size(); ++b)
            qToUnaligned(qToLittleEndian(kSpreadBits[rowBits[b]] * kFontInk), row.data() + 8 * b);
        std::fill(row.begin() + qsizetype(8 * rowBits.size()), row.end(), 0);
        std::copy_n(row.begin(), glyph.width, glyph.pixels.begin() + qsizetype(y) * glyph.width);
    }
    return glyph;
}

// Up to eight pixels as one byte of bits, set where a pixel is kFontInk: a
// byte of the word is 0 after the exclusive or with ink exactly where the
// pixel was ink, and the sum below leaves its top bit clear only there.
uint8_t PackInk(const uint8_t* pixels, size_t count)
{
    std::array<uint8_t, 8> word{};
    std::copy_n(pixels, count, word.begin());
    const uint64_t other = qFromLittleEndian<uint64_t>(word.data()) ^ kFontInk * kLowBits;
    const uint64_t notInk = (((other & 0x7F * kLowBits) + 0x7F * kLowBits) | other) & 0x80 * kLowBits;
    return GatherBits((~notInk >> 7) & kLowBits);
}

// A byte of bits at a time; the bytes of a row past the frame size are left out.
std::vector<uint8_t> PackGlyph(const FrameFileHeader& header, const PictureFrame& glyph)
{
    std::vector<uint8_t> bits(size_t(header.frameSize), 0);
    const auto rowBytes = size_t(GlyphRowBytes(header));
    for (int y = 0; y < glyph.height && size_t(y) * rowBytes < bits.size(); ++y) {
        const uint8_t* row = glyph.pixels.data() + size_t(y) * glyph.width;
        const size_t bytes = std::min(rowBytes, bits.size() - size_t(y) * rowBytes);
        for (size_t b = 0; b < bytes; ++b)
            bits[size_t(y) * rowBytes + b] = PackInk(row + 8 * b, std::min<size_t>(8, glyph.width - 8 * b));
    }
    return bits;
}

// The portraits' size from "vcport0.vga"; nothing in the Gold edition.
std::optional<FrameFileHeader> PortraitHeader()
{
    if (HasGoldFileNames())
        return std::nullopt;
    return pichelperReadFontHeader(kPortraitHeaderFile);
}

int PortraitSize(const FrameFileHeader& header)
{
    return header.frameWidth * header.frameHeight;
}

// Exchanges frames n and n + 1 through the kind's reader and writer.
template <typename Read, typename Write> bool SwapFrames(int n, Read read, Write write)
{
    const std::optional<PictureFrame> first = read(n);
    const std::optional<PictureFrame> second = read(n + 1);
    if (!first || !second)
        return false;
    const bool moved = write(n + 1, *first);
    return write(n, *second) && moved;
}

} // namespace

std::optional<FrameFileHeader> pichelperReadFontHeader(const QString& file)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadBytesAt(file, 0, kFrameFileHeaderSize);
    if (!bytes)
        return std::nullopt;
    return FrameFileHeader{.frameWidth = (*bytes)[0],
                           .frameHeight = (*bytes)[1],
                           .frameCount = (*bytes)[5],
                           .frameSize = ReadU16(bytes->data() + 10),
                           .oneSetLength = ReadU16(bytes->data() + 12)};
}

int pichelperGetHeldFrameCount(const QString& file, const FrameFileHeader& header, qint64 frameBytes)
{
    const qint64 frames = FileLength(file) - kFrameFileFrames;
    if (frameBytes <= 0 || header.frameSize < frameBytes || frames <= 0)
        return 0;
    return int(std::min<qint64>(header.frameCount, (frames + header.frameSize - 1) / header.frameSize));
}

std::optional<PictureFrame> pichelperReadFontFrame(const QString& file, int n)
{
    const std::optional<FrameFileHeader> header = FrameOfFile(file, n);
    if (!header)
        return std::nullopt;
    PictureFrame frame = BlankFrame(header->frameWidth, header->frameHeight);
    const qint64 count = std::min<qint64>(header->frameSize, qint64(frame.pixels.size()));
    const std::optional<std::vector<uint8_t>> bytes = ReadBytesAt(file, FrameOffset(*header, n), count);
    if (!bytes)
        return std::nullopt;
    std::copy(bytes->begin(), bytes->end(), frame.pixels.begin());
    return frame;
}

bool pichelperWriteFontFrame(const QString& file, int n, const PictureFrame& frame)
{
    // Frames lie a frame size apart, so a frame is written where it is read,
    // and never larger than its place.
    const std::optional<FrameFileHeader> header = FrameOfFile(file, n);
    if (!header || !HoldsPixels(frame, frame.width, frame.height) || frame.pixels.size() > size_t(header->frameSize))
        return false;
    const Patch patch{FrameOffset(*header, n), frame.pixels};
    return WriteInPlace(file, {&patch, 1});
}

bool pichelperSwapFontFrames(const QString& file, int n)
{
    return SwapFrames(
        n, [&file](int i) { return pichelperReadFontFrame(file, i); },
        [&file](int i, const PictureFrame& frame) { return pichelperWriteFontFrame(file, i, frame); });
}

std::optional<std::array<uint8_t, kFontGlyphs>> pichelperReadGlyphWidths(const QString& file)
{
    const std::optional<FrameFileHeader> header = pichelperReadFontHeader(file);
    const std::optional<std::vector<uint8_t>> table = ReadBytesAt(file, kGlyphWidthTable, 2 * kFontGlyphs);
    if (!header || !table)
        return std::nullopt;
    std::array<uint8_t, kFontGlyphs> widths{};
    for (int n = 0; n < std::min(header->frameCount, kFontGlyphs); ++n)
        widths[size_t(n)] = (*table)[size_t(2 * n + 1)];
    return widths;
}

std::optional<PictureFrame> pichelperReadGlyph(const QString& file, int n)
{
    const std::optional<FrameFileHeader> header = FrameOfFile(file, n);
    if (!header)
        return std::nullopt;
    // The bytes the file holds: a glyph reaching past its end is blank there.
    const std::optional<QByteArray> bits = ReadFilePart(MakeGamePath(file), FrameOffset(*header, n), header->frameSize);
    if (!bits)
        return std::nullopt;
    return UnpackGlyph(*header, AsBytes(*bits));
}

QImage pichelperReadGlyphColumn(const QString& file)
{
    const std::optional<FrameFileHeader> header = FrameOfFile(file, 0);
    if (!header)
        return {};
    // The bytes the file holds, not a buffer of the size the header claims:
    // glyphs past the end of the file stay blank.
    const std::optional<QByteArray> held =
        ReadFilePart(MakeGamePath(file), FrameOffset(*header, 0), qint64(header->frameCount) * header->frameSize);
    QImage column(header->frameWidth, header->frameCount * header->frameHeight, QImage::Format_Mono);
    if (!held || column.isNull())
        return {};
    column.fill(0);
    const std::span<const uint8_t> bits = AsBytes(*held);
    const int rowBytes = GlyphRowBytes(*header);
    // The last byte of a row keeps only the bits of the width.
    const auto lastByteMask = uint8_t(0xFF << (8 * rowBytes - header->frameWidth));
    for (int n = 0; n < header->frameCount; ++n) {
        const auto glyph = Clipped(bits, size_t(n) * header->frameSize, size_t(header->frameSize));
        // A glyph's rows past its size stay blank.
        for (int y = 0; y < header->frameHeight && size_t(y) * rowBytes < glyph.size(); ++y) {
            const auto row = Clipped(glyph, size_t(y) * rowBytes, size_t(rowBytes));
            uchar* line = column.scanLine(n * header->frameHeight + y);
            std::copy(row.begin(), row.end(), line);
            line[rowBytes - 1] &= lastByteMask;
        }
    }
    return column;
}

bool pichelperWriteGlyph(const QString& file, int n, const PictureFrame& glyph, uint8_t glyphWidth)
{
    const std::optional<FrameFileHeader> header = FrameOfFile(file, n);
    if (!header || !HoldsPixels(glyph, header->frameWidth, header->frameHeight))
        return false;
    const qint64 length = FileLength(file);
    const qint64 setSize = qint64(header->frameCount) * header->frameSize;
    const bool secondSet = length != header->oneSetLength && length == header->oneSetLength + setSize;
    const std::vector<uint8_t> bits = PackGlyph(*header, glyph);
    std::vector<Patch> patches;
    // The width table has a place for the first 128 glyphs only; beyond it lie the frames.
    if (n < kFontGlyphs)
        patches.push_back({kGlyphWidthTable + 2 * n + 1, {glyphWidth}});
    patches.push_back({FrameOffset(*header, n), bits});
    if (secondSet)
        patches.push_back({FrameOffset(*header, n + header->frameCount), bits});
    return WriteInPlace(file, patches);
}

bool pichelperSwapGlyphs(const QString& file, int n)
{
    const std::optional<std::array<uint8_t, kFontGlyphs>> widths = pichelperReadGlyphWidths(file);
    if (!widths)
        return false;
    const auto width = [&widths](int i) { return i < kFontGlyphs ? (*widths)[size_t(i)] : uint8_t(0); };
    // Each glyph carries its own width byte to its new place.
    return SwapFrames(
        n, [&file](int i) { return pichelperReadGlyph(file, i); },
        [&](int i, const PictureFrame& glyph) {
            return pichelperWriteGlyph(file, i, glyph, width(i == n ? n + 1 : n));
        });
}

int pichelperGetPortraitCount()
{
    const std::optional<FrameFileHeader> header = PortraitHeader();
    if (!header || header->frameSize == 0)
        return 0;
    return int(std::max<qint64>(0, FileLength(kPortraitFile)) / header->frameSize);
}

std::optional<PictureFrame> pichelperReadPortrait(int n)
{
    const std::optional<FrameFileHeader> header = PortraitHeader();
    if (!header || n < 0 || n >= pichelperGetPortraitCount() || PortraitSize(*header) == 0)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> pixels =
        ReadBytesAt(kPortraitFile, qint64(n) * PortraitSize(*header), PortraitSize(*header));
    if (!pixels)
        return std::nullopt;
    return PictureFrame{header->frameWidth, header->frameHeight, *pixels};
}

bool pichelperWritePortrait(int n, const PictureFrame& portrait)
{
    const std::optional<FrameFileHeader> header = PortraitHeader();
    if (!header || n < 0 || n >= pichelperGetPortraitCount() ||
        !HoldsPixels(portrait, header->frameWidth, header->frameHeight))
        return false;
    const Patch patch{qint64(n) * PortraitSize(*header), portrait.pixels};
    return WriteInPlace(kPortraitFile, {&patch, 1});
}

bool pichelperSwapPortraits(int n)
{
    return SwapFrames(n, pichelperReadPortrait, pichelperWritePortrait);
}

int pichelperGetEgaTileCount(const QString& file)
{
    return int(std::max<qint64>(0, FileLength(file)) / kTileSize);
}

std::optional<PictureFrame> pichelperReadEgaTile(const QString& file, int n)
{
    return ReadTiles(file, n, pichelperGetEgaTileCount(file), kTileSize, 1);
}

std::vector<PictureFrame> pichelperReadEgaTiles(const QString& file, int count)
{
    std::vector<PictureFrame> tiles;
    const std::optional<QByteArray> bytes = ReadFilePart(MakeGamePath(file), 0, qint64(kTileSize) * count);
    if (!bytes)
        return tiles;
    const auto* planar = reinterpret_cast<const uint8_t*>(bytes->constData());
    for (qsizetype at = 0; at + kTileSize <= bytes->size(); at += kTileSize) {
        PictureFrame tile = BlankFrame(8, 8);
        PlanarToLinear(planar + at, kTile, tile, 0, 0, 8, 8);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

bool pichelperWriteEgaTile(const QString& file, int n, const PictureFrame& tile)
{
    return WriteTiles(file, n, pichelperGetEgaTileCount(file), kTileSize, 8, tile);
}

bool pichelperSwapEgaTiles(const QString& file, int n)
{
    return SwapFrames(
        n, [&file](int i) { return pichelperReadEgaTile(file, i); },
        [&file](int i, const PictureFrame& tile) { return pichelperWriteEgaTile(file, i, tile); });
}

int pichelperGetEgaPortraitCount(const QString& file)
{
    return int(std::max<qint64>(0, FileLength(file)) / kEgaPortraitSize);
}

std::optional<PictureFrame> pichelperReadEgaPortrait(const QString& file, int n)
{
    return ReadTiles(file, n, pichelperGetEgaPortraitCount(file), kEgaPortraitSize, 3);
}

bool pichelperWriteEgaPortrait(const QString& file, int n, const PictureFrame& portrait)
{
    return WriteTiles(file, n, pichelperGetEgaPortraitCount(file), kEgaPortraitSize, 24, portrait);
}

bool pichelperSwapEgaPortraits(const QString& file, int n)
{
    return SwapFrames(
        n, [&file](int i) { return pichelperReadEgaPortrait(file, i); },
        [&file](int i, const PictureFrame& portrait) { return pichelperWriteEgaPortrait(file, i, portrait); });
}

int pichelperGetScreenCount(const QString& file)
{
    return FileLength(file) < 0 ? 0 : 1;
}

std::optional<PictureFrame> pichelperReadEgaScreen(const QString& file)
{
    const std::optional<std::vector<uint8_t>> planar = ReadBytesAt(file, 0, kEgaScreenSize);
    if (!planar)
        return std::nullopt;
    PictureFrame screen = BlankFrame(kScreenWidth, kScreenHeight);
    PlanarToLinear(planar->data(), kScreen, screen, 0, 0, kScreenWidth, kScreenHeight);
    return screen;
}

bool pichelperWriteEgaScreen(const QString& file, const PictureFrame& screen)
{
    if (!HoldsPixels(screen, kScreenWidth, kScreenHeight))
        return false;
    // The bytes behind each plane are written as 0; a file that ends within
    // those of the last plane keeps its length.
    Patch patch{0, std::vector<uint8_t>(kEgaScreenSize, 0)};
    LinearToPlanar(screen, 0, 0, kScreenWidth, kScreenHeight, kScreen, patch.bytes.data());
    const qint64 length = FileLength(file);
    if (length >= kEgaScreenPixelsEnd && length < kEgaScreenSize)
        patch.bytes.resize(size_t(length));
    return WriteInPlace(file, {&patch, 1});
}

std::optional<PictureFrame> pichelperReadVgaScreen(const QString& file)
{
    std::optional<std::vector<uint8_t>> pixels = ReadBytesAt(file, 0, kScreenPixels);
    if (!pixels)
        return std::nullopt;
    return PictureFrame{kScreenWidth, kScreenHeight, std::move(*pixels)};
}

bool pichelperWriteVgaScreen(const QString& file, const PictureFrame& screen)
{
    if (!HoldsPixels(screen, screen.width, screen.height) || screen.pixels.size() > size_t(kScreenPixels))
        return false;
    const Patch patch{0, screen.pixels};
    return WriteInPlace(file, {&patch, 1});
}

namespace {

// What the picture editor does with a file of each kind.
struct ImageKindCodec {
    int (*count)(const QString& file);
    std::optional<PictureFrame> (*read)(const QString& file, int n);
    bool (*write)(const QString& file, int n, const PictureFrame& frame, uint8_t glyphWidth);
    bool (*swap)(const QString& file, int n);
};

int FontCount(const QString& file)
{
    const std::optional<FrameFileHeader> header = pichelperReadFontHeader(file);
    return header ? header->frameCount : 0;
}

constexpr bool NoSwap(const QString&, int)
{
    return false;
}

const ImageKindCodec kImageKindCodecs[] = {
    {FontCount, pichelperReadFontFrame,
     [](const QString& f, int n, const PictureFrame& p, uint8_t) { return pichelperWriteFontFrame(f, n, p); },
     pichelperSwapFontFrames},
    {[](const QString& f) { return pichelperGetPicFrameCount(f); }, pichelperReadPicFrame,
     [](const QString& f, int n, const PictureFrame& p, uint8_t) { return pichelperWritePicFrame(f, n, p); },
     pichelperSwapPicFrames},
    {[](const QString&) { return pichelperGetPortraitCount(); },
     [](const QString&, int n) { return pichelperReadPortrait(n); },
     [](const QString&, int n, const PictureFrame& p, uint8_t) { return pichelperWritePortrait(n, p); },
     [](const QString&, int n) { return pichelperSwapPortraits(n); }},
    {FontCount, pichelperReadGlyph, pichelperWriteGlyph, pichelperSwapGlyphs},
    {pichelperGetEgaTileCount, pichelperReadEgaTile,
     [](const QString& f, int n, const PictureFrame& p, uint8_t) { return pichelperWriteEgaTile(f, n, p); },
     pichelperSwapEgaTiles},
    {pichelperGetEgaPortraitCount, pichelperReadEgaPortrait,
     [](const QString& f, int n, const PictureFrame& p, uint8_t) { return pichelperWriteEgaPortrait(f, n, p); },
     pichelperSwapEgaPortraits},
    {pichelperGetScreenCount, [](const QString& f, int n) { return n == 0 ? pichelperReadEgaScreen(f) : std::nullopt; },
     [](const QString& f, int n, const PictureFrame& p, uint8_t) { return n == 0 && pichelperWriteEgaScreen(f, p); },
     NoSwap},
    {pichelperGetScreenCount, [](const QString& f, int n) { return n == 0 ? pichelperReadVgaScreen(f) : std::nullopt; },
     [](const QString& f, int n, const PictureFrame& p, uint8_t) { return n == 0 && pichelperWriteVgaScreen(f, p); },
     NoSwap},
};

const ImageKindCodec* CodecOf(ImageFileType kind)
{
    const int index = kind;
    return index >= 0 && index < int(std::size(kImageKindCodecs)) ? &kImageKindCodecs[index] : nullptr;
}

} // namespace

int GetImageFrameCount(ImageFileType kind, const QString& file)
{
    const ImageKindCodec* codec = CodecOf(kind);
    return codec ? codec->count(file) : 0;
}

std::optional<PictureFrame> ReadImageFrame(ImageFileType kind, const QString& file, int n)
{
    const ImageKindCodec* codec = CodecOf(kind);
    return codec ? codec->read(file, n) : std::nullopt;
}

bool WriteImageFrame(ImageFileType kind, const QString& file, int n, const PictureFrame& frame, uint8_t glyphWidth)
{
    const ImageKindCodec* codec = CodecOf(kind);
    return codec && codec->write(file, n, frame, glyphWidth);
}

bool SwapImageFrames(ImageFileType kind, const QString& file, int n)
{
    const ImageKindCodec* codec = CodecOf(kind);
    return codec && codec->swap(file, n);
}
