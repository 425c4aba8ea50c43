/*
 * Drives the picture editor with mouse, keys and buttons on fixture picture files, then compares
 * the files on disk with bytes built independently. A test puts a file in place and calls run,
 * which opens the editor modally and hands control to the test's script. The helper methods reach
 * the open editor through a shared pointer that is set only while the script runs. Answers to
 * message boxes have to be queued before the action that shows them.
 */
#include "editors67/dlgeditimage.h"
#include "editors67/palettectrl.h"
#include "editors67/pixelcanvas.h"
#include "gamedata/picfile.h"
#include "picturetest.h"
#include "platform/gamefiles.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "ui/dialogfunctions.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>
#include <deque>
#include <set>

using fixtures::Frame;
using fixtures::PictureFixture;

namespace {

const QString kSaved = "Frame/image was successfuly saved!";
const QString kLeave = "You have made changes to current frame/image. Do you want to save changes into the file?";

// The Picture Editor run modally on the picture files of the fixtures, driven
// by control id and by the mouse as a user would.
class EditImageTest : public PictureFileTest {
protected:
    EditImageTest()
    {
        // Red equals the index, so no two of the 256 entries share a colour and a wrong index
        // cannot pass for the right one.
        for (int i = 0; i < 256; ++i)
            wiz.m_palette[size_t(i)] = qRgb(i, 255 - i, (i * 7) % 256);
        wiz.m_nPaletteCount = 256;
        wiz.m_strRegKey = "SOFTWARE\\*Vellumark* (default)\\";
    }

    // Runs the editor on the fixture's file at a frame; the script works the open dialog.
    bool run(const PictureFixture& fixture, int frame, const std::function<void(CDlgEditImage&)>& script, int zoom = 2)
    {
        CDlgEditImage editor;
        editor.setImageFile(ImageFileType(fixture.kind), frame, fixture.name);
        // A font shows no palette to pick from, so the blank and ink values are set before the
        // editor opens.
        if (fixture.kind == kBitFont)
            editor.setDrawColors(0, kFontInk);
        editor.m_nZoom = zoom;
        // The handler has to be registered before DoModal, which does not return until the dialog
        // is done. It may capture the local editor by reference because it runs inside that call.
        seam.answerModal(IDD_EDIT_IMAGE, [&](QDialog& shown) {
            shown.show();
            // The helpers below use this pointer, so they work only inside the script. It is
            // cleared afterwards because the editor ends with this function.
            dialog = &editor;
            script(editor);
            dialog = nullptr;
            return shown.result();
        });
        editor.DoModal();
        // An answer left over means that a message the test expected did not appear.
        EXPECT_TRUE(seam.allAnswered());
        return editor.fileChanged();
    }

    CPixelCanvas* canvas() const { return dialog->item<CPixelCanvas>(IDC_IMAGE_CANVAS); }
    QListWidget* frames() const { return dialog->item<QListWidget>(IDC_IMAGE_FRAMES); }
    // Turns a pixel of the picture into the middle of its cell on the canvas, counted from inside
    // the border. At zoom 2, column 3 becomes 3 * 2 + 1 = 7. The middle keeps a click clear of the
    // neighbouring cells.
    QPoint at(int column, int row) const
    {
        const int zoom = canvas()->zoom();
        return canvas()->contentsRect().topLeft() + QPoint(column * zoom + zoom / 2, row * zoom + zoom / 2);
    }
    void click(int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(canvas(), button, {}, at(column, row));
    }
    // Both points are columns and rows, not widget positions. Only one move event is sent,
    // straight to the end, so the canvas has to fill in the pixels between the two points itself.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(canvas(), Qt::LeftButton, {}, at(from.x(), from.y()));
        QTest::mouseMove(canvas(), at(to.x(), to.y()));
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(to.x(), to.y()));
    }
    // A colour picked as the user picks it: a click on its cell of the palette.
    void pickColor(int index, Qt::MouseButton button)
    {
        auto* palette = dialog->item<CPaletteCtrl>(IDC_IMAGE_PALETTE);
        const QSize cell = palette->cellSize();
        // Cells are numbered row by row: the remainder gives the column and the quotient the row.
        // With 16 columns, index 18 would be column 2 of row 1. Half a cell is added to hit the
        // middle.
        const QPoint centre(cell.width() * (index % palette->columns()) + cell.width() / 2,
                            cell.height() * (index / palette->columns()) + cell.height() / 2);
        QTest::mouseClick(palette, button, {}, palette->contentsRect().topLeft() + centre);
    }
    void press(int id) { dialog->item<QAbstractButton>(id)->click(); }
    bool enabled(int id) const { return IsDlgItemEnabled(dialog, id); }
    // The pixels the canvas edits.
    std::vector<uint8_t> shown(const Frame& like) const
    {
        // Collected row by row, the order in which a frame keeps its pixels, so the two can be
        // compared directly.
        std::vector<uint8_t> pixels;
        for (int row = 0; row < like.height; ++row)
            for (int column = 0; column < like.width; ++column)
                pixels.push_back(uint8_t(canvas()->pixelAt(column, row)));
        return pixels;
    }
    // Selecting a row may bring up the question about unsaved changes, so its answer has to be
    // queued first when the frame was edited.
    void chooseFrame(int n) { frames()->setCurrentRow(n); }

    // The file as it holds these frames; fonts keep the widths of their table.
    static QByteArray fileOf(const PictureFixture& fixture, const std::vector<Frame>& frames)
    {
        if (fixture.kind != kBitFont)
            return fixture.build(frames);
        std::vector<uint8_t> widths;
        // The widths come from the fixture's own glyphs and not from the frames passed in:
        // painting a glyph does not alter its entry in the width table, even when the ink now
        // reaches further.
        for (const Frame& glyph : fixture.frames)
            widths.push_back(fixtures::GlyphWidth(glyph));
        return fixtures::FontFileBytes(frames, widths);
    }

    CDlgEditImage* dialog = nullptr;
};

