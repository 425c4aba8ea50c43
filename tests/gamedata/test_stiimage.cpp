/*
 * Checks how STI pictures are decoded, drawn, recoloured and looked up. The first tests build
 * small files in memory, draw them on a bitmap filled with a marker colour and compare the list of
 * pixels that changed, so a stray pixel fails a test just as a missing one does. Damaged files and
 * sample files from disk go through the same reader. The later tests put pictures into a game's
 * archives, load it, and check what is built from them: strips, image lists, rendered text, item
 * pictures and condition icons.
 */
#include "gamedata/log.h"
#include "gamedata/memorydc.h"
#include "gamedata/stiimage.h"
#include "sti.h"
#include "w8test.h"

#include <QFile>
#include <tuple>

namespace {

using fixtures::SolidSprite;
using fixtures::StiPaletteFile;
using fixtures::StiPaletteFileRaw;
using fixtures::StiSprite;

// Serves both as the background and as the mask colour. It must stay out of kColours, because a
// pixel drawn in it would count as not drawn.
constexpr QRgb kMarker = qRgb(1, 2, 3);
// Ten colours, so indexes 0 to 9 are valid and the palette takes 30 bytes in a built file; the
// offsets worked out below depend on that.
const std::vector<uint32_t> kColours{0x000000, 0x102030, 0x405060, 0x708090, 0xA0B0C0,
                                     0xC0D0E0, 0xE0F000, 0x0A0B0C, 0x1A1B1C, 0x2A2B2C};

QRgb Colour(int index)
{
    // QImage::pixel returns opaque colours for a bitmap without alpha, so the alpha byte has to be
    // set for the comparison to hold.
    return kColours[size_t(index)] | 0xFF000000;
}

StiImage Sti(const QByteArray& bytes)
{
    return StiImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

QImage Marked(int width, int height)
{
    QImage bitmap = CreateCompatibleBitmap(width, height);
    bitmap.fill(kMarker);
    return bitmap;
}

using Pixels = std::vector<std::tuple<int, int, QRgb>>;

// Every pixel that differs from the marker, row by row.
Pixels Drawn(const QImage& bitmap)
{
    Pixels pixels;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) != kMarker)
                pixels.emplace_back(x, y, bitmap.pixel(x, y));
    return pixels;
}

