/*
 * Runs the picture functions that take a file kind over every fixture, then checks single layouts
 * through the pichelper functions. A test writes a fixture's files to the game folder, reads,
 * writes or swaps frames by file name, and compares the result with the fixture's pixels or with a
 * file built afresh from the expected frames. Comparing whole files also catches a change outside
 * the frame that was written. Fixtures without a builder are left out of the write and swap loops.
 * The later tests cover files that are absent or cut short, where reading and writing follow
 * different rules.
 */
#include "picturetest.h"

#include "filesizelimit.h"

#include "gamedata/picfile.h"

#include <QFile>

using fixtures::Frame;
using fixtures::PatternFrame;

namespace {

// Another picture for the frame's place, of the same kind of pixels.
Frame Repainted(const fixtures::PictureFixture& fixture, const Frame& frame)
{
    // The new pixels must be values the kind can store, or the frame could not read back equal:
    // EGA pixels have four planes and so stay below 16, and a glyph keeps only ink or clear.
    switch (fixture.kind) {
    case kBitFont: {
        Frame glyph = fixtures::GlyphFrame(frame.width, frame.height, 99);
        glyph.pixels[0] = 1; // not 84: written as a clear pixel
        return glyph;
    }
    case kEgaTiles:
    case kEgaPortraits:
    case kEgaScreen:
        return PatternFrame(frame.width, frame.height, 99, 16);
    default:
        return PatternFrame(frame.width, frame.height, 99, 255);
    }
}

} // namespace

TEST_F(PictureFileTest, EveryKindReadsBackFrameByFrameToThePixelsItWasBuiltFrom)
{
    for (const fixtures::PictureFixture& fixture : fixtures::PictureFixtures()) {
        SCOPED_TRACE(fixture.name.toStdString());
        put(fixture);
        const auto kind = ImageFileType(fixture.kind);
        ASSERT_EQ(GetImageFrameCount(kind, fixture.name), int(fixture.frames.size()));
        for (int n = 0; n < int(fixture.frames.size()); ++n)
            EXPECT_TRUE(SameFrame(ReadImageFrame(kind, fixture.name, n), fixture.frames[size_t(n)])) << "frame " << n;
        // The count itself is the first number past the end, and it must give no frame, as must
        // -1.
        EXPECT_FALSE(ReadImageFrame(kind, fixture.name, int(fixture.frames.size())));
        EXPECT_FALSE(ReadImageFrame(kind, fixture.name, -1));
    }
}

TEST_F(PictureFileTest, AFrameWrittenBackReadsAgainAndLeavesEveryOtherByteAsItWas)
{
    for (const fixtures::PictureFixture& fixture : fixtures::PictureFixtures()) {
        if (!fixture.build)
            continue;
        SCOPED_TRACE(fixture.name.toStdString());
        put(fixture);
        const auto kind = ImageFileType(fixture.kind);
        // The last frame is the one rewritten, so a wrong start or length would show in the frames
        // before it or in the file's size.
        const int n = int(fixture.frames.size()) - 1;
        std::vector<Frame> frames = fixture.frames;
        frames[size_t(n)] = Repainted(fixture, frames[size_t(n)]);
        ASSERT_TRUE(WriteImageFrame(kind, fixture.name, n, frameOf(frames[size_t(n)]),
                                    fixtures::GlyphWidth(frames[size_t(n)])));
        // Repainted set this pixel to 1, which is not ink and so comes back as 0. The expectation
        // is changed before both the pixel and the byte comparison.
        if (kind == kBitFont)
            frames[size_t(n)].pixels[0] = 0;
        EXPECT_TRUE(SameFrame(ReadImageFrame(kind, fixture.name, n), frames[size_t(n)]));
        EXPECT_EQ(bytesOf(fixture.name), fixture.build(frames));
    }
}

