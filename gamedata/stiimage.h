#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// Wizardry 8 pictures (STI files). A 64-byte header ("STCI", a 32-bit flag
// word at 16) holds either one 16-bit image (5-6-5 bits, height at 20, width
// at 22, the pixels from 64) or a palette image: the colour count at 24, the
// sub-image count at 28, then the palette (3 bytes a colour), 16 bytes per
// sub-image (data offset and length, signed x and y offsets, height, width)
// and the pixel data. Palette pixels are run-length coded: a byte with the
// high bit set skips (byte & 0x7F) transparent pixels, 0 ends a row, any
// other byte is a count of palette indexes that follow. Data the flags mark
// as zlib-compressed is not read: such a picture is refused.

inline constexpr uint32_t kStiRgb = 0x04;
inline constexpr uint32_t kStiIndexed = 0x08;
inline constexpr uint32_t kStiZlib = 0x10;
inline constexpr uint32_t kStiRunLength = 0x20;

struct StiSubImage {
    uint32_t dataOffset = 0; // from the start of the pixel data
    uint32_t dataLength = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t height = 0;
    uint16_t width = 0;
};

// An STI file's bytes, checked once: a wrong signature or a header, palette
// or sub-image table cut short make it invalid, and no pixel is ever read
// past the bytes.
class StiImage {
public:
    explicit StiImage(std::vector<uint8_t> file = {});

    bool isValid() const { return m_valid; }
    // The flags mark the data zlib-compressed; the picture is invalid then.
    bool isZlibCompressed() const { return m_flags & kStiZlib; }
    bool isRgb() const { return m_flags & kStiRgb; }
    // A 16-bit image counts as one sub-image without offsets.
    int subImageCount() const { return isRgb() ? (m_valid ? 1 : 0) : int(m_subImages.size()); }
    // Null for n outside the sub-images (and for every n of a 16-bit image).
    const StiSubImage* subImage(int n) const;
    // The size of the 16-bit image, else of sub-image n; empty when there is
    // none or it is too large to be a picture of the game.
    QSize size(int n) const;

    // Draws sub-image n with its top-left corner at origin; pixels outside
    // the area and the bitmap are cut.
    void draw(QImage& bitmap, int n, QPoint origin, QRect area) const;

private:
    void drawRgb(QImage& bitmap, QPoint origin, QRect clip) const;
    void drawIndexed(QImage& bitmap, int n, QPoint origin, QRect clip) const;

    std::vector<uint8_t> m_file;
    bool m_valid = false;
    uint32_t m_flags = 0;
    QSize m_rgbSize;
    std::vector<QRgb> m_palette;
    std::vector<StiSubImage> m_subImages;
    size_t m_pixelStart = 0;
};

// A picture by its archive name, a loose file beside "\data\data.slf" found
// too; an invalid image when it cannot be read. A zlib-compressed one is
// refused, and the log says so.
StiImage ReadStiFile(const QString& name);

// Draws sub-image n at (x, y), moved by its offsets when asked. With a box
// (width and height not -1) the sub-image is centred on it; the parts of a
// larger sub-image left of x and above y are cut.
void pichelperDrawSti(QImage& dc, int x, int y, const StiImage& sti, int n, bool useOffsets, int boxWidth = -1,
                      int boxHeight = -1);
// Sub-image n on a new bitmap filled with the background; width and height
// -1 take the picture's own size. A null image when there is no such picture.
QImage pichelperStiToBitmap(const StiImage& sti, int n, bool useOffsets, QRgb background, int width = -1,
                            int height = -1);
QImage pichelperGetStiBitmap(const QString& name, int n, bool useOffsets, QRgb background, int width = -1,
                             int height = -1);
// The pictures side by side in cells of the size of the first one's sub-image
// 0, each sub-image centred on its cell; a picture that cannot be read leaves
// its cell in the background colour. Null when the first cannot be read.
QImage pichelperGetStiStrip(std::span<const QString> names, std::span<const int> subImages, QSize& cell,
                            QRgb background);
// The image list becomes the strip's cells, the mask colour transparent; empty without a strip.
void pichelperGetStiImageList(std::span<const QString> names, std::span<const int> subImages, std::vector<QImage>& list,
                              QRgb mask);
// Every pixel of the rectangle that differs from the key colour: mode 1
// exchanges red and blue, mode 0 replaces green by red.
void pichelperRecolorBitmap(QImage& bitmap, int mode, const QRect& rect, QRgb key);
// The 8-bit text in the font, one sub-image per character, in centred lines
// of at most width pixels; '\n' ends a line, a character the font has no
// picture for takes no room. Null when the font cannot be read.
QImage pichelperRenderStiText(const StiImage& font, QByteArrayView text, int width, QRgb background);
QImage pichelperRenderStiText(const QString& fontName, QByteArrayView text, int width, QRgb background);
// The sub-image of a character in a Wizardry 8 font.
int GetStiGlyphIndex(uint8_t character);
