#include "editors67/palettectrl.h"
#include "editors67/pixelcanvas.h"
#include "uitest.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <deque>
#include <set>

namespace {

constexpr int kZoom = 6;

// The canvas on a 24 x 16 frame of a pattern, zoomed, on a palette whose
// colours differ in their red channel by index.
class PixelCanvasTest : public UiTest {
protected:
    PixelCanvasTest()
    {
        for (int i = 0; i < 256; ++i)
            wiz.m_palette[size_t(i)] = qRgb(i, 128, 255 - i);
        wiz.m_nPaletteCount = 256;
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = uint8_t(i % 7 == 0 ? 9 : 3);
        canvas.resize(24 * kZoom + 40, 16 * kZoom + 40);
        canvas.setZoom(kZoom);
        canvas.setFrame(24, 16, frame.data());
        canvas.m_nLeftColor = 50;
        canvas.m_nRightColor = 60;
        canvas.show();
    }

    QPoint at(int column, int row) const
    {
        return canvas.contentsRect().topLeft() + QPoint(column * kZoom + kZoom / 2, row * kZoom + kZoom / 2);
    }
    void press(int column, int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(&canvas, button, keys, at(column, row));
    }
    void moveTo(int column, int row) { QTest::mouseMove(&canvas, at(column, row)); }
    void release(int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&canvas, button, {}, at(column, row));
    }
    uint8_t pixel(int column, int row) const { return frame[size_t(row * 24 + column)]; }
    // The pixels of the value, as (column, row).
    std::set<std::pair<int, int>> pixelsOf(int value) const
    {
        std::set<std::pair<int, int>> found;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 24; ++column)
                if (pixel(column, row) == value)
                    found.emplace(column, row);
        return found;
    }

    std::vector<uint8_t> frame = std::vector<uint8_t>(24 * 16);
    CPixelCanvas canvas;
};

TEST_F(PixelCanvasTest, ADragDrawsAConnectedLineBetweenMousePositionsAndUndoTakesItBack)
{
    const std::vector<uint8_t> original = frame;
    press(1, 12);
    moveTo(2, 12); // a neighbour: that pixel alone
    moveTo(20, 3); // a quick move, shallow and upward
    moveTo(22, 14);
    release(22, 14);
    const std::set<std::pair<int, int>> line = pixelsOf(50);
    for (const auto& end : {std::pair{1, 12}, std::pair{2, 12}, std::pair{20, 3}, std::pair{22, 14}})
        EXPECT_TRUE(line.contains(end)) << end.first << ", " << end.second;
    // Each painted pixel touches another, and every column between the ends has one.
    for (const auto& [column, row] : line) {
        bool touches = false;
        for (const auto& [c, r] : line)
            touches |= (c != column || r != row) && std::abs(c - column) <= 1 && std::abs(r - row) <= 1;
        EXPECT_TRUE(touches) << column << ", " << row;
    }
    for (int column = 1; column <= 22; ++column)
        EXPECT_TRUE(std::ranges::any_of(line, [column](const auto& p) { return p.first == column; })) << column;
    EXPECT_EQ(line.size(), 2u + 18 + 11) << "the two lines and the two first pixels, nothing beside them";

    ASSERT_TRUE(canvas.canUndo());
    canvas.undo();
    EXPECT_EQ(frame, original) << "one drag, one step";
    EXPECT_FALSE(canvas.canUndo());
    canvas.redo();
    EXPECT_EQ(pixelsOf(50), line);
}

TEST_F(PixelCanvasTest, EachButtonPaintsItsColourAndAPressOfTheOtherWhileDrawingIsIgnored)
{
    press(4, 4, Qt::RightButton);
    press(6, 4, Qt::LeftButton);
    moveTo(5, 4);
    release(5, 4, Qt::RightButton);
    EXPECT_EQ(pixel(4, 4), 60);
    EXPECT_EQ(pixel(5, 4), 60);
    EXPECT_EQ(pixel(6, 4), 3) << "the left press came while the right button drew";
}