// A box of -1 x -1 stands for no box: the picture's top left corner then lands on the given point,
// moved by the stored offsets if they are asked for.
Pixels DrawnAt(const StiImage& sti, int n, QSize size, QPoint at, bool useOffsets = false, QSize box = {-1, -1})
{
    QImage bitmap = Marked(size.width(), size.height());
    pichelperDrawSti(bitmap, at.x(), at.y(), sti, n, useOffsets, box.width(), box.height());
    return Drawn(bitmap);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    // Values above 127 keep their bit pattern in the char, so 0xFF stays the control byte for 127
    // transparent pixels.
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

TEST(StiImageTest, TransparentRunsAreFollowedByAControlByteAndZeroEndsARow)
{
    // 127 transparent pixels, then two of index 7; the next row starts with two of index 9.
    const StiImage sti = Sti(
        StiPaletteFileRaw(kColours, {{129, 2, Bytes({0xFF, 0x02, 0x07, 0x07, 0x00, 0x02, 0x09, 0x09, 0xFF, 0x00})}}));
    // The 127 transparent pixels and the two drawn ones fill the row of 129 exactly. The zero that
    // follows must lead to row 1, not row 2, so a full row may not wrap until another pixel
    // arrives.
    EXPECT_EQ(DrawnAt(sti, 0, {129, 2}, {0, 0}),
              (Pixels{{127, 0, Colour(7)}, {128, 0, Colour(7)}, {0, 1, Colour(9)}, {1, 1, Colour(9)}}));
}

TEST(StiImageTest, APixelPastTheWidthContinuesOnTheNextRow)
{
    // Six transparent pixels in a row of four, then one pixel; a zero then ends the row it stands in.
    const StiImage sti = Sti(StiPaletteFileRaw(kColours, {{4, 3, Bytes({0x86, 0x01, 0x05, 0x00, 0x01, 0x06})}}));
    EXPECT_EQ(DrawnAt(sti, 0, {4, 3}, {0, 0}), (Pixels{{2, 1, Colour(5)}, {0, 2, Colour(6)}}));
}

TEST(StiImageTest, DamagedDataDrawsOnlyInsideItsSubImage)
{
    // In the run of five, one transparent pixel comes first, so values 1, 2 and 3 fill the 2 x 2
    // picture and the other two are dropped. The count 0x7F promises 127 pixels but one byte
    // follows, so one is drawn. Index 0xFE has no colour, yet it still takes up its pixel, which
    // is why colour 3 lands at x = 1.
    const struct {
        const char* fault;
        QByteArray data;
        Pixels drawn;
    } cases[] = {
        {"rows past the height",
         Bytes({0x01, 0x01, 0x00, 0x01, 0x02, 0x00, 0x01, 0x03, 0x00}),
         {{0, 0, Colour(1)}, {0, 1, Colour(2)}}},
        {"a run past the last row",
         Bytes({0x81, 0x05, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}),
         {{1, 0, Colour(1)}, {0, 1, Colour(2)}, {1, 1, Colour(3)}}},
        {"a count past the data", Bytes({0x7F, 0x04}), {{0, 0, Colour(4)}}},
        {"an index past the palette", Bytes({0x02, 0xFE, 0x03}), {{1, 0, Colour(3)}}},
        {"no data", {}, {}},
    };
    for (const auto& [fault, data, drawn] : cases) {
        const StiImage sti = Sti(StiPaletteFileRaw(kColours, {{2, 2, data}}));
        // The bitmap is 4 x 4 and the picture 2 x 2, so a pixel written outside the sub-image
        // would still be on the bitmap and be noticed.
        EXPECT_EQ(DrawnAt(sti, 0, {4, 4}, {0, 0}), drawn) << fault;
    }
}

TEST(StiImageTest, DataOffsetsAndLengthsPastTheFileAreCut)
{
    QByteArray file = StiPaletteFile(kColours, {SolidSprite(2, 1, 3)});
    // The sub-image table follows the 64 byte header and the palette, here at 64 + 3 * 10 = 94. An
    // entry begins with the data offset in four bytes, then the data length in four.
    const int entry = 64 + 3 * int(kColours.size());
    QByteArray longData = file;
    // So close to the 32-bit limit that adding 16 or more wraps round to a small number. The
    // length has to be cut to the bytes left in the file, which still hold the whole picture.
    longData.replace(entry + 4, 4, fixtures::U32(0xFFFFFFF0));
    EXPECT_EQ(DrawnAt(Sti(longData), 0, {2, 1}, {0, 0}), (Pixels{{0, 0, Colour(3)}, {1, 0, Colour(3)}}));
    QByteArray farData = file;
    // Here the data would begin past the end of the file, so nothing is left to draw, although the
    // entry's size remains valid.
    farData.replace(entry, 4, fixtures::U32(0xFFFFFFF0));
    EXPECT_EQ(DrawnAt(Sti(farData), 0, {2, 1}, {0, 0}), Pixels{});
}

TEST(StiImageTest, ASubImageOfTheCountOrMoreDrawsNothing)
{
    const StiImage sti = Sti(StiPaletteFile(kColours, {SolidSprite(2, 2, 1), SolidSprite(1, 1, 2)}));
    EXPECT_EQ(sti.subImageCount(), 2);
    EXPECT_EQ(DrawnAt(sti, 1, {3, 3}, {0, 0}), (Pixels{{0, 0, Colour(2)}}));
    // With two sub-images the valid numbers are 0 and 1. The count itself is the first one
    // refused, and -1 shows that a negative number is refused as well.
    for (const int n : {2, 3, -1}) {
        EXPECT_EQ(DrawnAt(sti, n, {3, 3}, {0, 0}), Pixels{}) << n;
        EXPECT_TRUE(pichelperStiToBitmap(sti, n, false, kMarker).isNull()) << n;
    }
}

TEST(StiImageTest, BadFilesGiveNoPicture)
{
    const QByteArray good = StiPaletteFile(kColours, {SolidSprite(2, 2, 1)});
    const int table = 64 + 3 * int(kColours.size());
    // The cuts leave a part just incomplete: 63 of 64 header bytes, four of ten colours, 15 of the
    // 16 bytes of a table entry, and 11 of the 12 bytes that 3 x 2 pixels of 16 bits need. The
    // size 65535 x 65535 means over four thousand million pixels and must be refused although its
    // data is two bytes long. The flag words 0x38 and 0x14 both contain 0x10, the bit for
    // compressed data.
    const struct {
        const char* fault;
        QByteArray file;
    } cases[] = {
        {"wrong signature", QByteArray(good).replace(0, 4, "STCX")},
        {"truncated header", good.left(63)},
        {"truncated palette", good.left(64 + 3 * 4)},
        {"truncated sub-image table", good.left(table + 15)},
        {"zero-sized sub-image", StiPaletteFile(kColours, {SolidSprite(0, 3, 1)})},
        {"a sub-image of gigabytes", StiPaletteFileRaw(kColours, {{65535, 65535, Bytes({0x01, 0x01})}})},
        {"neither palette nor 16-bit", QByteArray(good).replace(16, 4, fixtures::U32(0x20))},
        {"16-bit pixels cut short", fixtures::StiRgbFile(3, 2, {1, 2, 3, 4, 5, 6}).chopped(1)},
        {"zlib-compressed palette picture", QByteArray(good).replace(16, 4, fixtures::U32(0x38))},
        {"zlib-compressed 16-bit picture",
         fixtures::StiRgbFile(3, 2, {1, 2, 3, 4, 5, 6}).replace(16, 4, fixtures::U32(0x14))},
        {"empty", {}},
    };
    for (const auto& [fault, file] : cases)
        EXPECT_TRUE(pichelperStiToBitmap(Sti(file), 0, false, kMarker).isNull()) << fault;
    // The unchanged file is accepted, so the refusals above come from the changes made to it.
    EXPECT_FALSE(pichelperStiToBitmap(Sti(good), 0, false, kMarker).isNull());
}

TEST(StiImageTest, ABoxCentresTheSubImageAndCutsItOnlyLeftAndAbove)
{
    StiSprite sprite = SolidSprite(3, 3, 1);
    // Nine different values tell which part of the picture was cut, which a single colour could
    // not.
    sprite.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const StiImage sti = Sti(StiPaletteFile(kColours, {sprite}));
    // Box 4 x 4: the odd difference grows it to 5, so the picture starts one pixel in.
    const Pixels inBox = DrawnAt(sti, 0, {8, 8}, {2, 2}, false, {4, 4});
    // The picture spans 3 to 5 on both axes. The start is 2 plus (5 - 3) / 2 = 3.
    ASSERT_EQ(inBox.size(), 9u);
    EXPECT_EQ(inBox.front(), std::make_tuple(3, 3, Colour(1)));
    EXPECT_EQ(inBox.back(), std::make_tuple(5, 5, Colour(9)));
    // Box 2 x 2 grows to 3: the picture fits exactly.
    EXPECT_EQ(DrawnAt(sti, 0, {8, 8}, {2, 2}, false, {2, 2}).front(), std::make_tuple(2, 2, Colour(1)));
    // Box 1 x 1: the picture starts one pixel up and left of the box, that row and column are cut.
    EXPECT_EQ(DrawnAt(sti, 0, {8, 8}, {2, 2}, false, {1, 1}),
              (Pixels{{2, 2, Colour(5)}, {3, 2, Colour(6)}, {2, 3, Colour(8)}, {3, 3, Colour(9)}}));
}

TEST(StiImageTest, OffsetsAreSignedAndUsedOnlyWhenAsked)
{
    StiSprite sprite = SolidSprite(1, 1, 4);
    sprite.x = -2;
    sprite.y = 3;
    const StiImage sti = Sti(StiPaletteFile(kColours, {sprite}));
    // The point (5, 1) moves by (-2, 3) to (3, 4). Read as unsigned, -2 would be 65534 and the
    // pixel would fall off the bitmap.
    EXPECT_EQ(DrawnAt(sti, 0, {8, 8}, {5, 1}, true), (Pixels{{3, 4, Colour(4)}}));
    EXPECT_EQ(DrawnAt(sti, 0, {8, 8}, {5, 1}, false), (Pixels{{5, 1, Colour(4)}}));
}

TEST(StiImageTest, SixteenBitPixelsKeepTheTopBitsOfEachChannel)
{
    // Red and blue have five bits, green has six. Green is cut to five as well, so full green is
    // 63 / 2 = 31 and then 31 * 8 = 248, the same as full red. The value 0x0020 is green 1, which
    // becomes 0: opaque black, not the marker.
    const StiImage sti = Sti(fixtures::StiRgbFile(2, 2, {0xF800, 0x07E0, 0x001F, 0x0020}));
    ASSERT_TRUE(sti.isValid());
    EXPECT_EQ(sti.size(0), QSize(2, 2));
    const QImage bitmap = pichelperStiToBitmap(sti, 0, false, kMarker);
    ASSERT_EQ(bitmap.size(), QSize(2, 2));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(248, 0, 0));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(0, 248, 0));
    EXPECT_EQ(bitmap.pixel(0, 1), qRgb(0, 0, 248));
    EXPECT_EQ(bitmap.pixel(1, 1), qRgb(0, 0, 0)) << "the lowest green bit is dropped";
    EXPECT_EQ(DrawnAt(sti, 0, {2, 2}, {1, 1}).size(), 1u) << "cut at the bitmap's edges";
}

