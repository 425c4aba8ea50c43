/*
 * Checks how pictures of palette indexes reach a bitmap, through a painter on a memory DC or
 * straight into an image or a byte buffer. The tests start from a surface in a marker colour or
 * from guard bytes, so both missing and stray pixels show. They cover the transparent index, zoom,
 * half size, clipping and scroll, and require the direct blit to match the painter exactly.
 * Palette and transparent index are global state that a draw must read anew.
 */
#include "gamedata/memorydc.h"
#include "gamedata/palettedraw.h"
#include "palettetest.h"

#include <vector>

namespace {

const QRgb kMarker = qRgb(1, 2, 3);

// A screen bitmap filled with the marker colour, so that what a call leaves alone shows.
QImage MarkedSurface(int width, int height)
{
    QImage bitmap = CreateCompatibleBitmap(width, height);
    bitmap.fill(kMarker);
    return bitmap;
}

// Draws on the bitmap through a memory DC and gives it back.
template <class Draw> QImage DrawOn(QImage bitmap, Draw draw)
{
    // The painter comes from create(), before the bitmap is selected, and draws on whichever
    // bitmap is selected at the time. The bitmap is moved in and handed back by detachBitmap(), so
    // the caller reads it when the drawing is over.
    CMemoryDC surface;
    QPainter& dc = surface.create();
    surface.selectBitmap(std::move(bitmap));
    draw(dc);
    return surface.detachBitmap();
}

TEST(MemoryDCTest, ANewBitmapReplacesTheOldOneAndIsHandedOverOnce)
{
    CMemoryDC surface;
    QPainter& dc = surface.create();
    surface.createBitmap(4, 4);
    // White in the first bitmap would show in the second one if its pixels were carried over; the
    // new bitmap must be black.
    dc.fillRect(0, 0, 4, 4, Qt::white);
    surface.createBitmap(2, 3);
    const QImage bitmap = surface.detachBitmap();
    ASSERT_EQ(bitmap.size(), QSize(2, 3));
    EXPECT_EQ(bitmap.format(), kScreenBitmapFormat);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), qRgb(0, 0, 0));
    EXPECT_TRUE(surface.detachBitmap().isNull()) << "the second detach has nothing left";
}

TEST_F(PaletteTest, TheTransparentIndexIsSkippedUnlessDrawingOpaque)
{
    struct Case {
        ConstantSet edition;
        int transparent;
    };
    for (const Case& edition : {Case{ConstantSet::W7, 255}, Case{ConstantSet::Bane, 8}}) {
        // The transparent index depends on the edition, so both values are tried. The ASSERT stops
        // the test if the constants did not take effect, since the pixels below are built on that
        // index.
        SetEditionConstants(edition.edition);
        ASSERT_EQ(g_byTransparentIndex, edition.transparent);
        const uint8_t pixels[] = {uint8_t(edition.transparent), 7};
        for (const bool opaque : {false, true}) {
            SCOPED_TRACE(testing::Message() << "index " << edition.transparent << (opaque ? " opaque" : ""));
            // An opaque draw gives the transparent index its palette colour; otherwise the marker
            // underneath stays.
            const QRgb first = opaque ? colour(edition.transparent) : kMarker;
            const QImage drawn = DrawOn(MarkedSurface(2, 1),
                                        [&](QPainter& dc) { DrawPalettePixels(dc, 0, 0, 2, 1, 1, pixels, opaque); });
            EXPECT_EQ(drawn.pixel(0, 0), first);
            EXPECT_EQ(drawn.pixel(1, 0), colour(7));
            const QImage rect = DrawOn(MarkedSurface(2, 1), [&](QPainter& dc) {
                DrawPaletteRect(dc, QRect(0, 0, 2, 1), 0, 0, pixels, 2, 1, 1, opaque);
            });
            EXPECT_EQ(rect.pixel(0, 0), first);
            EXPECT_EQ(rect.pixel(1, 0), colour(7));
            // Only positions 0 and 2 of the first row are used at half size, which gives the
            // transparent index and 7, as in the full-size draws.
            const uint8_t source[] = {uint8_t(edition.transparent), 1, 7, 1, 1, 1, 1, 1}; // 4 x 2 at half size
            const QImage half = DrawOn(MarkedSurface(2, 1),
                                       [&](QPainter& dc) { DrawPalettePixelsHalf(dc, 0, 0, 2, 1, source, opaque); });
            EXPECT_EQ(half.pixel(0, 0), first);
            EXPECT_EQ(half.pixel(1, 0), colour(7));
        }
        uint8_t blitted[2] = {0, 0};
        const uint8_t dot[] = {7};
        // The one-pixel frame goes to column 1. Fill must overwrite the 0 in column 0 with the
        // transparent index.
        BlitPaletteFrame(blitted, 2, 1, dot, 1, 1, 1, 0, true);
        EXPECT_EQ(blitted[0], edition.transparent) << "a blit with fill";
        EXPECT_EQ(blitted[1], 7);
    }
}