// The 4-connected area of a pixel's value.
std::set<int> AreaOf(const Frame& frame, int column, int row)
{
    // A breadth-first fill from the starting pixel, used to predict the editor's fill without
    // calling it. Pixels are numbered row * width + column.
    const auto value = frame.pixels[size_t(row * frame.width + column)];
    std::set<int> area{row * frame.width + column};
    std::deque<int> next{row * frame.width + column};
    while (!next.empty()) {
        const int at = next.front();
        next.pop_front();
        const int x = at % frame.width, y = at / frame.width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            const int n = ny * frame.width + nx;
            // The column is checked on its own because a number past the edge would still name a
            // pixel. With width 4, the right neighbour of column 3 in row 0 would be number 4,
            // which is column 0 of row 1. The range checks come before the pixel is read, and
            // insert comes last, so a pixel enters the queue once.
            if (nx >= 0 && ny >= 0 && nx < frame.width && ny < frame.height && frame.pixels[size_t(n)] == value &&
                area.insert(n).second)
                next.push_back(n);
        }
    }
    return area;
}

TEST_F(EditImageTest, APixelALineAndAFillOnAFrameOfEachKindAreSavedAsPaintedAndUndoWalksBack)
{
    for (const PictureFixture& fixture : fixtures::PictureFixtures()) {
        // Without a builder there is no way to work out the expected file, so such a fixture is
        // passed over.
        if (!fixture.build)
            continue;
        SCOPED_TRACE(fixture.name.toStdString());
        put(fixture);
        const int n = int(fixture.frames.size()) - 1;
        const Frame& original = fixture.frames[size_t(n)];
        const bool font = fixture.kind == kBitFont;
        // Colours the kind can hold: EGA pictures 0-15, fonts ink and blank.
        const int ink = font ? kFontInk : 5;
        const int fillColour = font ? 0 : 12;

        // What the user paints, worked out on a copy: a pixel, a row, and a fill
        // of the area of the bottom-right pixel.
        Frame expected = original;
        const int row = original.height / 2;
        // The steps on the copy follow the order of the user's actions below. The order matters
        // because the fill area depends on what was painted before it: if the inked row touches
        // the corner pixel, it is filled as well.
        expected.pixels[1] = uint8_t(ink);
        std::fill_n(expected.pixels.begin() + row * original.width, original.width, uint8_t(ink));
        const QPoint seed(original.width - 1, original.height - 1);
        expected.pixels.back() = uint8_t(ink); // so that the fill has something to fill
        for (const int pixel : AreaOf(expected, seed.x(), seed.y()))
            expected.pixels[size_t(pixel)] = uint8_t(fillColour);

        EXPECT_TRUE(run(
            fixture, n,
            [&](CDlgEditImage&) {
                // Left and right buttons carry separate colours, so the ink and the fill colour
                // can both be chosen up front. Fonts already have theirs from run.
                if (!font) {
                    pickColor(ink, Qt::LeftButton);
                    pickColor(fillColour, Qt::RightButton);
                }
                click(1, 0);
                drag({0, row}, {original.width - 1, row});
                click(seed.x(), seed.y());
                press(IDC_IMAGE_FILL);
                // The right button makes the fill use the second colour. The corner pixel was just
                // inked, so filling with the ink colour would change nothing.
                click(seed.x(), seed.y(), Qt::RightButton);
                ASSERT_EQ(shown(original), expected.pixels);
                EXPECT_TRUE(enabled(IDOK));

                // Four steps for four actions: the pixel, the line, the corner pixel and the fill.
                // The whole drag has to count as one step, or four undos would not reach the
                // original.
                for (int step = 0; step < 4; ++step)
                    press(IDC_IMAGE_UNDO);
                EXPECT_EQ(shown(original), original.pixels);
                EXPECT_FALSE(enabled(IDC_IMAGE_UNDO));
                EXPECT_FALSE(enabled(IDOK)) << "back as the file holds it";
                // Redo brings the painting back, so what is saved below has also passed through
                // the history once.
                for (int step = 0; step < 4; ++step)
                    press(IDC_IMAGE_REDO);
                seam.answerMessage(IDOK);
                press(IDOK);
                EXPECT_EQ(seam.messages().back(), kSaved);
                EXPECT_FALSE(enabled(IDOK));
                EXPECT_FALSE(enabled(IDC_IMAGE_UNDO)) << "a saved frame starts a history of its own";
                press(IDCANCEL);
            },
            original.width > 100 ? 1 : 2));

        // Read back through the program's own reader first. The byte comparison below does not
        // depend on that reader, so an error shared by reading and writing would still be seen.
        EXPECT_TRUE(SameFrame(ReadImageFrame(ImageFileType(fixture.kind), fixture.name, n), expected));
        std::vector<Frame> frames = fixture.frames;
        frames[size_t(n)] = expected;
        EXPECT_EQ(bytesOf(fixture.name), fileOf(fixture, frames)) << "every other byte as it was";
    }
}