TEST(StiImageTest, BitmapsOfOtherFormatsGetTheSamePixels)
{
    const StiImage indexed =
        Sti(StiPaletteFileRaw(kColours, {{3, 2, Bytes({0x81, 0x02, 0x07, 0x05, 0x00, 0x01, 0x09})}}));
    const StiImage rgb = Sti(fixtures::StiRgbFile(2, 2, {0xF800, 0x07E0, 0x001F, 0x0020}));
    for (const StiImage* sti : {&indexed, &rgb})
        for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB888}) {
            // Drawn at (1, 1), the 3 x 2 picture just fits the 4 x 3 bitmap. RGB888 has three
            // bytes to a pixel, so it shows whether the drawing relies on 32-bit pixels.
            QImage screen = Marked(4, 3);
            QImage other = screen.convertToFormat(format);
            pichelperDrawSti(screen, 1, 1, *sti, 0, false, -1, -1);
            pichelperDrawSti(other, 1, 1, *sti, 0, false, -1, -1);
            EXPECT_EQ(other.convertToFormat(QImage::Format_RGB32), screen) << format;
        }
}

TEST(StiImageTest, RecolouringChangesTheRectangleAndSparesTheKeyColour)
{
    QImage bitmap = Marked(3, 1);
    bitmap.setPixel(0, 0, qRgb(10, 20, 30));
    bitmap.setPixel(1, 0, qRgb(40, 50, 60));
    QImage exchanged = bitmap;
    // Mode 0 copies red into green: (40, 50, 60) becomes (40, 40, 60). The rectangle reaches past
    // the 3 x 1 bitmap and is cut to it, and the pixel at x = 0 lies outside it.
    pichelperRecolorBitmap(bitmap, 0, QRect(1, 0, 5, 5), kMarker);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(40, 40, 60));
    EXPECT_EQ(bitmap.pixel(2, 0), kMarker);
    // Mode 1 swaps red and blue. The marker would become (3, 2, 1) if the key colour were not
    // spared.
    pichelperRecolorBitmap(exchanged, 1, QRect(0, 0, 3, 1), kMarker);
    EXPECT_EQ(exchanged.pixel(0, 0), qRgb(30, 20, 10));
    EXPECT_EQ(exchanged.pixel(2, 0), kMarker);
}

