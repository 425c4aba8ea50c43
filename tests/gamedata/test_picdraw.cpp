/*
 * Checks how picture files of several formats become bitmaps and icon lists: frame ranges,
 * scaling, centring, colour ramps, masks and the frame chosen for a monster. Each test writes
 * small made-up files into the game folder, which the fixture sets as the path the helpers read
 * from, and compares pixels with the palette. Edition flags and constants in global state decide
 * which file and which table apply, so tests set them before the call. Several tests use headers
 * that claim more or larger frames than the file holds, to pin down the limits on size and number.
 */
#include "palettetest.h"

#include "gamedata/memorydc.h"
#include "gamedata/picdraw.h"
#include "gamedata/picfile.h"
#include "gamedata/recordlayouts.h"
#include "picturefiles.h"
#include "w8.h"

#include <QDir>
#include <QPainter>

using fixtures::Frame;
using fixtures::PatternFrame;

namespace {

class PicDrawTest : public PaletteTest {
protected:
    PicDrawTest() { wiz.m_strWizPath = gameFolder(); }
    void put(const QString& name, const QByteArray& bytes) { WriteFileBytes(QDir(gameFolder()).filePath(name), bytes); }
    QRgb background = qRgb(1, 2, 3) | 0xFF000000;
};

// Each frame passes its own index to PatternFrame.
std::vector<Frame> Frames(int count, int width, int height)
{
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(PatternFrame(width, height, i, 255));
    return frames;
}

} // namespace

TEST_F(PicDrawTest, AMonsterRecordLeavesOutTheLastFramesOfSomePictures)
{
    put("MON43.PIC", fixtures::CodsPicBytes(Frames(10, 8, 8)));
    put("MON44.PIC", fixtures::CodsPicBytes(Frames(10, 8, 8)));
    // The layout must be set up before picture.offset is used to place the picture number in the
    // record.
    InitializeMonsterLayout();
    std::vector<uint8_t> monster(400, 0);
    monster[size_t(MonsterLayout::picture.offset)] = 43;
    std::vector<QImage> bitmaps;
    // The return value counts the frames of the file, while the list holds those that were kept:
    // picture 43 drops its last one, and its last two with Gold set.
    EXPECT_EQ(pichelperGetMonsterRecordFrames(monster.data(), bitmaps, 1), 10);
    EXPECT_EQ(bitmaps.size(), 9u);
    wiz.m_bGold = true;
    bitmaps.clear();
    pichelperGetMonsterRecordFrames(monster.data(), bitmaps, 1);
    EXPECT_EQ(bitmaps.size(), 8u) << "Gold";
    // Picture 44 keeps its ten frames even though Gold is still set, so the cut depends on the
    // picture number too.
    monster[size_t(MonsterLayout::picture.offset)] = 44;
    bitmaps.clear();
    pichelperGetMonsterRecordFrames(monster.data(), bitmaps, 1);
    EXPECT_EQ(bitmaps.size(), 10u);
    EXPECT_TRUE(pichelperGetMonsterPicFrame(44, 9, 1, background).isNull() == false);
    // Ten frames are numbered 0 to 9, so 10 is the first without a picture.
    EXPECT_TRUE(pichelperGetMonsterPicFrame(44, 10, 1, background).isNull());
    EXPECT_TRUE(pichelperGetMonsterPicFrame(45, 0, 1, background).isNull()) << "no file";
}