TEST_F(PaletteTest, ZoomedPixelsAreSquaresAndWhatLiesOutsideTheSurfaceIsCut)
{
    const uint8_t pixels[] = {1, 2, 3, 4}; // 2 x 2
    const QImage zoomed =
        DrawOn(MarkedSurface(4, 4), [&](QPainter& dc) { DrawPalettePixels(dc, -2, -1, 2, 2, 3, pixels, false); });
    // Pixel 1 covers x -2..0 and y -1..1, pixel 2 x 1..3, pixel 3 the rows from 2 on.
    EXPECT_EQ(zoomed.pixel(0, 0), colour(1));
    EXPECT_EQ(zoomed.pixel(0, 1), colour(1));
    EXPECT_EQ(zoomed.pixel(1, 0), colour(2));
    EXPECT_EQ(zoomed.pixel(3, 1), colour(2));
    EXPECT_EQ(zoomed.pixel(0, 2), colour(3));
    EXPECT_EQ(zoomed.pixel(3, 3), colour(4));

    // The first picture starts at x 4, just right of the surface. The second is 4 wide at zoom 2
    // and covers -6 to -3, so it ends before the surface starts. Both are opaque, so any pixel
    // inside would show.
    const QImage outside = DrawOn(MarkedSurface(4, 4), [&](QPainter& dc) {
        DrawPalettePixels(dc, 4, 0, 2, 2, 1, pixels, true);
        DrawPalettePixels(dc, -6, -6, 2, 2, 2, pixels, true);
    });
    EXPECT_EQ(outside, MarkedSurface(4, 4)) << "nothing was drawn";
}

TEST_F(PaletteTest, ABlitIntoTheImageMakesWhatThePainterDraws)
{
    const uint8_t pixels[] = {1, 255, 3, 4, 200, 255, 7, 8, 9, 10, 255, 12, 13, 14, 15}; // 5 x 3
    struct Case {
        int x, y, zoom;
    };
    // On the 12 x 8 surface the 5 x 3 picture lies fully inside, then loses its last column (3 +
    // 10 = 13), is cut at the left and top, is cut at the right and bottom, and at x 12 misses the
    // surface altogether.
    for (const Case place : {Case{0, 0, 1}, Case{3, 2, 2}, Case{-4, -3, 3}, Case{9, 5, 2}, Case{12, 0, 1}})
        for (const bool opaque : {false, true}) {
            SCOPED_TRACE(testing::Message() << place.x << "," << place.y << " zoom " << place.zoom << opaque);
            QImage blitted = MarkedSurface(12, 8);
            BlitPalettePixels(blitted, place.x, place.y, 5, 3, place.zoom, pixels, opaque);
            EXPECT_EQ(blitted, DrawOn(MarkedSurface(12, 8), [&](QPainter& dc) {
                          DrawPalettePixels(dc, place.x, place.y, 5, 3, place.zoom, pixels, opaque);
                      }));
        }
}

TEST_F(PaletteTest, APictureDrawnAfterThePaletteChangedTakesItsNewColours)
{
    const uint8_t pixels[] = {5, 6};
    // Each call draws the same indexes on a fresh surface, so a difference between two results
    // comes from the palette or the transparent index alone.
    const auto draw = [&pixels] {
        QImage blitted = MarkedSurface(2, 1);
        BlitPalettePixels(blitted, 0, 0, 2, 1, 1, pixels, false);
        return blitted;
    };
    const QRgb before = colour(5);
    EXPECT_EQ(draw().pixel(0, 0), before);
    // Colours kept from the first draw would show the old colour for index 5 here. Index 6 did not
    // change and must stay as it was.
    wiz.m_palette[5] = qRgb(9, 99, 199);
    const QImage after = draw();
    EXPECT_EQ(after.pixel(0, 0), qRgb(9, 99, 199));
    EXPECT_EQ(after.pixel(1, 0), colour(6));
    g_byTransparentIndex = 5;
    EXPECT_EQ(draw().pixel(0, 0), kMarker) << "and its new transparent index";
}

TEST_F(PaletteTest, HalfSizeTakesTheFirstPixelOfEveryPairInEverySecondRow)
{
    // A 4 x 2 source drawn as 2 x 1.
    const uint8_t pixels[] = {10, 11, 12, 13, 14, 15, 16, 17};
    const QImage drawn =
        DrawOn(MarkedSurface(3, 2), [&](QPainter& dc) { DrawPalettePixelsHalf(dc, 1, 1, 2, 1, pixels, false); });
    EXPECT_EQ(drawn.pixel(1, 1), colour(10));
    EXPECT_EQ(drawn.pixel(2, 1), colour(12));
    EXPECT_EQ(drawn.pixel(0, 0), kMarker);
    EXPECT_EQ(drawn.pixel(2, 0), kMarker);
}