TEST(StiImageTest, TheSamplesOfAnotherProgramReadWithTheirSizesAndPixels)
{
    struct Pixel {
        int subImage, x, y;
        QRgb colour; // kMarker: transparent
    };
    const struct {
        const char* file;
        std::vector<QSize> sizes;
        std::vector<Pixel> pixels;
    } samples[] = {
        {"inventory-graphic-not-found-small-sp.sti",
         {{25, 15}},
         {{0, 21, 13, qRgb(0xE4, 0, 0xE4)}, {0, 0, 0, kMarker}}},
        {"inventory-graphic-not-found-small-bp.sti",
         {{50, 25}},
         {{0, 47, 20, qRgb(0xD8, 0, 0xD8)}, {0, 0, 15, qRgb(0, 0, 0)}}},
        {"inventory-graphic-not-found-big.sti", {{100, 50}}, {{0, 85, 38, qRgb(0xFF, 0, 0xFF)}, {0, 0, 0, kMarker}}},
        {"scroll-bar.sti",
         {{23, 23}, {23, 23}, {23, 23}, {23, 23}, {23, 23}, {19, 19}},
         {{1, 0, 0, qRgb(0x56, 0x56, 0x56)}, {5, 18, 18, qRgb(0x4B, 0x4B, 0x4B)}}},
        {"SkillTraitSmallGreyIdent.sti", {{161, 24}, {161, 24}}, {{1, 160, 23, qRgb(0xD5, 0xD4, 0xD4)}}},
        {"loadscreentab.sti",
         {{64, 30}, {64, 30}, {64, 30}, {64, 30}},
         {{1, 0, 0, qRgb(0x50, 0x3C, 0x23)}, {3, 0, 15, qRgb(0x7E, 0x6A, 0x4F)}}},
        {"save-load-addons.sti",
         {{575, 30}, {575, 30}, {15, 15}, {15, 15}, {15, 15}},
         {{0, 574, 29, qRgb(7, 0, 0)}, {4, 5, 1, qRgb(0xFF, 0xFF, 0xFF)}, {4, 0, 0, kMarker}}},
    };
    for (const auto& [file, sizes, pixels] : samples) {
        QFile sample(QStringLiteral(QUILL_TESTDATA "/slf-sti/") + file);
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << file;
        const StiImage sti = Sti(sample.readAll());
        // This has to stop the test on failure, since the loops below use the sub-image numbers of
        // the sample.
        ASSERT_EQ(sti.subImageCount(), int(sizes.size())) << file;
        for (size_t n = 0; n < sizes.size(); ++n)
            EXPECT_EQ(sti.size(int(n)), sizes[n]) << file << " " << n;
        // The bitmap is made with the marker as its mask colour, so a transparent pixel reads as
        // kMarker and can be told from opaque black.
        for (const Pixel& pixel : pixels)
            EXPECT_EQ(pichelperStiToBitmap(sti, pixel.subImage, false, kMarker).pixel(pixel.x, pixel.y), pixel.colour)
                << file << " " << pixel.subImage << " (" << pixel.x << "," << pixel.y << ")";
    }
}