TEST_F(PicDrawTest, FramesOfOneFileComeOutOneSizeCentredOnTheBackground)
{
    // One frame is the widest and the other the highest, so the common size is 16 x 24, which
    // neither frame has by itself.
    const std::vector<Frame> frames{PatternFrame(16, 8, 1, 255), PatternFrame(8, 24, 2, 255)};
    put("cods.pic", fixtures::CodsPicBytes(frames));
    put("sized.pic", fixtures::SizedPicBytes(frames, 255));
    for (const int scale : {1, 2, 3}) {
        std::vector<QImage> cods;
        std::vector<QImage> sized;
        ASSERT_EQ(pichelperGetPicFrames("cods.pic", cods, scale, 0, 0, background), 2);
        ASSERT_EQ(pichelperGetPicFrames("sized.pic", sized, scale, 0, 0, background), 2);
        // Wizardry VII files: half size at 1, scale - 1 times above; the others scale times.
        const QSize codsSize = scale == 1 ? QSize(8, 12) : QSize(16, 24) * (scale - 1);
        for (const QImage& bitmap : cods)
            EXPECT_EQ(bitmap.size(), codsSize) << scale;
        for (const QImage& bitmap : sized)
            EXPECT_EQ(bitmap.size(), QSize(16, 24) * scale) << scale;
        // The narrow frame has (16 - 8) / 2 = 4 background columns on its left. The low one has
        // (24 - 8) / 2 = 8 rows above it, 16 at scale 2, so row 15 is still background and row 16
        // is its first.
        if (scale == 2) {
            EXPECT_EQ(cods[1].pixel(0, 0), background) << "left of the narrow frame";
            EXPECT_EQ(cods[1].pixel(4, 0), colour(frames[1].pixels[0]));
            EXPECT_EQ(sized[0].pixel(0, 15), background) << "above the low frame";
            EXPECT_EQ(sized[0].pixel(0, 16), colour(frames[0].pixels[0]));
        }
    }
    std::vector<QImage> range;
    // An end of 0 took the whole file above, while -1 stops one frame earlier. The return value is
    // 2 in both cases.
    EXPECT_EQ(pichelperGetPicFrames("cods.pic", range, 2, 0, -1, background), 2);
    EXPECT_EQ(range.size(), 1u) << "an end of -1 leaves out the last frame";
}

TEST_F(PicDrawTest, ALargePortraitShadesEachPixelAlongItsColourRamp)
{
    // Each pixel becomes a 4 x 4 square. 16 starts a ramp and 15 ends one, so 16 must not borrow
    // from 15 nor 15 from 16. 20 lies inside a ramp, so it takes 19 and 21 in two corners and
    // keeps 20 in the others.
    std::vector<uint8_t> pixels{16, 15, 20};
    QImage bitmap = CreateCompatibleBitmap(12, 4);
    QPainter dc(&bitmap);
    pichelperDrawPortrait(dc, 0, 0, 3, 1, 4, pixels.data());
    // The painter has to finish before the bitmap's pixels are read.
    dc.end();
    // Top left quarter from the entry below, bottom right from the entry above, unless a ramp ends there.
    EXPECT_EQ(bitmap.pixel(0, 0), colour(16)) << "the first of a ramp";
    EXPECT_EQ(bitmap.pixel(3, 3), colour(17));
    EXPECT_EQ(bitmap.pixel(4, 0), colour(14));
    EXPECT_EQ(bitmap.pixel(7, 3), colour(15)) << "the end of a ramp";
    EXPECT_EQ(bitmap.pixel(8, 0), colour(19));
    EXPECT_EQ(bitmap.pixel(11, 3), colour(21));
    EXPECT_EQ(bitmap.pixel(11, 0), colour(20));
}

