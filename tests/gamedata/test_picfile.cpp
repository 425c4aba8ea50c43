/*
 * Edits .pic files in the test's game folder through the pichelper functions and compares the
 * bytes on disk with those a fixture builder makes for the expected frames. A test puts a whole
 * file, passes its name to a helper and reads the file back, so the file alone carries an edit
 * from one call to the next. The CODS and size-prefixed layouts share their edit tests through
 * kWritable, while Wizardry VI pictures are read but refuse edits. Where a file's length does not
 * show it to be size-prefixed, wiz.m_bBane decides which of the other two layouts it has.
 */
#include "picturetest.h"

#include "gamedata/banepic.h"
#include "gamedata/picfile.h"
#include "platform/gamefiles.h"

#include <QFile>

using fixtures::Frame;
using fixtures::PatternFrame;

namespace {

// The frames differ in size as well as in pattern: 2 x 1, 3 x 2 and 1 x 1 cells of 8 x 8 pixels. A
// frame in the wrong place therefore also shifts the frames behind it, which the byte comparison
// shows.
const Frame kA = PatternFrame(16, 8, 1, 255);
const Frame kB = PatternFrame(24, 16, 2, 255);
const Frame kC = PatternFrame(8, 8, 3, 255);

// The two variants the program writes, each as a builder of a whole file.
struct WritableVariant {
    const char* name;
    // Takes the frames alone, so that one loop can run both layouts; the transparent index the
    // size-prefixed builder also needs is bound in kWritable.
    std::function<QByteArray(const std::vector<Frame>&)> build;
};

const WritableVariant kWritable[] = {
    {"cods.pic", [](const std::vector<Frame>& frames) { return fixtures::CodsPicBytes(frames); }},
    {"sized.pic",
     [](const std::vector<Frame>& frames) { return fixtures::SizedPicBytes(frames, fixtures::kFixtureTransparent); }},
};

} // namespace

class PicFileTest : public PictureFileTest {
protected:
    // This overload hides the base's put(fixture), so tests that place a whole fixture call
    // PictureFileTest::put by its full name.
    void put(const QString& name, const QByteArray& bytes) { WriteFileBytes(gameFile(name), bytes); }
};

TEST_F(PicFileTest, WritingEveryFrameUnchangedKeepsTheFileByteForByte)
{
    for (const fixtures::PictureFixture& fixture : fixturesOfKind(kPicFile)) {
        if (!fixture.build)
            continue;
        SCOPED_TRACE(fixture.name.toStdString());
        PictureFileTest::put(fixture);
        // Each pass reads the file as the pass before left it, so a slip in rewriting an early
        // frame lasts until the comparison at the end.
        for (int n = 0; n < int(fixture.frames.size()); ++n)
            ASSERT_TRUE(pichelperWritePicFrame(fixture.name, n, *pichelperReadPicFrame(fixture.name, n)));
        EXPECT_EQ(bytesOf(fixture.name), fixture.files.front().second);
    }
}

TEST_F(PicFileTest, InsertDeleteExchangeAndResizeMoveTheFramesAsTheLayoutSays)
{
    // 32 x 24 pixels are 12 cells against the 2 of kA, so writing this over frame 0 has to move
    // both frames behind it.
    const Frame wide = PatternFrame(32, 24, 4, 255);
    const struct {
        const char* what;
        // Success as one bool. An insert returns the number of the new frame, so its entries
        // compare that with the one expected: inserting after 1 must return 2.
        std::function<bool(const QString&)> edit;
        // The frames expected from kA, kB, kC. An insert copies frame n to place n + 1, and an
        // exchange takes frames n and n + 1.
        std::vector<Frame> after;
    } edits[] = {
        {"insert after 1", [](const QString& f) { return pichelperInsertPicFrame(f, 1) == 2; }, {kA, kB, kB, kC}},
        {"insert after the last",
         [](const QString& f) { return pichelperInsertPicFrame(f, 2) == 3; },
         {kA, kB, kC, kC}},
        {"delete 1", [](const QString& f) { return pichelperDeletePicFrame(f, 1); }, {kA, kC}},
        {"delete the last", [](const QString& f) { return pichelperDeletePicFrame(f, 2); }, {kA, kB}},
        {"exchange 0 and 1", [](const QString& f) { return pichelperSwapPicFrames(f, 0); }, {kB, kA, kC}},
        {"grow frame 0", [&](const QString& f) { return pichelperWritePicFrame(f, 0, frameOf(wide)); }, {wide, kB, kC}},
        {"reshape frame 1",
         [](const QString& f) { return pichelperWritePicFrame(f, 1, frameOf(PatternFrame(16, 24, 5, 255))); },
         {kA, PatternFrame(16, 24, 5, 255), kC}},
    };
    for (const WritableVariant& variant : kWritable)
        for (const auto& edit : edits) {
            SCOPED_TRACE(std::string(variant.name) + ": " + edit.what);
            // The file is built anew for each edit; otherwise the edits would add up and no longer
            // match their expected frames.
            put(variant.name, variant.build({kA, kB, kC}));
            ASSERT_TRUE(edit.edit(variant.name));
            EXPECT_EQ(bytesOf(variant.name), variant.build(edit.after));
        }
}