TEST(StiImageTest, FontGlyphsFollowTheGameOrder)
{
    const std::pair<char, int> glyphs[] = {{'A', 0},  {'Z', 25}, {'a', 26}, {'z', 51}, {'0', 52}, {'9', 61},
                                           {' ', 92}, {'*', 69}, {',', 88}, {'-', 72}, {'.', 89}, {'!', 33}};
    for (const auto& [character, glyph] : glyphs)
        EXPECT_EQ(GetStiGlyphIndex(uint8_t(character)), glyph) << character;
    // A code outside the table comes back unchanged and may lie past the last glyph of a font, so
    // the code that draws text has to cope with it, as the text test below checks.
    EXPECT_EQ(GetStiGlyphIndex(0xE9), 0xE9);
}

// Pictures read through the archives.
class StiFileTest : public W8Test {
protected:
    // Call this before load(game), which is what makes the pictures readable; unlike the sound
    // fixture, this one leaves loading to the test.
    void addPicture(const QByteArray& name, const QByteArray& bytes) { game.file(game.data, name) = bytes; }
};

TEST_F(StiFileTest, AZlibCompressedPictureIsRefusedAndTheLogNamesIt)
{
    addPicture("packed.sti", StiPaletteFile(kColours, {SolidSprite(4, 2, 1)}).replace(16, 4, fixtures::U32(0x38)));
    load(game);
    WriteFileBytes("zq.log", "");
    StartLog();
    const StiImage picture = ReadStiFile("packed.sti");
    // The flag is global and would stay on for later tests. It is cleared before the checks, so a
    // failing one cannot leave it set.
    g_bLogEnabled = false;
    EXPECT_FALSE(picture.isValid());
    // The log holds the message with one byte to a character but the name with two, the second
    // being zero, so the expected name is built that way.
    QByteArray name;
    for (const char c : QByteArray("packed.sti"))
        name += QByteArray(1, c) + '\0';
    EXPECT_TRUE(ReadFileBytes("zq.log").contains(
        "\r\n\tA picture whose flag word at offset 16 marks its data zlib-compressed (0x10) was refused:\r\n" + name +
        "\r\n"));
}