TEST_F(PictureFileTest, AFrameWrittenOnAFullDiskFailsAndLeavesTheFileAsItWas)
{
    for (const fixtures::PictureFixture& fixture : fixtures::PictureFixtures()) {
        if (!fixture.build)
            continue;
        SCOPED_TRACE(fixture.name.toStdString());
        put(fixture);
        const auto kind = ImageFileType(fixture.kind);
        const int n = int(fixture.frames.size()) - 1;
        const Frame repainted = Repainted(fixture, fixture.frames[size_t(n)]);
        // The limit is applied in a child process, so the test itself can go on writing files. The
        // result comes back as text, and the files are then examined from here.
        const ChildOutcome outcome = RunWithFileSizeLimit(1, [&] {
            return WriteImageFrame(kind, fixture.name, n, frameOf(repainted), fixtures::GlyphWidth(repainted))
                       ? QStringLiteral("written")
                       : QStringLiteral("failed");
        });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.said, "failed");
        // A fixture can have more than one file, and a failed write must leave each of them alone.
        for (const auto& [name, bytes] : fixture.files)
            EXPECT_EQ(bytesOf(name), bytes) << name.toStdString();
        EXPECT_EQ(QDir(gameFolder()).entryList(QDir::Files).size(), fixture.files.size()) << "no temporary file";
        // The count of files above holds only if the folder has this fixture's files and no
        // others, so they are removed before the next one is put.
        for (const auto& [name, bytes] : fixture.files)
            QFile::remove(gameFile(name));
    }
}

TEST_F(PictureFileTest, SwappingNeighboursExchangesTheirBytesAndASecondSwapRestoresTheFile)
{
    for (const fixtures::PictureFixture& fixture : fixtures::PictureFixtures()) {
        // A swap needs a neighbour, so fixtures with a single frame are left out.
        if (!fixture.build || fixture.frames.size() < 2)
            continue;
        SCOPED_TRACE(fixture.name.toStdString());
        put(fixture);
        const auto kind = ImageFileType(fixture.kind);
        // The expected file is built from the exchanged frames; the second swap must then give the
        // fixture's first bytes again.
        std::vector<Frame> swapped = fixture.frames;
        std::swap(swapped[0], swapped[1]);
        ASSERT_TRUE(SwapImageFrames(kind, fixture.name, 0));
        EXPECT_EQ(bytesOf(fixture.name), fixture.build(swapped));
        ASSERT_TRUE(SwapImageFrames(kind, fixture.name, 0));
        EXPECT_EQ(bytesOf(fixture.name), fixture.files.front().second);
        EXPECT_FALSE(SwapImageFrames(kind, fixture.name, int(fixture.frames.size()) - 1)) << "no frame after the last";
    }
    put(fixturesOfKind(kEgaScreen).front());
    // A screen file holds one picture, so even frame 0 has no neighbour to swap with.
    EXPECT_FALSE(SwapImageFrames(kEgaScreen, "titlepag.ega", 0));
}

TEST_F(PictureFileTest, AFrameFileFrameIsWrittenWhereItIsReadWhenFramesLieAFrameSizeApart)
{
    // Frames of 12 x 10 pixels 128 bytes apart: a write at n x 120 would land in frame 1.
    const std::vector<Frame> frames{PatternFrame(12, 10, 1), PatternFrame(12, 10, 2), PatternFrame(12, 10, 3)};
    // The 128 is the distance between frames, so frame 2 starts 2 x 128 = 256 bytes after frame 0,
    // although a frame has only 120 pixels.
    WriteFileBytes(gameFile("vcfont3.vga"), fixtures::FrameFileBytes(frames, 128));
    std::vector<Frame> changed = frames;
    changed[2] = PatternFrame(12, 10, 4);
    ASSERT_TRUE(pichelperWriteFontFrame("vcfont3.vga", 2, frameOf(changed[2])));
    EXPECT_EQ(bytesOf("vcfont3.vga"), fixtures::FrameFileBytes(changed, 128));
    EXPECT_FALSE(pichelperWriteFontFrame("vcfont3.vga", 1, frameOf(PatternFrame(13, 10, 5))))
        << "130 bytes do not fit a place of 128";
}

TEST_F(PictureFileTest, AFontWithASecondSetGetsEachGlyphWrittenIntoBoth)
{
    const std::vector<Frame> glyphs{fixtures::GlyphFrame(10, 12, 1), fixtures::GlyphFrame(10, 12, 2)};
    WriteFileBytes(gameFile("vbfont0.vga"), fixtures::FontFileBytes(glyphs, {3, 4}, true));
    std::vector<Frame> changed = glyphs;
    changed[1] = fixtures::GlyphFrame(10, 12, 3);
    ASSERT_TRUE(pichelperWriteGlyph("vbfont0.vga", 1, frameOf(changed[1]), 9));
    // The whole file is compared because reading the glyph back returns one picture and could not
    // show that both sets changed. The width of glyph 1 goes from 4 to 9, and that of glyph 0
    // stays 3.
    EXPECT_EQ(bytesOf("vbfont0.vga"), fixtures::FontFileBytes(changed, {3, 9}, true));

    const std::optional<std::array<uint8_t, kFontGlyphs>> widths = pichelperReadGlyphWidths("vbfont0.vga");
    ASSERT_TRUE(widths);
    EXPECT_EQ((*widths)[0], 3);
    EXPECT_EQ((*widths)[1], 9);
    EXPECT_EQ((*widths)[2], 0) << "only the font's glyphs are read";
}

