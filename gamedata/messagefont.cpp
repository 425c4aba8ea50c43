// The message font: Wizardry VI draws its messages with the EGA tiles of
// "wfont3.ega", Wizardry VII with the 1-bit font "vbfont2.vga".
#include "messagefont.h"
#include "editionconstants.h"
#include "memorydc.h"
#include "palettedraw.h"
#include "wizardrydata.h"

#include <QPoint>
#include <algorithm>
#include <initializer_list>

namespace {

// Wizardry VI cells have a fixed size, unlike the Wizardry VII font, whose header gives it.
constexpr int kBaneCellWidth = 9;
constexpr int kBaneCellHeight = 10;
constexpr int kBaneGlyphSize = 32;
// A game character is a byte: glyphs past 255 are never drawn.
constexpr int kGameCharacters = 256;

// Shapes drawn for glyphs that the font file leaves blank, as points in the cell.
struct BuiltInGlyph {
    int glyph;
    std::initializer_list<QPoint> points;
};

// Points are x, y from the top left of the cell. Those outside the cell are skipped, so the last
// point of glyph 124, {5, 10}, shows only in a cell at least 11 rows high.
const BuiltInGlyph kBuiltInGlyphs[] = {
    {36, {{3, 7}, {4, 8}, {5, 8}, {6, 8}, {7, 7}, {7, 6}, {6, 5}, {5, 5}, {4, 5}, {3, 4}, {3, 3},
          {4, 2}, {5, 2}, {6, 2}, {7, 3}, {5, 1}, {5, 3}, {5, 4}, {5, 6}, {5, 7}, {5, 9}}},
    {62, {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {5, 7}, {4, 8}, {3, 9}}},
    {91, {{6, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {6, 9}}},
    {93, {{4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {4, 9}}},
    {94, {{3, 3}, {4, 2}, {5, 1}, {6, 2}, {7, 3}}},
    {124, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}}},
    {125, {{4, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 5}, {5, 6}, {5, 7}, {5, 8}, {4, 9}}},
    {126, {{2, 2}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 1}, {8, 1}}},
};

const BuiltInGlyph* FindBuiltInGlyph(int glyph)
{
    for (const BuiltInGlyph& shape : kBuiltInGlyphs)
        if (shape.glyph == glyph)
            return &shape;
    return nullptr;
}

// Sets a pixel of the cell at x0, leaving out what falls outside the cell.
void SetCellPixel(QImage& strip, int x0, int cellWidth, QPoint point, QRgb colour)
{
    if (point.x() >= 0 && point.x() < cellWidth && point.y() >= 0 && point.y() < strip.height())
        strip.setPixel(x0 + point.x(), point.y(), colour);
}

} // namespace

// Drops the old font first and builds the new one in a local that is stored only when complete.
// Any failure therefore leaves m_messageFont empty, never half filled. Wizardry 8 gets no message
// font here.
bool CWizardryData::loadMessageFont()
{
    m_messageFont = {};
    if (m_bW8)
        return false;
    if (m_bBane)
        return loadBaneMessageFont();

    static const QString kFontFile = QStringLiteral("vbfont2.vga");
    const std::optional<FrameFileHeader> header = pichelperReadFontHeader(kFontFile);
    const std::optional<std::array<uint8_t, kFontGlyphs>> widths = pichelperReadGlyphWidths(kFontFile);
    if (!header || !widths)
        return false;
    MessageFont font{*header, *widths,
                     CreateCompatibleBitmap(header->frameWidth * header->frameCount, header->frameHeight)};
    // A header with no glyphs or an empty cell size gives a null strip, which ends the load here.
    if (!font.isLoaded())
        return false;
    QImage column = pichelperReadGlyphColumn(kFontFile);
    if (column.isNull())
        return false;
    // The ink colour is written into the strip as RGB, so the palette must be loaded before the
    // font, and a later palette change shows only after a reload.
    const QRgb ink = m_palette[kFontInk];
    // In the 1-bit picture a clear bit becomes black and a set bit becomes ink.
    const QList<QRgb> colours{qRgb(0, 0, 0), ink};
    column.setColorTable(colours);
    // Converted at once, then each glyph's rows are copied into its cell.
    const QImage pixels = column.convertToFormat(kScreenBitmapFormat);
    const int width = font.cellWidth();
    // Rows are padded to whole bytes: a width of 8 takes 1 byte, a width of 9 takes 2.
    const int rowBytes = (width + 7) / 8;
    for (int g = 0; g < header->frameCount; ++g) {
        const int x0 = g * width;
        bool inked = false;
        for (int y = 0; y < font.cellHeight(); ++y) {
            // The file's glyphs stand one below another, while the strip has them side by side.
            // With cells 8 rows high, row 3 of glyph 2 is row 19 of the column.
            const int row = g * font.cellHeight() + y;
            const uchar* bits = column.constScanLine(row);
            // Looks at the 1-bit rows, where any byte other than 0 marks the glyph as drawn by the
            // file.
            inked = inked || std::count(bits, bits + rowBytes, 0) != rowBytes;
            const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
            // Whole pixels can be copied because both images are in kScreenBitmapFormat, 32 bits a
            // pixel.
            std::copy(from, from + width, reinterpret_cast<QRgb*>(font.strip.scanLine(y)) + x0);
        }
        // A built-in shape is used only when every row was blank, so a shape in the file wins.
        if (const BuiltInGlyph* shape = FindBuiltInGlyph(g); shape && !inked)
            for (const QPoint point : shape->points)
                SetCellPixel(font.strip, x0, width, point, ink);
    }
    m_messageFont = std::move(font);
    return true;
}

// Loads the Wizardry VI font from tiles: they are placed as palette indexes in one buffer, which
// is then drawn to the strip. Without tiles the strip is null and the load fails.
bool CWizardryData::loadBaneMessageFont()
{
    static const QString kFontFile = QStringLiteral("wfont3.ega");
    const std::vector<PictureFrame> tiles = pichelperReadEgaTiles(kFontFile, kGameCharacters);
    const int count = int(tiles.size());
    MessageFont font{{.frameWidth = kBaneCellWidth,
                      .frameHeight = kBaneCellHeight,
                      .frameCount = count,
                      .frameSize = kBaneGlyphSize},
                     {},
                     CreateCompatibleBitmap(kBaneCellWidth * count, kBaneCellHeight)};
    if (!font.isLoaded())
        return false;
    // All glyphs share the cell width; glyphWidth() still gives 0 from the tile count on.
    font.glyphWidths.fill(kBaneCellWidth);
    // The tiles side by side in their cells, drawn as one picture.
    const int stripWidth = kBaneCellWidth * count;
    // Starting from the transparent index keeps the parts of a cell that no tile covers from
    // counting as a colour.
    std::vector<uint8_t> cells(size_t(stripWidth) * kBaneCellHeight, g_byTransparentIndex);
    for (int i = 0; i < count; ++i)
        BlitPaletteFrame(cells.data(), stripWidth, kBaneCellHeight, tiles[size_t(i)].pixels.data(),
                         tiles[size_t(i)].width, tiles[size_t(i)].height, kBaneCellWidth * i, 0, false);
    BlitPalettePixels(font.strip, 0, 0, stripWidth, kBaneCellHeight, 1, cells.data(), false);
    m_messageFont = std::move(font);
    return true;
}

// The result is dropped: after a failure the font is simply empty, which isLoaded() tells.
void CWizardryData::reloadMessageFont()
{
    loadMessageFont();
}
