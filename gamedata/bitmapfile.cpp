/*
 * Converts between QImage and uncompressed BMP data. For saving, BuildBitmapInfo describes the
 * image with a zeroed colour table, FileImage converts the pixels and fills that table, and only
 * then can BitmapFileBytes write headers, table and rows in file order. GetDIBits takes the same
 * path but returns the rows alone, leaving the colours in the caller's info. Loading checks that
 * the file is long enough for its pixels before Qt's reader sees it.
 */
#include "bitmapfile.h"
#include "memorydc.h"

#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "platform/waitcursor.h"
#include "resources/strings.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// 1, 4, 8, 16, 24 or 32; 0 for a depth beyond 32.
int RoundedBitCount(int depth)
{
    for (const int bits : {1, 4, 8, 16, 24, 32})
        if (depth <= bits)
            return bits;
    return 0;
}

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes.
int RowSize(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// Lowest byte first whatever the machine's byte order: 54 in four bytes is 36 00 00 00 in hex.
void PutLE(QByteArray& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The image in the form whose scan lines hold the file's pixel bytes.
QImage FileForm(const QImage& bitmap, int bits)
{
    switch (bits) {
    case 1:
        return bitmap.convertToFormat(QImage::Format_Mono);
    case 8:
        return bitmap.convertToFormat(QImage::Format_Indexed8);
    case 16:
        return bitmap.convertToFormat(QImage::Format_RGB555);
    case 24:
        return bitmap.convertToFormat(QImage::Format_BGR888);
    default:
        return bitmap.convertToFormat(QImage::Format_RGB32);
    }
}

// Appends the rows of the image in its file form, bottom row first, each
// padded to rowSize: one allocation and one copy per row. 32-bit pixels keep
// their fourth byte 0.
void AppendRows(QByteArray& out, const QImage& image, int bits, int rowSize)
{
    const qsizetype start = out.size();
    out.resize(start + qsizetype(rowSize) * image.height(), '\0');
    // Only bytes that hold pixels are copied, so the padding keeps the zeros from resize: 5 pixels
    // of 1 bit take 1 byte of a 4-byte row.
    const size_t pixelBytes = (size_t(image.width()) * size_t(bits) + 7) / 8;
    char* row = out.data() + start;
    for (int y = image.height() - 1; y >= 0; --y, row += rowSize) {
        std::memcpy(row, image.constScanLine(y), pixelBytes);
        // RGB32 scan lines carry 255 in this byte.
        if (bits == 32)
            for (size_t alpha = 3; alpha < pixelBytes; alpha += 4)
                row[alpha] = 0;
    }
}

uint32_t Read32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

uint16_t Read16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// Qt's reader takes a file whose uncompressed bits end early and leaves the
// rows it could not read as the memory happened to be, so such a file is
// refused here. Compressed bits are left to the reader.
bool HoldsAllBits(const QByteArray& file)
{
    constexpr int kCoreHeaderEnd = kFileHeaderSize + 12;
    if (file.size() < kCoreHeaderEnd)
        return false;
    long long width = 0, height = 0, bits = 0;
    uint32_t compression = 0;
    // A header size of 12 marks the old core header, whose width and height are unsigned 16-bit
    // values; the longer headers hold signed 32-bit ones.
    if (Read32(file, 14) == 12) {
        width = Read16(file, 18);
        height = Read16(file, 20);
        bits = Read16(file, 24);
    } else {
        if (file.size() < kFileHeaderSize + kInfoHeaderSize)
            return false;
        width = int32_t(Read32(file, 18));
        // Negative for an image stored top row first, hence the absolute value in the row count
        // below.
        height = int32_t(Read32(file, 22));
        bits = Read16(file, 28);
        compression = Read32(file, 30);
    }
    // Values 0, 3 and 6 all mean plain rows of fixed size, with or without colour masks, so their
    // length can be worked out.
    if (compression != 0 && compression != 3 && compression != 6)
        return true;
    const long long rowSize = (std::llabs(width) * bits + 31) / 32 * 4;
    const long long available = file.size() - static_cast<long long>(Read32(file, 10));
    // Dividing avoids the overflow that row size times height could cause with extreme header
    // values. With 16-byte rows and height 3, 47 available bytes give 2 rows and the file is
    // refused. A row size of 0 must be tested before the division.
    return available >= 0 && (rowSize == 0 || available / rowSize >= std::llabs(height));
}

} // namespace

std::optional<BitmapInfo> BuildBitmapInfo(const QImage& bitmap)
{
    const int bits = RoundedBitCount(bitmap.depth());
    // A null image has depth 0, which rounds up to 1, so it needs its own test beside the one for
    // depths over 32.
    if (bitmap.isNull() || bits == 0)
        return std::nullopt;
    // Widened before multiplying: 30000 x 30000 pixels of 32 bits need 3,600,000,000 bytes, beyond
    // INT_MAX, and are refused.
    const long long imageSize = static_cast<long long>(RowSize(bitmap.width(), bits)) * bitmap.height();
    if (imageSize > INT_MAX)
        return std::nullopt;
    BitmapInfo info;
    info.width = bitmap.width();
    info.height = bitmap.height();
    info.bitCount = uint16_t(bitmap.depth());
    info.coloursUsed = bits < 24 ? 1u << bits : 0;
    // At 32 bits the table has one entry that coloursUsed leaves out, so it is not written to the
    // file.
    info.colourTable.assign(bits < 24 ? size_t(1) << bits : bits == 32 ? 1 : 0, 0);
    info.imageSize = uint32_t(imageSize);
    return info;
}

namespace {

// The bitmap in the form whose scan lines hold the file's pixel bytes, its
// colours taken into the table of info; null when it does not fit info.
QImage FileImage(const QImage& bitmap, BitmapInfo& info)
{
    const int bits = RoundedBitCount(info.bitCount);
    // The info must have been built for an image of this size, since the row and file sizes come
    // from it.
    if (bitmap.isNull() || bitmap.width() != info.width || bitmap.height() != info.height || bits == 0)
        return {};
    const QImage image = FileForm(bitmap, bits);
    // Taken from the converted image, because its pixel indexes refer to that table and not to the
    // source's.
    const QList<QRgb> colours = image.colorTable();
    // Entries beyond the image's own colours are left as they were. The mask clears alpha, so
    // PutLE later writes each colour as blue, green, red, 0, the order a BMP table uses.
    for (size_t i = 0; i < std::min(info.colourTable.size(), size_t(colours.size())); ++i)
        info.colourTable[i] = colours[qsizetype(i)] & RGB_MASK;
    return image;
}

} // namespace

std::optional<QByteArray> GetDIBits(const QImage& bitmap, BitmapInfo& info)
{
    const QImage image = FileImage(bitmap, info);
    if (image.isNull())
        return std::nullopt;
    const int bits = RoundedBitCount(info.bitCount);
    QByteArray dib;
    AppendRows(dib, image, bits, RowSize(info.width, bits));
    return dib;
}

std::optional<QByteArray> BitmapFileBytes(const QImage& bitmap, BitmapInfo& info)
{
    const QImage image = FileImage(bitmap, info);
    if (image.isNull())
        return std::nullopt;
    // Pixels start after both headers and the table: 14 + 40 + 4 * 256 = 1078 for a 256-colour
    // image.
    const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + 4 * info.coloursUsed;
    QByteArray file("BM");
    file.reserve(qsizetype(bitsOffset) + qsizetype(info.imageSize));
    PutLE(file, bitsOffset + info.imageSize, 4);
    PutLE(file, 0, 2);
    PutLE(file, 0, 2);
    PutLE(file, bitsOffset, 4);
    PutLE(file, kInfoHeaderSize, 4);
    PutLE(file, uint32_t(info.width), 4);
    // A positive height declares the bottom row first, which is the order AppendRows writes.
    PutLE(file, uint32_t(info.height), 4);
    PutLE(file, info.planes, 2);
    PutLE(file, info.bitCount, 2);
    PutLE(file, info.compression, 4);
    PutLE(file, info.imageSize, 4);
    PutLE(file, 0, 4);
    PutLE(file, 0, 4);
    PutLE(file, info.coloursUsed, 4);
    PutLE(file, 0, 4);
    for (uint32_t i = 0; i < info.coloursUsed; ++i)
        PutLE(file, info.colourTable[i], 4);
    const int bits = RoundedBitCount(info.bitCount);
    AppendRows(file, image, bits, RowSize(info.width, bits));
    return file;
}

bool SaveBitmapToFile(const QString& path, BitmapInfo& info, const QImage& bitmap)
{
    // Built in full before the path is touched, so an image that cannot be converted leaves an
    // existing file alone. That case returns false without a message here.
    const auto bytes = BitmapFileBytes(bitmap, info);
    if (!bytes)
        return false;
    switch (WriteWholeFile(path, *bytes)) {
    case WriteResult::Ok:
        return true;
    case WriteResult::CannotOpen:
        AppMessageBox(QStringLiteral("Failed to create specified file!"), MB_ICONERROR);
        break;
    case WriteResult::WriteFailed:
        AppMessageBox(QStringLiteral("Write color bits failed!"), MB_ICONERROR);
        break;
    }
    return false;
}

void SaveDibToBmpFile(const QString& path, const QImage& bitmap)
{
    bool saved = false;
    {
        // Lives only in this block, so it is gone before the closing message box appears.
        const CWaitCursor wait;
        auto info = BuildBitmapInfo(bitmap);
        saved = info && SaveBitmapToFile(path, *info, bitmap);
    }
    if (!saved)
        AppMessageBox(LoadResString(144), MB_ICONERROR);
}

QImage LoadBitmapFile(const QString& path)
{
    // Larger than any picture the program shows or takes in; the callers say when none was read.
    auto bytes = ReadWholeFile(path, qint64(64) << 20);
    if (!bytes || !HoldsAllBits(*bytes))
        return {};
    // The buffer works on bytes directly, so bytes must outlive the reader.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Keeps the reader to the BMP format named above, the one HoldsAllBits has checked, instead of
    // letting the content choose another.
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(kScreenBitmapFormat);
}