TEST_F(StiFileTest, AStripCentresEachPictureInCellsOfTheFirstOnesSize)
{
    addPicture("one.sti", StiPaletteFile(kColours, {SolidSprite(4, 2, 1)}));
    addPicture("two.sti", StiPaletteFile(kColours, {SolidSprite(1, 1, 9), SolidSprite(2, 2, 2)}));
    addPicture("big.sti", StiPaletteFile(kColours, {SolidSprite(6, 3, 3)}));
    load(game);
    const QString names[] = {"one.sti", "two.sti", "missing.sti", "big.sti"};
    const int subImages[] = {0, 1, 0, 0};
    QSize cell;
    // The first picture sets the cell to 4 x 2, and four cells make 16 x 2. The 2 x 2 picture
    // starts at 4 + (4 - 2) / 2 = 5. The 6 wide one would start one pixel before its cell at 12
    // and is cut to 12 to 15, leaving cell 2, at 8 to 11, untouched.
    const QImage strip = pichelperGetStiStrip(names, subImages, cell, kMarker);
    EXPECT_EQ(cell, QSize(4, 2));
    ASSERT_EQ(strip.size(), QSize(16, 2));
    Pixels expected;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            expected.emplace_back(x, y, Colour(1));
        expected.emplace_back(5, y, Colour(2));
        expected.emplace_back(6, y, Colour(2));
        for (int x = 12; x < 16; ++x)
            expected.emplace_back(x, y, Colour(3));
    }
    std::ranges::sort(expected, [](const auto& a, const auto& b) {
        return std::tie(std::get<1>(a), std::get<0>(a)) < std::tie(std::get<1>(b), std::get<0>(b));
    });
    EXPECT_EQ(Drawn(strip), expected) << "the missing picture's cell stays empty, the big one is cut at its cell";

    // The list starts with an unrelated image, so a size of four shows that old contents are
    // replaced.
    std::vector<QImage> list{QImage(1, 1, QImage::Format_ARGB32)};
    pichelperGetStiImageList(names, subImages, list, kMarker);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].pixel(5 - 4, 0), Colour(2));
    EXPECT_EQ(qAlpha(list[1].pixel(0, 0)), 0) << "the mask colour is transparent";

    // A missing picture further on costs just its own cell, but without the first there is no cell
    // size, so the strip is null and the list is emptied.
    const QString unreadable[] = {"missing.sti", "one.sti"};
    EXPECT_TRUE(pichelperGetStiStrip(unreadable, subImages, cell, kMarker).isNull());
    pichelperGetStiImageList(unreadable, subImages, list, kMarker);
    EXPECT_TRUE(list.empty());
}

TEST_F(StiFileTest, TextIsDrawnInCentredLinesOfTheFont)
{
    const QRgb ink = qRgb(0x20, 0xF0, 0x40);
    addPicture("fonts\\test.sti", fixtures::StiBlockFont(0x20F040, 5));
    load(game);
    // A character takes its glyph's width plus one pixel of gap, and the gap after the last one
    // counts when the line is centred.
    const auto width = [](char character) { return fixtures::StiBlockFontGlyphWidth(GetStiGlyphIndex(character)) + 1; };
    // "AB" fits in 20 pixels; "CDEFGH" is broken before the character that overflows.
    const QImage text = pichelperRenderStiText("fonts\\test.sti", "AB\n\nCDEFGHIJ", 20, kMarker);
    // Five pixels of glyph plus one of gap. The text gives four lines: "AB", the empty one, and
    // the long one broken in two.
    const int lineHeight = 6;
    ASSERT_EQ(text.size(), QSize(20, 4 * lineHeight));
    int lineWidth = width('A') + width('B');
    EXPECT_EQ(text.pixel((20 - lineWidth) / 2, 0), ink);
    EXPECT_EQ(text.pixel((20 - lineWidth) / 2 - 1, 0), kMarker);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(text.pixel(x, lineHeight), kMarker) << "the empty line, at " << x;
    int characters = 0;
    // Repeats the line break: characters are added while the line stays within 20 pixels, which
    // gives the width the third line is centred by.
    for (lineWidth = 0; lineWidth + width("CDEFGHIJ"[characters]) <= 20; ++characters)
        lineWidth += width("CDEFGHIJ"[characters]);
    EXPECT_EQ(text.pixel((20 - lineWidth) / 2, 2 * lineHeight), ink);
    EXPECT_EQ(text.pixel((20 - lineWidth) / 2 - 1, 2 * lineHeight), kMarker);
    EXPECT_EQ(text.pixel(19, 2 * lineHeight + 5), kMarker) << "the gap below the glyphs";

    EXPECT_TRUE(pichelperRenderStiText("fonts\\missing.sti", "A", 20, kMarker).isNull());
    EXPECT_EQ(pichelperRenderStiText("fonts\\test.sti", "\xF0\xF1", 20, kMarker).size(), QSize(20, lineHeight))
        << "characters past the font take no room";
}

} // namespace