TEST_F(PicDrawTest, ImageListsFromIconFilesHoldOneCellPerFrameWithItsMargins)
{
    put("vcfont1.vga", fixtures::FrameFileBytes({PatternFrame(6, 5, 1), PatternFrame(6, 5, 2), PatternFrame(6, 5, 3)}));
    // The list starts with a stray image, and the count of 3 below shows that the call replaces
    // the contents and does not add to them.
    std::vector<QImage> list{QImage(1, 1, QImage::Format_RGB32)};
    ASSERT_TRUE(pichelperGetImageListFromFontFile("vcfont1.vga", list, 1, 2, 2));
    ASSERT_EQ(list.size(), 3u);
    // At scale 2 the 6 x 5 frame is 12 x 10; a margin of 1 at the sides and 2 above and below
    // makes the cell 14 x 14.
    EXPECT_EQ(list[0].size(), QSize(14, 14));
    EXPECT_EQ(list[1].pixel(12, 0), 0u) << "the margin is masked";

    std::vector<Frame> tiles{PatternFrame(8, 8, 1, 16), PatternFrame(8, 8, 2, 16)};
    put("wfont4.ega", fixtures::EgaTileBytes(tiles));
    ASSERT_TRUE(pichelperGetImageListFromEgaFile("wfont4.ega", list, 0, 0, 3));
    ASSERT_EQ(list.size(), 2u);
    // At scale 3 column 3 is the first column of source pixel 1. The alpha bits are set here
    // because the palette colour it is compared with is opaque.
    EXPECT_EQ(list[1].pixel(3, 0) | 0xFF000000, colour(tiles[1].pixels[1]));
    // A missing file returns false and also empties the list, so icons of an earlier call do not
    // remain.
    EXPECT_FALSE(pichelperGetImageListFromEgaFile("absent.ega", list, 0, 0, 1));
    EXPECT_TRUE(list.empty());
}

// A Wizardry VII picture of count frames of the size, every table entry naming
// the same pixels: a file of a few hundred bytes that claims frames of any size.
QByteArray CodsPicOfOneStore(int count, int cellsAcross, int cellsDown, int stored)
{
    QByteArray file = fixtures::U16(quint16(count));
    // Sizes are one byte each, in cells of 8 pixels. The offset is the end of the table, 2 + 6 *
    // count, and is the same for each entry.
    for (int n = 0; n < count; ++n)
        file += char(cellsAcross) + QByteArray(1, char(cellsDown)) + fixtures::U32(quint32(2 + 6 * count));
    return file + QByteArray(stored, char(7));
}

TEST_F(PicDrawTest, NoFrameLargerThanTheGamesLargestScreenIsDecoded)
{
    // The size is 2 + 6 * 64 + 8 = 394 bytes, while each frame claims 255 * 8 = 2040 pixels both
    // ways.
    put("MON14.PIC", CodsPicOfOneStore(64, 255, 255, 8)); // 394 bytes
    std::vector<QImage> bitmaps;
    EXPECT_EQ(pichelperGetMonsterPicFrames(14, bitmaps, 2, 0, 0, background), 0) << "the drawing ends at frame 0";
    EXPECT_TRUE(bitmaps.empty());
    EXPECT_FALSE(pichelperReadPicFrame("MON14.PIC", 0));

    const struct {
        int across, down;
        bool read;
    } sizes[] = {{80, 60, true}, {81, 60, false}, {80, 61, false}};
    for (const auto& size : sizes) {
        // The file holds the full number of pixels for its size, so a refusal comes from the limit
        // and not from a short file.
        put("MON15.PIC", CodsPicOfOneStore(1, size.across, size.down, 8 * size.across * 8 * size.down));
        EXPECT_EQ(pichelperReadPicFrame("MON15.PIC", 0).has_value(), size.read) << size.across << " x " << size.down;
        const PictureFrame frame{8 * size.across, 8 * size.down,
                                 std::vector<uint8_t>(size_t(64) * size.across * size.down, 1)};
        // On the first pass MON16.PIC does not exist yet; on the later passes the frame itself is
        // over the limit.
        EXPECT_EQ(pichelperWritePicFrame("MON16.PIC", 0, frame), false) << "no such file";
        // The file is written anew with a single 8 x 8 frame, so the write that follows has to
        // replace it with a larger one.
        put("MON16.PIC", CodsPicOfOneStore(1, 1, 1, 64));
        EXPECT_EQ(pichelperWritePicFrame("MON16.PIC", 0, frame), size.read) << "nor written";
    }
}