TEST_F(PictureFileTest, AGlyphIsWrittenWithASetBitForEachInkPixelAndNoOther)
{
    // Values one bit or one step from ink, across the two row bytes of a glyph 10 wide.
    const std::vector<uint8_t> row{84, 85, 83, 84 | 0x80, 0, 1, 255, 84, 84 ^ 0x40, 84};
    std::vector<Frame> glyphs{fixtures::GlyphFrame(10, 3, 1), fixtures::GlyphFrame(10, 3, 2)};
    Frame written = glyphs[1];
    // Starts at pixel 10, the middle one of three rows, so a bit written into the row above or
    // below would show as well.
    std::copy(row.begin(), row.end(), written.pixels.begin() + 10);
    WriteFileBytes(gameFile("vbfont0.vga"), fixtures::FontFileBytes(glyphs, {3, 4}));
    ASSERT_TRUE(pichelperWriteGlyph("vbfont0.vga", 1, frameOf(written), 4));
    // What the file can hold of the written pixels: only exact 84 stays. The test row becomes ink
    // at pixels 0, 7 and 9 and clear elsewhere, so 212 and 20, each one bit away from 84, do not
    // count as ink.
    for (uint8_t& pixel : written.pixels)
        pixel = pixel == 84 ? 84 : 0;
    glyphs[1] = written;
    EXPECT_EQ(bytesOf("vbfont0.vga"), fixtures::FontFileBytes(glyphs, {3, 4}));
    EXPECT_TRUE(SameFrame(pichelperReadGlyph("vbfont0.vga", 1), written));
}

TEST_F(PictureFileTest, EgaBitPlanesMakeEachPixelFromBit7OfItsRowBytes)
{
    // Row 0 of planes 0 to 3 at bytes 0, 8, 16 and 24 of a tile.
    QByteArray tiles(3 * 32, '\0');
    // A tile takes 32 bytes, 4 planes of 8 rows. Here only plane 0 has its top bit set, so pixel 0
    // of tile 0 is 1.
    tiles[0] = char(0x80);
    // The same bit in all four planes of tile 1 adds up to 1 + 2 + 4 + 8 = 15.
    tiles[32 + 0] = tiles[32 + 8] = tiles[32 + 16] = tiles[32 + 24] = char(0x80);
    // The lowest bit is the rightmost pixel, and plane 3 counts 8, so pixel 7 of tile 2 is 8.
    tiles[64 + 24] = char(0x01);
    WriteFileBytes(gameFile("wfont2.ega"), tiles);
    const auto pixel = [](int n, int x) { return pichelperReadEgaTile("wfont2.ega", n)->pixels[size_t(x)]; };
    EXPECT_EQ(pixel(0, 0), 1);
    EXPECT_EQ(pixel(0, 1), 0);
    EXPECT_EQ(pixel(1, 0), 15);
    EXPECT_EQ(pixel(2, 7), 8);
}

TEST_F(PictureFileTest, MissingFilesCountNoFramesAndAreNeverCreated)
{
    for (const fixtures::PictureFixture& fixture : fixtures::PictureFixtures()) {
        SCOPED_TRACE(fixture.name.toStdString());
        const auto kind = ImageFileType(fixture.kind);
        EXPECT_EQ(GetImageFrameCount(kind, fixture.name), 0);
        EXPECT_FALSE(ReadImageFrame(kind, fixture.name, 0));
        // The frame is a valid one for its kind, so the write fails for want of the file and must
        // not make one.
        EXPECT_FALSE(WriteImageFrame(kind, fixture.name, 0, frameOf(fixture.frames.front())));
        EXPECT_FALSE(QFileInfo::exists(gameFile(fixture.name)));
    }
}

TEST_F(PictureFileTest, GoldKeepsItsPortraitsAsBitmapsAndCountsNoneInThePortraitFile)
{
    // The portrait file is there, so the count of 0 below comes from the Gold flag and not from an
    // absent file.
    put(fixturesOfKind(kCodsPortraits).front());
    wiz.m_bGold = true;
    EXPECT_EQ(pichelperGetPortraitCount(), 0);
    EXPECT_FALSE(pichelperReadPortrait(0));
}