TEST_F(EditImageTest, LeavingAChangedFrameAsksAndCancelKeepsItWithItsChangesAndHistory)
{
    const PictureFixture fixture = fixturesOfKind(kFrameFile).front();
    put(fixture);
    const QByteArray file = bytesOf(fixture.name);
    run(fixture, 0, [&](CDlgEditImage& editor) {
        EXPECT_EQ(editor.GetDlgItemText(IDC_IMAGE_INDEX), "0 / 3");
        // The picked colour outlives the change of frame: the later click at 3, 3 in frame 1
        // paints with it too.
        pickColor(7, Qt::LeftButton);
        click(2, 2);
        // Cancel has to put the selection in the list back as well, since the list has already
        // moved to the new row when the question comes.
        seam.answerMessage(IDCANCEL);
        chooseFrame(1);
        EXPECT_EQ(frames()->currentRow(), 0);
        EXPECT_EQ(canvas()->pixelAt(2, 2), 7);
        EXPECT_TRUE(enabled(IDC_IMAGE_UNDO));

        // No drops the edit of frame 0 and lets the move go ahead. Frame 1 then starts with an
        // empty history.
        seam.answerMessage(IDNO);
        chooseFrame(1);
        EXPECT_EQ(editor.currentFrame(), 1);
        EXPECT_EQ(editor.GetDlgItemText(IDC_IMAGE_INDEX), "1 / 3");
        EXPECT_FALSE(enabled(IDC_IMAGE_UNDO));
        click(3, 3);
        // Closing asks the same question. Yes saves, which brings up the success message, so two
        // answers are needed.
        seam.answerMessage(IDYES).answerMessage(IDOK); // saved on leaving
        press(IDCANCEL);
    });
    EXPECT_EQ(seam.messages(), (QStringList{kLeave, kLeave, kLeave, kSaved}));
    std::vector<Frame> frames = fixture.frames;
    // The pixel at column 3, row 3, is number 3 * width + 3.
    frames[1].pixels[size_t(3 * frames[1].width + 3)] = 7;
    EXPECT_EQ(bytesOf(fixture.name), fixture.build(frames)) << "frame 0 reverted, frame 1 saved";
}