TEST_F(PicFileTest, AnInsertWritesEveryPositionWithAnOffsetPartBelow16)
{
    put("carried.pic", fixtures::SizedPicBytes({kA, kB, kC}, fixtures::kFixtureTransparent, true));
    ASSERT_EQ(pichelperInsertPicFrame("carried.pic", 0), 1);
    // The expected file is built without the last argument used above, so the positions of the
    // frames behind the insert must be rewritten too, not only that of the copy.
    EXPECT_EQ(bytesOf("carried.pic"), fixtures::SizedPicBytes({kA, kA, kB, kC}, fixtures::kFixtureTransparent));
}

TEST_F(PicFileTest, AFrameAllOfTheTransparentIndexStoresItsHeaderAndMaskOnly)
{
    put("sized.pic", fixtures::SizedPicBytes({kA, kC}, fixtures::kFixtureTransparent));
    // 16 x 16 pixels are 256, or 4 cells, and each cell holds nothing but the transparent index.
    const Frame clear{16, 16, std::vector<uint8_t>(256, fixtures::kFixtureTransparent)};
    ASSERT_TRUE(pichelperWritePicFrame("sized.pic", 0, frameOf(clear)));
    const QByteArray file = bytesOf("sized.pic");
    EXPECT_EQ(file, fixtures::SizedPicBytes({clear, kC}, fixtures::kFixtureTransparent));
    // The u32 at the start, 2 bytes, a 4-byte position for each of the 2 frames, then 4 header
    // bytes and 1 mask byte for the clear frame, and the same plus one cell of 64 bytes for kC: 88
    // bytes in all.
    EXPECT_EQ(file.size(), 4 + 2 + 2 * 4 + (4 + 1) + (4 + 1 + 64));
    EXPECT_TRUE(SameFrame(pichelperReadPicFrame("sized.pic", 0), clear));
}

TEST_F(PicFileTest, ALengthOfTheFirstU32Plus4IsSizePrefixedEvenWithWizardryVILoaded)
{
    const QByteArray sized = fixtures::SizedPicBytes({kA, kB}, fixtures::kFixtureTransparent);
    put("mon10.pic", sized);
    wiz.m_bBane = true;
    // Starts as a value the call must replace, so a count that leaves the variant unset fails
    // below.
    PicVariant variant = kMissingPic;
    EXPECT_EQ(pichelperGetPicFrameCount("mon10.pic", &variant), 2);
    EXPECT_EQ(variant, kSizedPic);
    EXPECT_TRUE(SameFrame(pichelperReadPicFrame("mon10.pic", 1), kB));
    // One more byte breaks the match between the length and the first u32, so from here the flag
    // decides: the same bytes are a Wizardry VI picture with it set and a CODS one with it clear.
    put("mon10.pic", sized + "x");
    EXPECT_EQ(pichelperGetPicVariant("mon10.pic"), kBanePic);
    wiz.m_bBane = false;
    EXPECT_EQ(pichelperGetPicVariant("mon10.pic"), kCodsPic);
    EXPECT_EQ(pichelperGetPicVariant("absent.pic"), kMissingPic);
}