TEST_F(PicDrawTest, ADrawingOfThousandsOfFramesStopsAtWhatNoPictureOfTheGamesExceeds)
{
    // One frame of the largest size, its 600 mask bytes all clear, then 199 of one
    // cell with an empty mask: each small frame is drawn at the size of the largest.
    const int count = 200;
    QByteArray table = fixtures::U16(count);
    QByteArray frames;
    // Positions count from the start of the body: the first frame follows the count and 200 table
    // entries of 4 bytes, at 802.
    const int first = 2 + 4 * count;
    for (int n = 0; n < count; ++n) {
        const int at = first + int(frames.size());
        // A position is stored as a remainder and a count of 16-byte steps: 802 becomes 2 and 50,
        // since 50 * 16 + 2 = 802.
        table += fixtures::U16(quint16(at % 16)) + fixtures::U16(quint16(at / 16));
        // The length word counts itself and the two size bytes: 2 + 2 + 600 = 604, and 2 + 2 + 1 =
        // 5. The mask has one bit per cell, so 80 * 60 cells need 600 bytes.
        frames += n == 0 ? fixtures::U16(604) + char(80) + char(60) + QByteArray(600, 0)
                         : fixtures::U16(5) + char(1) + char(1) + QByteArray(1, 0);
    }
    const QByteArray body = table + frames;
    // The file starts with the size of the body as a 32-bit number, which the positions in the
    // table leave out.
    put("video10.pic", fixtures::U32(quint32(body.size())) + body);
    std::vector<QImage> bitmaps;
    // The return value is still the file's count of 200, although the drawing stops after 64
    // bitmaps.
    EXPECT_EQ(pichelperGetPicFrames("video10.pic", bitmaps, 1, 0, 0, background), count);
    EXPECT_EQ(bitmaps.size(), 64u) << "64 screens of the largest size";
    EXPECT_EQ(bitmaps.back().size(), QSize(640, 480));
}

TEST_F(PicDrawTest, AnIconListHoldsOnlyTheFramesItsFileHolds)
{
    // 255 frames of 255 x 255 in a file that ends 40 bytes into the first.
    put("vcfont1.vga", QByteArray(16, char(0xFF)) + QByteArray(256 + 40, 0));
    std::vector<QImage> list;
    pichelperGetImageListFromFontFile("vcfont1.vga", list, 1, 1, 2);
    EXPECT_EQ(list.size(), 1u);

    QByteArray three = fixtures::FrameFileBytes({PatternFrame(6, 5, 1), PatternFrame(6, 5, 2), PatternFrame(6, 5, 3)});
    three[5] = char(200); // the header counts 200 frames
    // A frame is 6 * 5 = 30 bytes, so cutting 10 leaves part of the third one. It still gets its
    // icon, and the 197 others that the header claims get none.
    put("vcfont1.vga", three.chopped(10));
    pichelperGetImageListFromFontFile("vcfont1.vga", list, 1, 1, 1);
    EXPECT_EQ(list.size(), 3u) << "the last one cut short";
    // With 29 bytes per frame and 30 needed, the file is refused and the list from the previous
    // call is emptied.
    three[10] = 29; // a frame size smaller than a frame: the frames would overlap
    put("vcfont1.vga", three);
    pichelperGetImageListFromFontFile("vcfont1.vga", list, 1, 1, 1);
    EXPECT_TRUE(list.empty());
}

