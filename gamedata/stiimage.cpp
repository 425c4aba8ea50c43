#include "stiimage.h"
#include "globals.h"
#include "littleendian.h"
#include "log.h"
#include "memorydc.h"
#include "slf.h"
#include "wizardrydata.h"

#include "platform/imagelist.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr char kSignature[] = "STCI";
constexpr size_t kHeaderSize = 64;
constexpr size_t kSubImageHeaderSize = 16;
constexpr size_t kFlagsAt = 16;
constexpr size_t kRgbHeightAt = 20;
constexpr size_t kRgbWidthAt = 22;
constexpr size_t kColourCountAt = 24;
constexpr size_t kSubImageCountAt = 28;
// No picture of the game comes near this; a larger size is damage, and a
// bitmap of it would take gigabytes.
constexpr qint64 kLargestPicture = 4096 * 4096;

// A 5-6-5 pixel as the game shows it: each channel's top bits kept, the lowest green bit dropped.
QRgb RgbPixel(uint16_t value)
{
    return qRgb((value >> 11) << 3, ((value >> 6) & 31) << 3, (value & 31) << 3);
}

// Sets pixels of a bitmap. A screen bitmap is written straight into its
// rows: setPixel looks up the format and detaches for every pixel.
class PixelWriter {
public:
    explicit PixelWriter(QImage& bitmap)
        : m_bitmap(bitmap), m_bits(bitmap.format() == QImage::Format_RGB32 ? bitmap.bits() : nullptr),
          m_stride(bitmap.bytesPerLine())
    {
    }

    void put(QPoint at, QRgb colour)
    {
        // An RGB32 pixel is kept opaque, as setPixel keeps it.
        if (m_bits)
            reinterpret_cast<QRgb*>(m_bits + qsizetype(at.y()) * m_stride)[at.x()] = colour | 0xFF000000u;
        else
            m_bitmap.setPixel(at, colour);
    }

private:
    QImage& m_bitmap;
    uchar* m_bits;
    qsizetype m_stride;
};

// Calls put(column, row, index) for every pixel of run-length data. A pixel
// that would stand at or past the width goes to the next row first, so that
// a long transparent run reaches into the rows below; nothing is drawn below
// the last row.
template <class Put> void WalkRunLength(std::span<const uint8_t> data, int width, int height, Put put)
{
    int column = 0;
    int row = 0;
    for (size_t at = 0; at < data.size() && row < height;) {
        const uint8_t code = data[at++];
        if (code == 0) {
            ++row;
            column = 0;
        } else if (code & 0x80) {
            column += code & 0x7F;
        } else {
            for (int i = 0; i < code && at < data.size(); ++i) {
                const uint8_t index = data[at++];
                row += column / width;
                column %= width;
                if (row >= height)
                    return;
                put(column++, row, index);
            }
        }
    }
}

} // namespace

StiImage::StiImage(std::vector<uint8_t> file) : m_file(std::move(file))
{
    if (m_file.size() < kHeaderSize || !std::equal(kSignature, kSignature + 4, m_file.begin()))
        return;
    const uint8_t* bytes = m_file.data();
    m_flags = ReadU32(bytes + kFlagsAt);
    // Inflating data to the size that only the file states could take any
    // amount of memory: such a picture is refused rather than read as noise.
    if (isZlibCompressed())
        return;
    if (isRgb()) {
        m_rgbSize = QSize(ReadU16(bytes + kRgbWidthAt), ReadU16(bytes + kRgbHeightAt));
        m_pixelStart = kHeaderSize;
        m_valid = m_file.size() - kHeaderSize >= size_t(m_rgbSize.width()) * m_rgbSize.height() * 2;
        return;
    }
    if (!(m_flags & kStiIndexed))
        return;
    const uint32_t colours = ReadU32(bytes + kColourCountAt);
    const uint16_t subImages = ReadU16(bytes + kSubImageCountAt);
    const size_t tableAt = kHeaderSize + 3 * size_t(colours);
    m_pixelStart = tableAt + kSubImageHeaderSize * subImages;
    if (colours > 256 || m_pixelStart > m_file.size())
        return;
    for (uint32_t i = 0; i < colours; ++i) {
        const uint8_t* colour = bytes + kHeaderSize + 3 * i;
        m_palette.push_back(qRgb(colour[0], colour[1], colour[2]));
    }
    for (size_t i = 0; i < subImages; ++i) {
        const uint8_t* header = bytes + tableAt + kSubImageHeaderSize * i;
        m_subImages.push_back({ReadU32(header), ReadU32(header + 4), int16_t(ReadU16(header + 8)),
                               int16_t(ReadU16(header + 10)), ReadU16(header + 12), ReadU16(header + 14)});
    }
    m_valid = true;
}

const StiSubImage* StiImage::subImage(int n) const
{
    return n >= 0 && n < int(m_subImages.size()) ? &m_subImages[size_t(n)] : nullptr;
}