TEST_F(PicFileTest, WizardryVIPicturesAndMissingFilesAreNeverWritten)
{
    const fixtures::PictureFixture bane = fixturesOfKind(kPicFile).back();
    ASSERT_TRUE(bane.bane);
    PictureFileTest::put(bane);
    // The picture's own first frame, written to a place that exists, so neither the size nor the
    // number can be the reason for the refusal.
    const PictureFrame frame = frameOf(bane.frames.front());
    for (const QString& file : {bane.name, QStringLiteral("absent.pic")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(pichelperWritePicFrame(file, 0, frame));
        EXPECT_EQ(pichelperInsertPicFrame(file, 0), -1);
        EXPECT_FALSE(pichelperDeletePicFrame(file, 0));
        EXPECT_FALSE(pichelperSwapPicFrames(file, 0));
    }
    EXPECT_EQ(bytesOf(bane.name), bane.files.front().second);
    EXPECT_FALSE(QFileInfo::exists(gameFile("absent.pic")));
    EXPECT_FALSE(pichelperReadPicFrame("absent.pic", 0));
    EXPECT_EQ(pichelperGetPicFrameCount("absent.pic"), 0);
}

TEST_F(PicFileTest, AFailedOrRefusedRewriteLeavesTheFileAsItWas)
{
    // A disk that fails every write: each edit of each variant reports it and the file keeps its bytes.
    SetWriteFaultForTesting([](const QString&) { return true; });
    for (const WritableVariant& variant : kWritable) {
        SCOPED_TRACE(variant.name);
        const QByteArray whole = variant.build({kA, kB, kC});
        // This put runs while the write fault is set and its bytes are expected below, so
        // WriteFileBytes must not pass through the faulted path.
        put(variant.name, whole);
        EXPECT_FALSE(pichelperWritePicFrame(variant.name, 1, frameOf(kC)));
        EXPECT_EQ(pichelperInsertPicFrame(variant.name, 1), -1);
        EXPECT_FALSE(pichelperDeletePicFrame(variant.name, 0));
        EXPECT_FALSE(pichelperSwapPicFrames(variant.name, 0));
        EXPECT_EQ(bytesOf(variant.name), whole);
    }
    // An empty function clears the fault. Left in place, it would hide whether the read-only file
    // below is refused for its permissions, and it would reach into later tests.
    SetWriteFaultForTesting({});

    const QByteArray cods = fixtures::CodsPicBytes({kA, kB, kC});
    put("cods.pic", cods);
    QFile::setPermissions(gameFile("cods.pic"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(pichelperSwapPicFrames("cods.pic", 0));
    EXPECT_EQ(bytesOf("cods.pic"), cods);
}

TEST_F(PicFileTest, TablesThatDoNotFitTheFileRefuseEditsAndReadWhatIsThere)
{
    for (const WritableVariant& variant : kWritable) {
        SCOPED_TRACE(variant.name);
        const QByteArray whole = variant.build({kA, kB});
        // With two frames, 2 is the first number past the end; 40000 is also more than a signed
        // 16-bit number holds.
        for (const int n : {2, -1, 40000}) {
            put(variant.name, whole);
            EXPECT_FALSE(pichelperReadPicFrame(variant.name, n));
            EXPECT_FALSE(pichelperWritePicFrame(variant.name, n, frameOf(kA)));
            EXPECT_EQ(pichelperInsertPicFrame(variant.name, n), -1);
            EXPECT_FALSE(pichelperDeletePicFrame(variant.name, n));
            EXPECT_FALSE(pichelperSwapPicFrames(variant.name, n));
            EXPECT_EQ(bytesOf(variant.name), whole);
        }
        EXPECT_FALSE(pichelperSwapPicFrames(variant.name, 1)) << "no frame after the last";
        EXPECT_FALSE(pichelperWritePicFrame(variant.name, 0, frameOf(PatternFrame(12, 8, 1)))) << "not whole cells";
    }
    // A CODS table whose count runs past the file, and a frame that runs past its end.
    QByteArray cods = fixtures::CodsPicBytes({kA, kB});
    cods[0] = char(0x30);
    // kB is the last frame, so the 10 bytes cut off are its last 10 pixels.
    put("cods.pic", cods.left(cods.size() - 10));
    EXPECT_FALSE(pichelperReadPicFrame("cods.pic", 2));
    const std::optional<PictureFrame> cut = pichelperReadPicFrame("cods.pic", 1);
    ASSERT_TRUE(cut);
    // Of the 384 pixels of kB the first 374 are still in the file, and only these are compared.
    EXPECT_TRUE(std::equal(kB.pixels.begin(), kB.pixels.end() - 10, cut->pixels.begin()));
    // Reading tolerates the cut frame, but writing it is refused, though kB has the size the frame
    // already has.
    EXPECT_FALSE(pichelperWritePicFrame("cods.pic", 1, frameOf(kB)));
}

// Wizardry VI pictures.

TEST_F(PicFileTest, WizardryVIHeadersNameTheirCellsInTheSharedStream)
{
    const fixtures::PictureFixture bane = fixturesOfKind(kPicFile).back();
    const QByteArray& file = bane.files.front().second;
    const std::vector<BaneFrameInfo> frames = pichelperWalkBaneFrames(file);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].startCell, 2);
    EXPECT_EQ(frames[1].width, 2);
    EXPECT_EQ(frames[1].height, 2);
    // Two of the four places in this 2 x 2 frame have a cell, the upper left and the lower right,
    // given in pixels. They are cells 2 and 3 of the stream.
    EXPECT_EQ(pichelperBuildBaneTileList(file, frames[1]), (std::vector<QPoint>{{0, 0}, {8, 8}}));
    // The two-byte form names its cell by its position like every other header.
    EXPECT_EQ(frames[2].startCell, 4);
    EXPECT_EQ(pichelperBuildBaneTileList(file, frames[2]), (std::vector<QPoint>{{0, 0}}));
}

TEST_F(PicFileTest, WizardryVIStartCellsBelowTheFirstBecomeCell0Or28)
{
    std::vector<fixtures::BaneCell> cells;
    // 29 cells make 28 the last valid number, and a seed for each makes a wrongly chosen cell
    // visible.
    for (int seed = 0; seed < 29; ++seed)
        cells.push_back(fixtures::PatternBaneCell(seed));
    // The start cells are the first values: -36 must read as cell 28 and -1 as cell 0, as the
    // frames expected below are built.
    const std::vector<fixtures::BaneHeader> headers{{-36, 1, 1, {}, false}, {-1, 1, 1, {}, false}};
    put("mon09.pic", fixtures::BanePicBytes(headers, cells));
    wiz.m_bBane = true;
    EXPECT_TRUE(SameFrame(pichelperReadPicFrame("mon09.pic", 0), fixtures::BaneFrame({28, 1, 1, {}, false}, cells)));
    EXPECT_TRUE(SameFrame(pichelperReadPicFrame("mon09.pic", 1), fixtures::BaneFrame({0, 1, 1, {}, false}, cells)));
}