TEST_F(PixelCanvasTest, CtrlClickPicksTheColourInsideTheFrameAndPaintsNothing)
{
    QSignalSpy picked(&canvas, &CPixelCanvas::colorPicked);
    const std::vector<uint8_t> original = frame;
    press(7, 0, Qt::RightButton, Qt::ControlModifier);
    release(7, 0, Qt::RightButton);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0], (QVariantList{9, 1}));
    // Right of the frame, in the canvas's empty strip.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier, at(26, 2));
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(frame, original);
    EXPECT_FALSE(canvas.canUndo());
}

// The 4-connected area of a pixel's value, found breadth first.
std::set<std::pair<int, int>> AreaOf(const std::vector<uint8_t>& pixels, int width, int height, int column, int row)
{
    std::set<std::pair<int, int>> area{{column, row}};
    std::deque<std::pair<int, int>> next{{column, row}};
    const uint8_t value = pixels[size_t(row * width + column)];
    while (!next.empty()) {
        const auto [c, r] = next.front();
        next.pop_front();
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int x = c + dc, y = r + dr;
            if (x >= 0 && y >= 0 && x < width && y < height && pixels[size_t(y * width + x)] == value &&
                area.emplace(x, y).second)
                next.emplace_back(x, y);
        }
    }
    return area;
}

TEST_F(PixelCanvasTest, AFillTakesTheFourConnectedAreaOfThePixelsValueAndNothingElse)
{
    // A maze: walls of 9 with gaps, passages of 3 that meet only through the gaps
    // or a corner (which a fill does not pass).
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 24; ++column)
            frame[size_t(row * 24 + column)] =
                (row % 4 == 1 && column % 9 != 4) || (column % 6 == 2 && row % 5 != 0) ? 9 : 3;
    frame[size_t(7 * 24 + 20)] = 9;
    frame[size_t(6 * 24 + 21)] = 9;
    frame[size_t(7 * 24 + 22)] = 9;
    frame[size_t(8 * 24 + 21)] = 9; // (21, 7) walled in on four sides
    const std::vector<uint8_t> original = frame;
    const std::set<std::pair<int, int>> area = AreaOf(frame, 24, 16, 0, 0);
    ASSERT_GT(area.size(), 20u);
    ASSERT_LT(area.size(), 24u * 16 - 100);

    canvas.setTool(CPixelCanvas::kFill);
    press(0, 0, Qt::RightButton);
    EXPECT_EQ(pixelsOf(60), area);
    EXPECT_EQ(pixel(21, 7), 3);
    canvas.undo();
    EXPECT_EQ(frame, original);

    // A fill on the colour the pixel has already records nothing.
    canvas.redo();
    press(0, 0, Qt::RightButton);
    canvas.undo();
    EXPECT_EQ(frame, original) << "the second fill was no step of its own";
    EXPECT_FALSE(canvas.canUndo());
}

TEST_F(PixelCanvasTest, AHundredStepsCanBeUndoneAndTheHundredAndFirstCannot)
{
    for (int step = 0; step < 101; ++step) {
        canvas.m_nLeftColor = 100 + step;
        press(step % 24, step / 24);
        release(step % 24, step / 24);
    }
    for (int i = 0; i < 100; ++i)
        canvas.undo();
    EXPECT_FALSE(canvas.canUndo());
    EXPECT_EQ(pixel(0, 0), 9) << "the first step undone";
    EXPECT_EQ(pixel(4, 4), 200) << "the 101st step stays";

    // Undoing the 100th and painting makes a new 100th step, which undoes.
    for (int i = 0; i < 100; ++i)
        canvas.redo();
    canvas.undo();
    EXPECT_EQ(pixel(3, 4), 3);
    canvas.m_nLeftColor = 77;
    press(10, 10);
    release(10, 10);
    EXPECT_FALSE(canvas.canRedo());
    canvas.undo();
    EXPECT_EQ(pixel(10, 10), 3);
    EXPECT_EQ(pixel(2, 4), 198) << "the 99th step stays done";
}