QSize StiImage::size(int n) const
{
    if (!m_valid)
        return {};
    const StiSubImage* sub = subImage(n);
    const QSize size = isRgb() ? m_rgbSize : sub ? QSize(sub->width, sub->height) : QSize();
    return qint64(size.width()) * size.height() <= kLargestPicture ? size : QSize();
}

void StiImage::draw(QImage& bitmap, int n, QPoint origin, QRect area) const
{
    const QRect clip = area & bitmap.rect();
    if (size(n).isEmpty() || clip.isEmpty())
        return;
    if (isRgb())
        drawRgb(bitmap, origin, clip);
    else
        drawIndexed(bitmap, n, origin, clip);
}

void StiImage::drawRgb(QImage& bitmap, QPoint origin, QRect clip) const
{
    // Only the rows and columns inside the clip are read.
    const QRect part = clip.translated(-origin) & QRect(QPoint(), m_rgbSize);
    PixelWriter writer(bitmap);
    for (int row = part.top(); row <= part.bottom(); ++row) {
        const uint8_t* pixel = m_file.data() + m_pixelStart + 2 * (size_t(row) * m_rgbSize.width() + part.left());
        for (int column = part.left(); column <= part.right(); ++column, pixel += 2)
            writer.put(origin + QPoint(column, row), RgbPixel(ReadU16(pixel)));
    }
}

void StiImage::drawIndexed(QImage& bitmap, int n, QPoint origin, QRect clip) const
{
    const StiSubImage* sub = subImage(n);
    const size_t available = m_file.size() - m_pixelStart;
    const size_t start = std::min<size_t>(sub->dataOffset, available);
    const std::span<const uint8_t> data(m_file.data() + m_pixelStart + start,
                                        std::min<size_t>(sub->dataLength, available - start));
    PixelWriter writer(bitmap);
    const auto put = [&](int column, int row, uint8_t index) {
        const QPoint at = origin + QPoint(column, row);
        if (index < m_palette.size() && clip.contains(at))
            writer.put(at, m_palette[index]);
    };
    if (m_flags & kStiRunLength) {
        WalkRunLength(data, sub->width, sub->height, put);
        return;
    }
    // Unpacked pixels lie row by row: only those inside the clip are read.
    const QRect part = clip.translated(-origin) & QRect(0, 0, sub->width, sub->height);
    for (int row = part.top(); row <= part.bottom(); ++row)
        for (int column = part.left(); column <= part.right(); ++column) {
            const size_t i = size_t(row) * sub->width + column;
            if (i >= data.size())
                return;
            put(column, row, data[i]);
        }
}

StiImage ReadStiFile(const QString& name)
{
    std::vector<uint8_t> bytes;
    if (!GetWizData()->readArchiveFile(name, bytes, kDataSlf))
        return StiImage();
    StiImage picture(std::move(bytes));
    if (picture.isZlibCompressed()) {
        WriteLog("\tA picture whose flag word at offset 16 marks its data zlib-compressed (0x10) was refused:");
        WriteLogW(name);
    }
    return picture;
}

void pichelperDrawSti(QImage& dc, int x, int y, const StiImage& sti, int n, bool useOffsets, int boxWidth,
                      int boxHeight)
{
    const StiSubImage* sub = sti.subImage(n);
    if (useOffsets && sub) {
        x += sub->x;
        y += sub->y;
    }
    QPoint origin(x, y);
    if (sub && boxWidth != -1 && boxHeight != -1) {
        // An odd difference grows the box by one, so that the picture is centred on whole pixels.
        boxWidth += (sub->width - boxWidth) & 1;
        boxHeight += (sub->height - boxHeight) & 1;
        origin -= QPoint((sub->width - boxWidth) / 2, (sub->height - boxHeight) / 2);
    }
    sti.draw(dc, n, origin, QRect(QPoint(x, y), dc.rect().bottomRight()));
}

QImage pichelperStiToBitmap(const StiImage& sti, int n, bool useOffsets, QRgb background, int width, int height)
{
    const QSize own = sti.size(n);
    if (own.isEmpty())
        return {};
    QImage bitmap = CreateCompatibleBitmap(width == -1 ? own.width() : width, height == -1 ? own.height() : height);
    if (bitmap.isNull())
        return {};
    bitmap.fill(background);
    pichelperDrawSti(bitmap, 0, 0, sti, n, useOffsets, bitmap.width(), bitmap.height());
    return bitmap;
}

QImage pichelperGetStiBitmap(const QString& name, int n, bool useOffsets, QRgb background, int width, int height)
{
    return pichelperStiToBitmap(ReadStiFile(name), n, useOffsets, background, width, height);
}