TEST_F(PictureFileTest, AShortFileReadsItsMissingBytesAsZeroAndCountsOnlyWholeFrames)
{
    const fixtures::PictureFixture tiles = fixturesOfKind(kEgaTiles).front();
    // 2 x 32 + 20 = 84 bytes are two whole tiles and part of a third. Tiles are counted by the
    // file's length, so the part is not a frame.
    WriteFileBytes(gameFile(tiles.name), tiles.files.front().second.left(2 * 32 + 20));
    EXPECT_EQ(pichelperGetEgaTileCount(tiles.name), 2);
    EXPECT_FALSE(pichelperReadEgaTile(tiles.name, 2));

    const fixtures::PictureFixture screen = fixturesOfKind(kVgaScreen).front();
    // The first 100 of 200 rows. A screen is one picture whatever the file's length, so it is
    // still read, with zeros for the lower half.
    WriteFileBytes(gameFile(screen.name), screen.files.front().second.left(320 * 100));
    const std::optional<PictureFrame> half = pichelperReadVgaScreen(screen.name);
    ASSERT_TRUE(half);
    EXPECT_TRUE(std::equal(half->pixels.begin(), half->pixels.begin() + 320 * 100, screen.frames[0].pixels.begin()));
    EXPECT_TRUE(std::all_of(half->pixels.begin() + 320 * 100, half->pixels.end(), [](uint8_t p) { return p == 0; }));

    // A font cut in row 6 of its last glyph, whose rows take two bytes: the
    // first byte of that row is kept, the pixels after it are blank.
    const std::vector<Frame> glyphs{fixtures::GlyphFrame(10, 12, 1), fixtures::GlyphFrame(10, 12, 2)};
    const QByteArray font = fixtures::FontFileBytes(glyphs, {3, 4});
    // A glyph of 12 rows takes 24 bytes. Without the last 11, 13 are left: rows 0 to 5 and the
    // first byte of row 6.
    WriteFileBytes(gameFile("vbfont0.vga"), font.left(font.size() - 11));
    Frame cut = glyphs[1];
    // Row 6 starts at pixel 60 and its first byte holds 8 pixels, so the blank part starts at 68.
    std::fill(cut.pixels.begin() + 6 * 10 + 8, cut.pixels.end(), 0);
    EXPECT_TRUE(SameFrame(pichelperReadGlyph("vbfont0.vga", 1), cut));
    EXPECT_TRUE(SameFrame(pichelperReadGlyph("vbfont0.vga", 0), glyphs[0]));
}

TEST_F(PictureFileTest, AWriteThatWouldReachPastTheEndOfItsFileWritesNothing)
{
    // Frame files, fonts and screens name their frames by header or by kind,
    // not by the file's length: cut short, their last frame lies partly past its end.
    for (const int kind : {kFrameFile, kBitFont, kEgaScreen, kVgaScreen}) {
        const fixtures::PictureFixture fixture = fixturesOfKind(kind).front();
        SCOPED_TRACE(fixture.name.toStdString());
        const QByteArray whole = fixture.files.front().second;
        // The cut must reach into the picture itself. An EGA plane has 8000 bytes in a place of
        // 8192, so the last 192 bytes of the file are zeros and losing 200 takes 8 bytes of the
        // last plane. A VGA screen is cut to one byte less than its 64000 pixels.
        const QByteArray cut = whole.left(kind == kVgaScreen ? 320 * 200 - 1 : whole.size() - 200);
        WriteFileBytes(gameFile(fixture.name), cut);
        const int last = int(fixture.frames.size()) - 1;
        EXPECT_FALSE(WriteImageFrame(ImageFileType(kind), fixture.name, last, frameOf(fixture.frames[size_t(last)]),
                                     fixtures::GlyphWidth(fixture.frames[size_t(last)])));
        // The file must not grow to make room for the frame either.
        EXPECT_EQ(bytesOf(fixture.name), cut);
    }
    // An EGA screen that ends within the zeros behind its last plane is written, and keeps its length.
    const fixtures::PictureFixture screen = fixturesOfKind(kEgaScreen).front();
    const Frame repainted = PatternFrame(320, 200, 5, 16);
    WriteFileBytes(gameFile(screen.name), screen.files.front().second.left(32768 - 192));
    ASSERT_TRUE(pichelperWriteEgaScreen(screen.name, frameOf(repainted)));
    // The four planes end at 3 x 8192 + 8000 = 32576, just where this file ends, so the whole
    // picture fits and no zeros are added behind it.
    EXPECT_EQ(bytesOf(screen.name), fixtures::EgaScreenBytes(repainted).left(32768 - 192));
}