TEST_F(EditImageTest, APicFileTakesNewFramesLosesFramesButTheLastAndChangesAFramesSize)
{
    const PictureFixture fixture = fixturesOfKind(kPicFile).at(1); // Wizardry VII
    ASSERT_EQ(fixture.name, "video02.pic");
    put(fixture);
    EXPECT_TRUE(run(fixture, 0, [&](CDlgEditImage& editor) {
        // 16 x 8 grows to 24 x 8: the old pixels in columns 4-19, the rest transparent.
        dialog->item<UpDownControl>(IDC_IMAGE_SPIN_WIDTH)->pressUp();
        EXPECT_EQ(editor.GetDlgItemText(IDC_IMAGE_WIDTH), "24");
        // The 8 new columns are shared between both sides, 4 on the left and 4 on the right.
        // Canvas column 4 therefore shows old column 0, and column 19 shows old column 15.
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 24; ++column)
                EXPECT_EQ(canvas()->pixelAt(column, row), column >= 4 && column < 20
                                                              ? fixture.frames[0].pixels[size_t(row * 16 + column - 4)]
                                                              : fixtures::kFixtureTransparent);
        EXPECT_TRUE(enabled(IDOK));
        // The wider frame is saved before the insert, and the copy then has a width of 24 as well.
        seam.answerMessage(IDOK);
        press(IDOK);

        press(IDC_IMAGE_INSERT); // a copy of frame 0 after it
        EXPECT_EQ(frames()->count(), 4);
        EXPECT_EQ(editor.currentFrame(), 1);
        EXPECT_EQ(editor.GetDlgItemText(IDC_IMAGE_WIDTH), "24");

        // After the insert the file holds the wide frame twice, then the old frames 1 and 2. Row 3
        // is old frame 2, and deleting it leaves the three frames expected below.
        chooseFrame(3);
        seam.answerMessage(IDYES);
        press(IDC_IMAGE_DELETE);
        EXPECT_EQ(editor.currentFrame(), 2) << "the new last frame";
        EXPECT_FALSE(enabled(IDC_IMAGE_DOWN));
        press(IDCANCEL);
    }));
    Frame wide{24, 8, std::vector<uint8_t>(24 * 8, fixtures::kFixtureTransparent)};
    // Builds the expected frame: the 16 pixels of each old row go to column 4 of a row of 24 that
    // is otherwise transparent.
    for (int row = 0; row < 8; ++row)
        std::copy_n(fixture.frames[0].pixels.begin() + row * 16, 16, wide.pixels.begin() + row * 24 + 4);
    EXPECT_EQ(bytesOf(fixture.name), fixtures::CodsPicBytes({wide, wide, fixture.frames[1]}));

    // One frame left: it stays.
    put({1, "one.pic", {{"one.pic", fixtures::CodsPicBytes({wide})}}, {wide}, false, fixture.build});
    // The result is false because nothing was written. A single OK is queued: the refusal comes
    // without the question that precedes other deletions.
    EXPECT_FALSE(run({1, "one.pic", {}, {wide}, false, fixture.build}, 0, [&](CDlgEditImage&) {
        seam.answerMessage(IDOK);
        press(IDC_IMAGE_DELETE);
        press(IDCANCEL);
    }));
    EXPECT_EQ(seam.messages().back(), "Unwilling to delete the last frame!");
    EXPECT_EQ(bytesOf("one.pic"), fixtures::CodsPicBytes({wide}));
}

TEST_F(EditImageTest, FontModeHasNoPalettePaintsInkAndBlankAndSavesAGlyphWidthOfItsOwn)
{
    const PictureFixture fixture = fixturesOfKind(kBitFont).front();
    put(fixture);
    const Frame& glyph = fixture.frames[2];
    const uint8_t width = fixtures::GlyphWidth(glyph);
    run(fixture, 2, [&](CDlgEditImage& editor) {
        EXPECT_FALSE(dialog->GetDlgItem(IDC_IMAGE_PALETTE)->isVisible());
        EXPECT_TRUE(dialog->GetDlgItem(IDC_IMAGE_GLYPH_WIDTH)->isVisible());
        EXPECT_EQ(editor.GetDlgItemText(IDC_IMAGE_GLYPH_WIDTH), QString::number(width));
        // In font mode the left button paints ink and the right button blank, without a colour
        // being picked.
        click(0, 0);
        EXPECT_EQ(canvas()->pixelAt(0, 0), kFontInk);
        click(0, 0, Qt::RightButton);
        EXPECT_EQ(canvas()->pixelAt(0, 0), 0);
        // Two clicks, two undos. The glyph has to be unchanged again, so that the width alone can
        // enable saving below.
        press(IDC_IMAGE_UNDO);
        press(IDC_IMAGE_UNDO);
        EXPECT_FALSE(enabled(IDOK));
        dialog->item<UpDownControl>(IDC_IMAGE_SPIN_GLYPH_WIDTH)->pressUp();
        EXPECT_TRUE(enabled(IDOK)) << "the width alone is a change";
        seam.answerMessage(IDOK);
        press(IDOK);
        press(IDCANCEL);
    });
    // The width of glyph 2 is at byte 17 + 2 * 2 = 21, as the entries are two bytes apart. The raw
    // byte and the program's reader are both checked.
    EXPECT_EQ(uint8_t(bytesOf(fixture.name)[17 + 2 * 2]), width + 1);
    EXPECT_EQ(pichelperReadGlyphWidths(fixture.name)->at(2), width + 1);
}