TEST_F(PaletteTest, APaletteRectDrawsOnlyWhatMeetsTheClipAndReturnsIt)
{
    std::vector<uint8_t> pixels(100); // 10 x 10, zoom 4
    // A pixel's value is row * 10 + column, so colour(23) means row 2, column 3.
    for (int i = 0; i < 100; ++i)
        pixels[size_t(i)] = uint8_t(i);

    QRect drawnRect;
    const QImage drawn = DrawOn(MarkedSurface(40, 40), [&](QPainter& dc) {
        drawnRect = DrawPaletteRect(dc, QRect(8, 8, 8, 8), 4, 0, pixels.data(), 10, 10, 4, false);
    });
    // Moved by the scroll: (12, 8) to (20, 16); columns 3 to 6 and rows 2 to 5 with the margin.
    EXPECT_EQ(drawnRect, QRect(8, 8, 16, 16));
    EXPECT_EQ(drawn.pixel(8, 8), colour(23));
    EXPECT_EQ(drawn.pixel(23, 23), colour(56));
    EXPECT_EQ(drawn.pixel(7, 8), kMarker);
    EXPECT_EQ(drawn.pixel(24, 8), kMarker);
    EXPECT_EQ(drawn.pixel(8, 24), kMarker);

    const QImage right = DrawOn(MarkedSurface(40, 40), [&](QPainter& dc) {
        // The picture is 10 * 4 = 40 pixels wide, so a clip at x 40 is the first one to miss it.
        drawnRect = DrawPaletteRect(dc, QRect(40, 0, 8, 8), 0, 0, pixels.data(), 10, 10, 4, false);
    });
    EXPECT_TRUE(drawnRect.isEmpty()) << "a clip right of the picture";
    EXPECT_EQ(right, MarkedSurface(40, 40));

    const QImage beforeLeft = DrawOn(MarkedSurface(40, 40), [&](QPainter& dc) {
        drawnRect = DrawPaletteRect(dc, QRect(-100, 0, 8, 8), 0, 0, pixels.data(), 10, 10, 4, false);
    });
    EXPECT_EQ(drawnRect, QRect()) << "a clip wholly left of the picture";
    EXPECT_EQ(beforeLeft, MarkedSurface(40, 40));

    // A clip that starts before the picture starts at its first pixel.
    DrawOn(MarkedSurface(40, 40), [&](QPainter& dc) {
        drawnRect = DrawPaletteRect(dc, QRect(-6, -6, 8, 8), 0, 0, pixels.data(), 10, 10, 4, false);
    });
    // The clip covers -6 to 1, yet the result is 8 pixels wide from 0, two whole cells of 4.
    EXPECT_EQ(drawnRect, QRect(0, 0, 8, 8));
}

TEST_F(PaletteTest, ABlitCutsAFrameLargerThanItsDestinationAtAllFourEdges)
{
    constexpr int kGuard = 16;
    constexpr uint8_t kGuardByte = 0xEE;
    // Guard bytes on both sides of the 12 destination bytes reveal a write before or after them.
    std::vector<uint8_t> buffer(kGuard + 4 * 3 + kGuard, kGuardByte);
    uint8_t* destination = buffer.data() + kGuard;
    std::vector<uint8_t> frame(6 * 5); // 6 x 5 into 4 x 3, centred
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i + 1);

    // The last two positions are a column and a byte offset, so the row is multiplied by the
    // destination's width: column -1 and offset 4 * -1 = -4. One pixel is cut at each edge, and
    // destination 0 gets frame[7], whose value is 8.
    BlitPaletteFrame(destination, 4, 3, frame.data(), 6, 5, (4 - 6) / 2, 4 * ((3 - 5) / 2), true);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(destination[row * 4 + column], frame[size_t((row + 1) * 6 + column + 1)]) << row << ',' << column;
    for (int i = 0; i < kGuard; ++i) {
        EXPECT_EQ(buffer[size_t(i)], kGuardByte);
        EXPECT_EQ(buffer[buffer.size() - 1 - size_t(i)], kGuardByte);
    }

    // A smaller frame with fill leaves the transparent index around it.
    const uint8_t dot[] = {9};
    // Column 1 plus offset 4 is index 5, the only byte that gets the 9; fill resets the rest left
    // by the larger frame.
    BlitPaletteFrame(destination, 4, 3, dot, 1, 1, 1, 4 * 1, true);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(destination[i], i == 5 ? 9 : 255) << i;
}

} // namespace