TEST_F(StiFileTest, ItemPicturesAreIndexedInNameOrderInCellsOfTheLargestOne)
{
    // Neither the copy with a wrong signature nor the 0 x 0 picture may take an index, or the
    // numbers of the names after them would shift.
    addPicture("items\\broken.sti", QByteArray(game.file(game.data, "items\\sword.sti")).replace(0, 4, "ITSC"));
    addPicture("items\\empty.sti", StiPaletteFile(kColours, {SolidSprite(0, 0, 1)}));
    load(game);
    const std::map<QString, int> indexes{
        {"bag", 0},          {"book", 1},         {"frapaxmannequin", 2},       {"loose", 3},
        {"questionmark", 4}, {"rapax\\chest", 5}, {"rapax\\rapaxchestfull", 6}, {"sword", 7}};
    EXPECT_EQ(data->m_mapPictureIndex, indexes);
    for (const auto& [name, index] : indexes)
        EXPECT_EQ(data->getItemPictureName(index), name);
    EXPECT_TRUE(data->m_setItemPictures.empty());
    // The lookup by file takes the name with its extension and in other case, while the map holds
    // lower case names without one.
    EXPECT_EQ(data->findItemPictureByFile("Sword.STI"), 7);

    const std::vector<QImage>& pictures = data->m_ilItemGlyphsLarge;
    ASSERT_EQ(pictures.size(), indexes.size());
    for (const QImage& picture : pictures)
        EXPECT_EQ(picture.size(), QSize(32, 32)) << "the widest and the tallest picture";
    // The sword, 20 x 30: a frame of colour 1 round colour 2, on the transparent rest of its cell.
    const QImage& sword = pictures[7];
    // Unlike in a strip, the picture stands in the top left corner of its cell and is not centred:
    // it covers 0 to 19 across and 0 to 29 down, and the rest is transparent.
    EXPECT_EQ(qAlpha(sword.pixel(0, 0)), 255);
    EXPECT_NE(sword.pixel(0, 0), sword.pixel(5, 5));
    EXPECT_EQ(sword.pixel(19, 29), sword.pixel(0, 0));
    EXPECT_EQ(qAlpha(sword.pixel(20, 5)), 0);
    EXPECT_EQ(qAlpha(sword.pixel(5, 30)), 0);
}

TEST_F(StiFileTest, TheConditionIconsShowTheDrainedPictureInThreeColourings)
{
    load(game);
    data->usePictures(CWizardryData::PictureList::CharStates);
    const std::vector<QImage>& icons = data->m_ilCharStates;
    ASSERT_EQ(icons.size(), 16u);
    for (const QImage& icon : icons)
        EXPECT_EQ(icon.size(), QSize(16, 16));
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 5)}) {
        const QRgb drained = icons[11].pixel(at);
        // Icons 12 and 13 follow from icon 11 by the two recolouring modes: red copied into green,
        // then red and blue swapped.
        EXPECT_EQ(icons[12].pixel(at), qRgb(qRed(drained), qRed(drained), qBlue(drained)));
        EXPECT_EQ(icons[13].pixel(at), qRgb(qBlue(drained), qGreen(drained), qRed(drained)));
    }
    EXPECT_NE(icons[14].pixel(5, 5), icons[11].pixel(5, 5));
    EXPECT_FALSE(data->getStateIcon(0, 15).isNull());
}

TEST_F(StiFileTest, WithoutTheFirstConditionIconThereAreNoneAndTheGameStillLoads)
{
    // The entry must exist in the fixture's game, because erasing the end iterator is undefined.
    game.data.erase(
        std::ranges::find(game.data, QByteArray("icons\\conditions\\asleep.sti"), &fixtures::SlfFile::name));
    load(game);
    EXPECT_TRUE(data->m_bInitialized);
    EXPECT_TRUE(data->m_ilCharStates.empty());
    // The same eight item pictures as in the index test, so the loss does not spread to other
    // lists.
    EXPECT_EQ(data->m_ilItemGlyphsLarge.size(), 8u);
}