TEST_F(EditImageTest, AScreenHasOneFrameThatNeitherMovesUpNorDown)
{
    put(fixturesOfKind(kVgaScreen).front());
    run(fixturesOfKind(kVgaScreen).front(), 0, [&](CDlgEditImage& editor) {
        EXPECT_EQ(editor.GetDlgItemText(IDC_IMAGE_INDEX), "0 / 1");
        // The only frame is the first and the last at once, so both directions have to be closed.
        EXPECT_FALSE(enabled(IDC_IMAGE_UP));
        EXPECT_FALSE(enabled(IDC_IMAGE_DOWN));
        EXPECT_FALSE(dialog->GetDlgItem(IDC_IMAGE_INSERT)->isVisible());
        press(IDCANCEL);
    });
}

TEST_F(EditImageTest, FramesMoveUpAndDownByExchangingThemInTheFile)
{
    const PictureFixture fixture = fixturesOfKind(kEgaTiles).front();
    put(fixture);
    run(fixture, 1, [&](CDlgEditImage& editor) {
        // With frames A B C and B selected, down gives A C B, up gives A B C again and up once
        // more gives B A C. The selection follows the moved frame through rows 2, 1 and 0. The
        // moves need no save and show no message.
        press(IDC_IMAGE_DOWN);
        EXPECT_EQ(editor.currentFrame(), 2);
        press(IDC_IMAGE_UP);
        press(IDC_IMAGE_UP);
        EXPECT_EQ(editor.currentFrame(), 0);
        EXPECT_FALSE(enabled(IDC_IMAGE_UP));
        press(IDCANCEL);
    });
    // Down and up again, then up once more: the first two frames exchanged.
    std::vector<Frame> frames = fixture.frames;
    std::swap(frames[0], frames[1]);
    EXPECT_EQ(bytesOf(fixture.name), fixture.build(frames));
}

TEST_F(EditImageTest, WizardryVIPicturesAndAFailingDiskLeaveTheFileAsItWasWithTheirMessage)
{
    const PictureFixture bane = fixturesOfKind(kPicFile).back();
    ASSERT_TRUE(bane.bane);
    put(bane);
    const QByteArray before = bytesOf(bane.name);
    EXPECT_FALSE(run(bane, 0, [&](CDlgEditImage&) {
        // Five answers in order: the refused save, the refused insert, yes to the deletion, the
        // refused deletion and the refused move. The deletion asks before it is refused, so it
        // takes two.
        seam.answerMessage(IDOK).answerMessage(IDOK).answerMessage(IDYES).answerMessage(IDOK).answerMessage(IDOK);
        click(0, 0);
        press(IDOK);
        // Takes the painted pixel back, since an unsaved change would bring up a question for
        // which no answer is queued.
        press(IDC_IMAGE_UNDO);
        press(IDC_IMAGE_INSERT);
        press(IDC_IMAGE_DELETE);
        press(IDC_IMAGE_DOWN);
        press(IDCANCEL);
    }));
    const QString bad = "Modification of Bane picture files not supported!";
    EXPECT_EQ(seam.messages(), (QStringList{bad, bad,
                                            "Are you really sure you want to delete current frame? Deletion "
                                            "operation is irreversible and cannot be undone.",
                                            bad, bad}));
    EXPECT_EQ(bytesOf(bane.name), before);

    const PictureFixture cods = fixturesOfKind(kPicFile).at(1);
    put(cods);
    // Makes each write fail, whatever the path, while reading still works and the editor can open
    // the file.
    SetWriteFaultForTesting([](const QString&) { return true; });
    run(cods, 0, [&](CDlgEditImage&) {
        seam.answerMessage(IDOK).answerMessage(IDOK);
        click(0, 0);
        press(IDOK);
        press(IDC_IMAGE_UNDO);
        press(IDC_IMAGE_INSERT);
        press(IDCANCEL);
    });
    // The fault is not tied to this test's objects, so it is removed by hand; otherwise later
    // writes would fail too.
    SetWriteFaultForTesting({});
    // Messages from both runs are kept in one list, so the five of the first run are skipped.
    EXPECT_EQ(seam.messages().mid(5),
              (QStringList{"Failed to save frame/image!", "Error occured during insertion of new frame.\nFile "
                                                          "'video02.pic' was left as it was."}));
    EXPECT_EQ(bytesOf(cods.name), cods.files.front().second);
}