TEST_F(PixelCanvasTest, ReplaceColourTurnsEveryLeftColourPixelIntoTheRightInOneStep)
{
    const std::set<std::pair<int, int>> nines = pixelsOf(9);
    canvas.m_nLeftColor = 9;
    canvas.replaceColor();
    EXPECT_EQ(pixelsOf(60), nines);
    EXPECT_TRUE(pixelsOf(9).empty());
    canvas.undo();
    EXPECT_EQ(pixelsOf(9), nines);
}

TEST_F(PixelCanvasTest, APasteIsCentredCutToTheFrameAndTakesTheNearestPaletteColours)
{
    // Larger than the frame: only its centre part is kept.
    QImage large(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            large.setPixel(x, y, qRgb(x * 8, 128, 255 - x * 8));
    QApplication::clipboard()->setImage(large);
    canvas.paste();
    for (int column = 0; column < 24; ++column)
        EXPECT_EQ(pixel(column, 0), (column + 3) * 8) << column;

    // Smaller: the frame's border keeps its pixels.
    canvas.undo();
    const std::vector<uint8_t> original = frame;
    QImage small(4, 2, QImage::Format_ARGB32);
    small.fill(qRgb(255, 0, 0));
    QApplication::clipboard()->setImage(small);
    canvas.paste();
    EXPECT_EQ(CPixelEdit::nearestPaletteIndex(qRgb(255, 0, 0)), 255);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 24; ++column) {
            const bool covered = column >= 10 && column < 14 && row >= 7 && row < 9;
            EXPECT_EQ(pixel(column, row), covered ? 255 : original[size_t(row * 24 + column)]) << column << ", " << row;
        }

    // By the sum of the channel differences; of two at the same distance the first.
    wiz.m_palette[3] = qRgb(200, 0, 60);
    wiz.m_palette[5] = qRgb(200, 60, 0);
    EXPECT_EQ(CPixelEdit::nearestPaletteIndex(qRgb(230, 30, 30)), 3);
}

TEST_F(PixelCanvasTest, PastingWithoutAPictureOnTheClipboardSaysSo)
{
    QApplication::clipboard()->setText("words");
    seam.answerMessage(IDOK);
    canvas.paste();
    EXPECT_EQ(seam.messages(), QStringList{"No bitmap in the clipboard!"});
    EXPECT_FALSE(canvas.canUndo());
}

// The palette control on a 16-colour palette.
class PaletteCtrlTest : public UiTest {
protected:
    PaletteCtrlTest()
    {
        for (int i = 0; i < 16; ++i)
            wiz.m_palette[size_t(i)] = qRgb(i * 16, 0, 0);
        wiz.m_nPaletteCount = 16;
        palette.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        palette.resize(102, 42);
        palette.show();
    }
    CPaletteCtrl palette;
};

TEST_F(PaletteCtrlTest, TheGridHoldsEveryColourInTheLargestCellsThatFitAndAClickGivesTheCellsIndex)
{
    palette.layout(0, 0); // a client area of 100 x 40
    // 250 square pixels a colour: 15 x 16 at first, the longer side shortened until 16 cells fit.
    EXPECT_EQ(palette.cellSize(), QSize(14, 13));
    EXPECT_EQ(palette.columns(), 7);
    QSignalSpy picked(&palette, &CPaletteCtrl::colorPicked);
    const QPoint origin = palette.contentsRect().topLeft();
    QTest::mouseClick(&palette, Qt::RightButton, {}, origin + QPoint(14 * 3 + 5, 13 + 5));
    QTest::mouseClick(&palette, Qt::LeftButton, {}, origin + QPoint(99, 5));                  // right of the grid
    QTest::mouseClick(&palette, Qt::LeftButton, {}, origin + QPoint(14 * 2 + 5, 13 * 2 + 5)); // past the last colour
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0], (QVariantList{10, 1}));
}

} // namespace