QImage pichelperGetStiStrip(std::span<const QString> names, std::span<const int> subImages, QSize& cell,
                            QRgb background)
{
    const size_t count = std::min(names.size(), subImages.size());
    cell = count > 0 ? ReadStiFile(names[0]).size(0) : QSize();
    QImage strip = CreateCompatibleBitmap(int(count) * cell.width(), cell.height());
    if (cell.isEmpty() || strip.isNull())
        return {};
    QPainter dc(&strip);
    for (size_t i = 0; i < count; ++i) {
        // Each cell is drawn on its own, so that a picture larger than its cell is cut at the cell's edges.
        QImage picture(cell, kScreenBitmapFormat);
        picture.fill(background);
        pichelperDrawSti(picture, 0, 0, ReadStiFile(names[i]), subImages[i], true, cell.width(), cell.height());
        dc.drawImage(int(i) * cell.width(), 0, picture);
    }
    return strip;
}

void pichelperGetStiImageList(std::span<const QString> names, std::span<const int> subImages, std::vector<QImage>& list,
                              QRgb mask)
{
    QSize cell;
    const QImage strip = pichelperGetStiStrip(names, subImages, cell, mask);
    list.clear();
    AddMaskedImages(list, strip, cell.width(), cell.height(), mask);
}

void pichelperRecolorBitmap(QImage& bitmap, int mode, const QRect& rect, QRgb key)
{
    const QRect area = rect & bitmap.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb colour = bitmap.pixel(x, y);
            if ((colour & RGB_MASK) == (key & RGB_MASK))
                continue;
            const int red = qRed(colour);
            bitmap.setPixel(x, y, mode == 1 ? qRgb(qBlue(colour), qGreen(colour), red) : qRgb(red, red, qBlue(colour)));
        }
}

int GetStiGlyphIndex(uint8_t character)
{
    if (character >= 'A' && character <= 'Z')
        return character - 'A';
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 26;
    if (character >= '0' && character <= '9')
        return character - '0' + 52;
    switch (character) {
    case ' ':
        return 92;
    case '*':
        return 69;
    case ',':
        return 88;
    case '-':
        return 72;
    case '.':
        return 89;
    default:
        return character;
    }
}

namespace {

// Sub-image n as pichelperStiToBitmap gives it, drawn straight into the
// bitmap with its top-left corner at `at`: its own cell in the background,
// then the picture moved by its offsets and cut to the cell.
void DrawStiCell(QImage& bitmap, QPoint at, const StiImage& sti, int n, QRgb background)
{
    const QRect cell(at, sti.size(n));
    // The value a fill of the whole bitmap stores: opaque.
    const QRgb fill = background | 0xFF000000u;
    const QRect filled = cell & bitmap.rect();
    for (int row = filled.top(); row <= filled.bottom(); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(row)) + filled.left();
        std::fill(line, line + filled.width(), fill);
    }
    const StiSubImage* sub = sti.subImage(n);
    const QPoint offset = sub ? QPoint(sub->x, sub->y) : QPoint();
    sti.draw(bitmap, n, at + offset,
             QRect(at + QPoint(std::max(offset.x(), 0), std::max(offset.y(), 0)), cell.bottomRight()));
}

} // namespace

QImage pichelperRenderStiText(const StiImage& font, QByteArrayView text, int width, QRgb background)
{
    if (!font.isValid() || width <= 0)
        return {};
    // Empty for a character the font has no picture for: it takes no room.
    const auto glyphSize = [&font](char character) {
        const int glyph = GetStiGlyphIndex(uint8_t(character));
        return glyph < font.subImageCount() ? font.size(glyph) : QSize();
    };

    struct Line {
        QByteArray text;
        int width = 0;
    };
    std::vector<Line> lines(1);
    for (const char character : text) {
        if (character == '\n') {
            lines.emplace_back();
            continue;
        }
        const QSize glyph = glyphSize(character);
        if (glyph.isEmpty())
            continue;
        // A glyph wider than the whole width stands on a line of its own.
        if (lines.back().width > 0 && lines.back().width + glyph.width() + 1 > width)
            lines.emplace_back();
        lines.back().text += character;
        lines.back().width += glyph.width() + 1;
    }

    const QSize first = font.size(0);
    const int lineHeight = (first.isEmpty() ? 0 : first.height()) + 1;
    QImage bitmap = CreateCompatibleBitmap(width, lineHeight * int(lines.size()));
    if (bitmap.isNull())
        return {};
    bitmap.fill(background);
    int y = 0;
    for (const Line& line : lines) {
        int x = (width - line.width) / 2;
        for (const char character : line.text) {
            const int glyph = GetStiGlyphIndex(uint8_t(character));
            DrawStiCell(bitmap, {x, y}, font, glyph, background);
            x += font.size(glyph).width() + 1;
        }
        y += lineHeight;
    }
    return bitmap;
}

QImage pichelperRenderStiText(const QString& fontName, QByteArrayView text, int width, QRgb background)
{
    return pichelperRenderStiText(ReadStiFile(fontName), text, width, background);
}