TEST_F(EditImageTest, AFileThatClaimsMoreThanTheEditorCanHoldIsRefusedAndNothingIsWritten)
{
    // 255 frames of 368 x 368 pixels whose entries all name the one frame the file holds.
    QByteArray claims(2 + 6 * 255, '\0');
    // The first byte is the number of frames, and six bytes for each frame follow the two at the
    // start. A 46 stands for 46 * 8 = 368 pixels. The offset is stored low byte first: the table
    // ends at 2 + 6 * 255 = 1532, or 0x5FC, which gives 0xFC and 0x05. The file has 136956 bytes
    // but claims over 34 million pixels.
    claims[0] = char(255);
    for (int n = 0; n < 255; ++n) {
        claims[2 + 6 * n] = claims[3 + 6 * n] = char(46);
        claims[4 + 6 * n] = char(claims.size() & 0xFF);
        claims[5 + 6 * n] = char(claims.size() >> 8);
    }
    claims += QByteArray(368 * 368, '\x21');
    WriteFileBytes(gameFile("big.pic"), claims);
    seam.answerMessage(IDOK);
    // One answer is queued, for the refusal on opening. After it the editor holds no frame, so
    // painting, saving and closing have to pass without another message.
    run({1, "big.pic", {}, {}, false, {}}, 0, [&](CDlgEditImage&) {
        EXPECT_EQ(frames()->count(), 0);
        click(0, 0);
        press(IDOK);
        press(IDCANCEL);
    });
    EXPECT_EQ(seam.messages(),
              QStringList{"big.pic holds larger frames than the editor can show; nothing of it is shown or written."});
    EXPECT_EQ(bytesOf("big.pic"), claims);
}

TEST_F(EditImageTest, TheEditorsKeysUndoRedoAndPasteWhereverTheFocusIs)
{
    const PictureFixture fixture = fixturesOfKind(kFrameFile).front();
    put(fixture);
    run(fixture, 0, [&](CDlgEditImage& editor) {
        pickColor(7, Qt::LeftButton);
        click(1, 1);
        QWidget* scale = editor.GetDlgItem(IDC_IMAGE_SCALE);
        scale->setFocus();
        QTest::keyClick(scale, Qt::Key_Z, Qt::ControlModifier);
        // Pixel 13 is column 1 of row 1 in a frame 12 pixels wide, the one that was clicked.
        EXPECT_EQ(canvas()->pixelAt(1, 1), fixture.frames[0].pixels[13]);
        QTest::keyClick(scale, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(canvas()->pixelAt(1, 1), 7);
        // Alt+Backspace undoes like Ctrl+Z, and Ctrl+A below redoes like Ctrl+Y. They are sent to
        // the list this time, whose own handling of keys must not take them first.
        QTest::keyClick(frames(), Qt::Key_Backspace, Qt::AltModifier);
        EXPECT_EQ(canvas()->pixelAt(1, 1), fixture.frames[0].pixels[13]);
        QTest::keyClick(frames(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(canvas()->pixelAt(1, 1), 7);
        seam.answerMessage(IDCANCEL); // the question on closing: the editor stays open
        press(IDCANCEL);
        EXPECT_TRUE(editor.isVisible());
        // With the change undone there is nothing to ask about, so the second attempt closes the
        // editor without a queued answer.
        press(IDC_IMAGE_UNDO);
        press(IDCANCEL);
    });
}

} // namespace