TEST_F(PicDrawTest, StateIconsComeFromTheStateFontAndStates12And13RecolourState8)
{
    SetEditionConstants(ConstantSet::W7);
    std::vector<Frame> states;
    for (int i = 0; i < 15; ++i)
        states.push_back(PatternFrame(9, 9, i, 200));
    // 64 and 71 are colours that the recoloured states move: state 12 lowers them by 42 to 22 and
    // 29, and state 13 raises 64 by 18 to 82. Other colours, such as pixel 2, stay as they are in
    // state 8.
    states[8].pixels[0] = 64;
    states[8].pixels[1] = 71;
    put("vcfont2.vga", fixtures::FrameFileBytes(states));
    std::vector<QImage> list;
    ASSERT_TRUE(pichelperGetCharStateImageList(list, 16));
    ASSERT_EQ(list.size(), 15u);
    // A 9-pixel frame centred in a 16-pixel cell.
    EXPECT_EQ(list[3].pixel(3, 3), colour(states[3].pixels[0]));
    EXPECT_EQ(list[3].pixel(2, 2), 0u) << "the window colour is masked";
    EXPECT_EQ(list[12].pixel(3, 3), colour(22));
    EXPECT_EQ(list[12].pixel(4, 3), colour(29));
    EXPECT_EQ(list[13].pixel(3, 3), colour(82));
    EXPECT_EQ(list[13].pixel(5, 3), colour(states[8].pixels[2]));
}

TEST_F(PicDrawTest, WizardryVIStateIconsMixTheGamesTilesWithPicturesOfTheProgram)
{
    // The constants and the flag are separate global state, and this test sets both for the
    // edition.
    SetEditionConstants(ConstantSet::Bane);
    wiz.m_bBane = true;
    std::vector<Frame> tiles;
    for (int i = 0; i < 47; ++i)
        tiles.push_back(PatternFrame(8, 8, i, 16));
    put("wfont1.ega", fixtures::EgaTileBytes(tiles));
    std::vector<QImage> list;
    ASSERT_TRUE(pichelperGetCharStateImageList(list, 8));
    ASSERT_EQ(list.size(), 15u);
    // States do not map to tiles one to one: state 0 is tile 38 and state 8 is tile 44. At size 8
    // a tile fills its cell, so there is no margin to add.
    EXPECT_EQ(list[0].pixel(1, 0), colour(tiles[38].pixels[1]));
    EXPECT_EQ(list[8].pixel(1, 0), colour(tiles[44].pixels[1]));
    // Picture A, row 1: 8 8 4 4 4 8 8 8.
    EXPECT_EQ(list[3].pixel(2, 1), colour(4));
    EXPECT_EQ(list[3].pixel(0, 1), colour(8));
}

TEST_F(PicDrawTest, TheFrameShownForAMonsterPictureFollowsTheEditionsTable)
{
    // A fixed seed makes the random frames the same in each run. The loops then check the range of
    // twenty draws, not a single lucky one.
    seam.seedRandom(7);
    wiz.m_bBane = true;
    // No picture file has been written at this point, so the fixed frame 20 comes from the
    // edition's table alone.
    EXPECT_EQ(pichelperGetRandomMonsterFrame(0), 20);
    EXPECT_EQ(pichelperGetRandomMonsterFrame(57), 0);
    for (int i = 0; i < 20; ++i) {
        const int frame = pichelperGetRandomMonsterFrame(53);
        EXPECT_GE(frame, 10);
        EXPECT_LT(frame, 16);
    }
    wiz.m_bBane = false;
    // The other table has fixed frames, choices and ranges: picture 4 gives 2, picture 15 gives 0
    // or 6, and picture 81 gives 3 to 6.
    EXPECT_EQ(pichelperGetRandomMonsterFrame(4), 2);
    for (int i = 0; i < 20; ++i) {
        const int frame = pichelperGetRandomMonsterFrame(15);
        EXPECT_TRUE(frame == 0 || frame == 6);
        const int ranged = pichelperGetRandomMonsterFrame(81);
        EXPECT_GE(ranged, 3);
        EXPECT_LT(ranged, 7);
    }
    // For picture 20 the choice is limited by the frame count of its file, here 3; without a file,
    // as for picture 21, the result is frame 0.
    put("MON20.PIC", fixtures::CodsPicBytes(Frames(3, 8, 8)));
    for (int i = 0; i < 20; ++i)
        EXPECT_LT(pichelperGetRandomMonsterFrame(20), 3) << "any frame of the file";
    EXPECT_EQ(pichelperGetRandomMonsterFrame(21), 0) << "no file";
}
