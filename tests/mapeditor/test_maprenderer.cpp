/*
 * Draws levels with CMapRenderer and checks single pixels of the result: picture sizes, the tile
 * each cell shows, walls, inverter marks, stairs, link numbers, hatching and markers. A test loads
 * a game, gives it recognisable tiles or its real map pictures, takes a sample level or builds
 * one, renders it and reads pixels back. Where to read is worked out from the renderer's own
 * metrics and layout, so the position helpers are right only for the drawing made last. Many
 * checks compare two drawings that differ in one setting, so that whatever changed must come from
 * that setting.
 */
#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/maprenderer.h"
#include "maplevels.h"

#include <QPainter>
#include <QSet>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

// All bits set, to switch on every item of the legend.
constexpr quint32 kAll = 0xFFFFFFFFu;

// The helpers share one renderer: render() sets it up, and cellAt() and centre() then read its
// scale and quadrant layout. Calling them before a render, or after one at another scale, gives
// wrong positions.
class RendererTest : public MapTest {
protected:
    // The top-left pixel of a cell's picture in a render, by the drawing's geometry.
    QPoint cellAt(int q, int x, int y) const
    {
        const MapTileMetrics& m = *renderer.metrics();
        const MapPosition o = renderer.getQuadrantOrigin(q);
        const int height = renderer.getGridSize().height();
        // Cells count upwards from the bottom, but pixels downwards from the top, so y is turned
        // round. The 2 skips the border. For a quadrant drawn alone with 15-pixel cells, cell (3,
        // 0) starts at x = 15 * 3 + 2 = 47 and y = 15 * (8 - 0 - 1 - 0) + 2 = 107.
        return {m.cellWidth * (o.x + x) + 2, m.cellHeight * (height - o.y - 1 - y) + 2};
    }

    QPoint centre(int q, int x, int y) const
    {
        // The middle of the tile is clear of the wall bands that run along the cell's edges.
        return cellAt(q, x, y) + QPoint(renderer.metrics()->tileWidth / 2, renderer.metrics()->tileHeight / 2);
    }

    QImage render(const CMapData& map, int scale, quint32 legend, int overlay, int quadrant = -1)
    {
        // Starts from a new renderer so that nothing set for an earlier drawing carries over. The
        // quadrant range depends on this, because it is set below only when one quadrant is asked
        // for.
        renderer = CMapRenderer();
        renderer.setMap(&map, map.m_nMap);
        renderer.setScale(scale);
        renderer.setDisplayOptions(legend, legend, overlay);
        // The range excludes its end, so this draws exactly one quadrant. The default of -1 leaves
        // the whole level.
        if (quadrant >= 0)
            renderer.setQuadrantRange(quadrant, quadrant + 1);
        return renderer.render();
    }

    // Keeps the address of the map it was given, so a CMapData passed to render() must live as
    // long as the renderer is used with it.
    CMapRenderer renderer;
};

class RendererEditionTest : public RendererTest, public ::testing::WithParamInterface<Edition> {
protected:
    // The edition's game with the map pictures the program draws from: its
    // own, and in Wizardry VII those of the game's MON14.PIC.
    CWizardryData& loadWithGameTiles()
    {
        // The picture file is written between preparing the game and loading it, so that it is in
        // the folder by the time the game is loaded.
        prepare(GetParam());
        if (GetParam() != Edition::Bane)
            fixtures::WriteFile(gameFolder(), "MON14.PIC", fixtures::MapTilePictureBytes());
        CWizardryData& loaded = load();
        // Done before any drawing, because the wall test looks at the picture list as soon as this
        // returns.
        loaded.usePictures(CWizardryData::PictureList::MapDetails);
        return loaded;
    }
};

TEST_P(RendererEditionTest, EveryLevelRendersAtBothScalesAndEveryCellCentreHitsItsCell)
{
    CWizardryData& loaded = load(GetParam());
    GiveTiles(loaded);
    // Cell size in pixels at the larger scale. At the smaller one it is 8 in all editions.
    const int normal = GetParam() == Edition::Gold ? 14 : 15;
    for (int n = 0; n < g_nLevelCount; ++n) {
        const CMapData map = level(n);
        for (const int scale : {1, 2}) {
            const int cell = scale == 2 ? normal : 8;
            const QImage image = render(map, scale, kAll, 0x4F);
            // Two border pixels on each side make the 4: a level 16 cells wide is 132 pixels wide
            // at the small scale.
            ASSERT_EQ(image.size(), QSize(map.m_nWidth * cell + 4, map.m_nHeight * cell + 4)) << n;
            for (int q = 0; q < g_nQuadrantCount; ++q) {
                const MapPosition o = map.getLayoutPosition(q);
                if (o.x + 8 > map.m_nWidth || o.y + 8 > map.m_nHeight)
                    continue; // unused, off the drawing
                for (int i = 0; i < 64; ++i) {
                    const QPoint at = centre(q, i % 8, i / 8);
                    // Start values that no cell has, so coordinates left unwritten by hitTest()
                    // fail the comparison below.
                    int x = -1;
                    int y = -1;
                    ASSERT_EQ(renderer.hitTest(at.x(), at.y(), &x, &y), q) << n << " " << i;
                    // Compares both coordinates at once, as in 35 for x = 3 and y = 5. Both are
                    // below 8, so no two cells share a number.
                    ASSERT_EQ(x * 10 + y, i % 8 * 10 + i / 8) << n << " q" << q;
                }
            }
            // Takes a different quadrant from level to level instead of drawing each of them for
            // every level.
            const QImage one = render(map, scale, kAll, 0x4F, n % g_nQuadrantCount);
            EXPECT_EQ(one.size(), QSize(8 * cell + 4, 8 * cell + 4));
        }
    }
    // The last drawing was a single quadrant, at most 124 pixels wide, so x = 1000 is outside it.
    // The output pointers may be null here.
    EXPECT_EQ(renderer.hitTest(1000, 5, nullptr, nullptr), -1);
    // Has a map but no scale, and must give a null image rather than fail.
    CMapRenderer unscaled;
    const CMapData map = level(0);
    unscaled.setMap(&map, 0);
    EXPECT_TRUE(unscaled.render().isNull());
}

// What the rules pick for cells of the fixtures' sample level, with every
// legend item shown.
struct Probe {
    int q, x, y;
    int bane;
    // The tile expected in both Wizardry VII editions, Dos and Gold.
    int cods;
    const char* what;
};

// Several cells hold more than one event, and their rows fix which one wins: a fight before loot,
// a teleporter before a text or a fight. A feature's facing is added to its first tile, so the
// sconce facing south is Named(8) + 2 while the fountain facing north adds nothing.
const Probe kProbes[] = {
    {1, 5, 5, Named(7), Named(7), "fountain facing north"},
    {2, 6, 1, Named(8) + 2, Named(8) + 2, "sconce facing south"},
    {3, 1, 6, Named(57), 27, "pit down"},
    {0, 4, 2, Named(55), 25, "the second half of the stairs facing east from (3, 2)"},
    {1, 3, 3, Named(kEventFight + 4), Named(kEventFight + 4), "fight before loot"},
    {0, 1, 1, Named(kEventTeleporter + 4), Named(kEventTeleporter + 4), "teleporter"},
    {2, 3, 4, Named(kEventTeleporter + 4), Named(kEventTeleporter + 4), "teleporter before text"},
    {2, 5, 5, Named(kEventTeleporter + 4), Named(kEventTeleporter + 4), "teleporter before fight"},
    {3, 0, 0, Named(kEventLadder + 4), Named(kEventLadder + 4), "ladder"},
    {0, 5, 4, Named(kEventLockedDoor + 4), Named(kEventLockedDoor + 4), "locked doors"},
    {4, 2, 6, Named(kEventNoMonstersZone + 4), Named(kEventNoMonstersZone + 4), "no monsters zone"},
    {5, 7, 0, Named(kEventIncident + 4), Named(kEventIncident + 4), "incident"},
    // The inverted north side: no wall (see-through) in VI, forest in VII.
    {0, 4, 4, Named(47) + 4, Named(47), "wall inverter mark"},
};

TEST_P(RendererEditionTest, CellsShowTheTileTheirFeatureOrEventsPick)
{
    CWizardryData& loaded = load(GetParam());
    GiveTiles(loaded);
    const bool bane = GetParam() == Edition::Bane;
    const CMapData map = level(6);
    for (const int scale : {2, 1}) {
        const QImage image = render(map, scale, kAll, 0);
        for (const Probe& p : kProbes)
            EXPECT_EQ(TileAt(image, centre(p.q, p.x, p.y)), bane ? p.bane : p.cods) << p.what << scale;
        // The same cell must show the same tile when its quadrant is drawn alone. centre()
        // follows, as it asks the renderer for the quadrant's origin.
        const QImage one = render(map, scale, kAll, 0, 1);
        EXPECT_EQ(TileAt(one, centre(1, 3, 3)), Named(kEventFight + 4)) << "one quadrant alone";
    }

    // The counter-check: with the legend off none of these tiles may show, which proves that the
    // tiles found above came from the legend.
    const QImage nothing = render(map, 2, 0, 0);
    for (const Probe& p : kProbes)
        EXPECT_NE(TileAt(nothing, centre(p.q, p.x, p.y)), bane ? p.bane : p.cods) << p.what;
    // Cell (3, 3) showed its fight above. With only the incident overlay on, its incident is seen
    // instead, so the overlay does not follow the order of the legend.
    const QImage incidents = render(map, 2, 0, kOverlayIncidentIcons);
    EXPECT_EQ(TileAt(incidents, centre(1, 3, 3)), Named(kEventIncident + 4));
    EXPECT_EQ(TileAt(incidents, centre(1, 5, 5)), TileAt(nothing, centre(1, 5, 5))) << "no events: the background";
}

// The program's own wall pictures (and, in Wizardry VII, the game's of MON14.PIC):
// a wall of each kind on each side of a cell shows in every row of a
// horizontal wall's band and every column of a vertical one, where it stands.
TEST_P(RendererEditionTest, EveryKindOfWallShowsOnEachSideOfItsCellAtBothScales)
{
    const bool bane = GetParam() == Edition::Bane;
    CWizardryData& loaded = loadWithGameTiles();
    ASSERT_GT(loaded.m_arrMapDetailLarge.size(), bane ? 9u : 25u);

    const int kinds = bane ? 3 : 7;
    // Two levels that are equal except for the walls. A pixel that differs between their drawings
    // was therefore painted by a wall.
    MapLevel walled(GetParam());
    MapLevel bare(GetParam());
    for (int kind = 1; kind <= kinds; ++kind) {
        // Each kind gets a quadrant of its own, laid out four to a row: kind 6 is in quadrant 5,
        // at (16, 16).
        const int q = kind - 1;
        for (MapLevel* source : {&walled, &bare})
            source->setQuadrant(q, 8 + 8 * (q % 4), 8 + 8 * (q / 4));
        // A cell stores only its north and east walls. Its south wall is the north wall of the
        // cell below, and its west wall the east wall of the cell to the left.
        walled.setWall(q, 3, 3, true, kind);  // north
        walled.setWall(q, 3, 2, true, kind);  // south
        walled.setWall(q, 3, 3, false, kind); // east
        walled.setWall(q, 2, 3, false, kind); // west
    }
    // Wizardry VII picks its tiles by map: these three use every wall tile.
    const std::vector<int> maps = bane ? std::vector<int>{0} : std::vector<int>{6, 15, 7};
    for (const int map : maps) {
        const CMapData withWalls = Model(walled, map);
        const CMapData without = Model(bare, map);
        for (const int scale : {2, 1}) {
            const QImage none = render(without, scale, 0, 0);
            const QImage image = render(withWalls, scale, 0, 0);
            const MapTileMetrics& m = *renderer.metrics();
            const int thickness = scale == 2 ? 3 : 2;
            ASSERT_EQ(m.hWallHeight, thickness);
            ASSERT_EQ(m.vWallWidth, thickness);
            for (int kind = 1; kind <= kinds; ++kind) {
                const int q = kind - 1;
                // The horizontal picture of a wall is at this index and the vertical one right
                // after it.
                const int tile = GetWallTile(map, kind);
                // The colours a wall's pictures hold, horizontal and vertical.
                QSet<QRgb> colours;
                for (const int n : {tile, tile + 1}) {
                    const QImage* picture = loaded.getMapDetailBitmap(scale, n);
                    ASSERT_TRUE(picture) << n;
                    for (int y = 0; y < picture->height(); ++y)
                        for (int x = 0; x < picture->width(); ++x)
                            if (const QRgb pixel = picture->pixel(x, y) & 0xFFFFFF)
                                colours.insert(pixel);
                }
                // Wall pixels that the walls brought, along a line of the band.
                const auto wallPixels = [&](QPoint from, QPoint step, int length) {
                    int count = 0;
                    // A pixel counts only if it has one of the wall's colours and differs from the
                    // drawing without walls, so neither a background of the same colour nor a
                    // change of another colour is taken for the wall.
                    for (QPoint at = from; length-- > 0; at += step)
                        count += colours.contains(image.pixel(at) & 0xFFFFFF) && image.pixel(at) != none.pixel(at);
                    return count;
                };
                // A band lies on the gap between two cells and reaches two pixels
                // towards the cell before it; its middle, clear of the crossing
                // bands, runs along the cell's picture.
                const QPoint cell = cellAt(q, 3, 3);
                // The line starts one pixel into the cell's picture and stops one before its end,
                // where the crossing bands could cover it.
                const int inner = m.tileWidth - 2;
                for (int k = 0; k < thickness; ++k) {
                    const auto check = [&](QPoint from, QPoint step, const char* side) {
                        // A third of the line is enough, because wall pictures have see-through
                        // parts: on 12 pixels at least 4 must be the wall's.
                        EXPECT_GE(3 * wallPixels(from, step, inner), inner)
                            << side << " wall of kind " << kind << ", line " << k << ", map " << map << ", scale "
                            << scale;
                    };
                    // With a thickness of 3 the lines are at -2, -1 and 0, so the last one covers
                    // the first row of the cell's picture. With 2 they are at -2 and -1 and stay
                    // in front of it.
                    check(cell + QPoint(1, k - 2), {1, 0}, "north");
                    check(cell + QPoint(1, m.cellHeight + k - 2), {1, 0}, "south");
                    check(cell + QPoint(m.cellWidth + k - 2, 1), {0, 1}, "east");
                    check(cell + QPoint(k - 2, 1), {0, 1}, "west");
                }
            }
        }
    }
}

// The program's marks of a Wall Inverter: each inverted side is marked in the
// half of its cell at that side, in one colour beside a solid wall and in
// another beside a see-through wall or none. The cell shows only its marks.
TEST_P(RendererEditionTest, AWallInverterMarksEachInvertedSideOnThatSideOfItsCell)
{
    loadWithGameTiles();
    const char* const sides[] = {"north", "east", "south", "west"};
    for (int side = 0; side < 4; ++side) {
        // Takes one colour for each state of the wall, first without a wall and then with a solid
        // one.
        QList<QRgb> colours;
        for (const bool solid : {false, true}) {
            MapLevel inverted(GetParam());
            inverted.setQuadrant(0, 8, 8);
            if (solid) {
                const int wall = 2;
                // South and west walls are set on the neighbouring cell, which is the one that
                // stores them.
                if (side == 0)
                    inverted.setWall(0, 3, 3, true, wall);
                else if (side == 1)
                    inverted.setWall(0, 3, 3, false, wall);
                else if (side == 2)
                    inverted.setWall(0, 3, 2, true, wall);
                else
                    inverted.setWall(0, 2, 3, false, wall);
            }
            // A group of two bits for each side, where 3 inverts it: north is 0x03, east 0x0C,
            // south 0x30 and west 0xC0.
            inverted.addEvent({0, 3, 3, kKindWallEvent, 0, 0, 3 << (2 * side), 0, 1});
            const CMapData map = Model(inverted, 6);
            for (const int scale : {2, 1}) {
                const QImage image = render(map, scale, kAll, 0);
                const int size = renderer.metrics()->tileWidth;
                const QPoint cell = cellAt(0, 3, 3);
                // Inside the ring that the wall bands may cover.
                QRect marked;
                for (int y = 1; y < size - 1; ++y)
                    for (int x = 1; x < size - 1; ++x)
                        if (image.pixel(cell + QPoint(x, y)) & 0xFFFFFF)
                            marked |= QRect(x, y, 1, 1);
                const std::string where =
                    std::string(sides[side]) + (solid ? ", solid" : ", none") + ", scale " + std::to_string(scale);
                // Has to stop the test here: an empty rectangle ends at -1, which would pass the
                // north and west checks below.
                ASSERT_FALSE(marked.isEmpty()) << where;
                const int half = size / 2;
                const int far = (size + 1) / 2;
                const bool onItsSide = side == 0   ? marked.bottom() < half
                                       : side == 1 ? marked.left() >= far
                                       : side == 2 ? marked.top() >= far
                                                   : marked.right() < half;
                EXPECT_TRUE(onItsSide) << where << ": marked " << marked.x() << "," << marked.y() << " "
                                       << marked.width() << "x" << marked.height();
                // Taken at one scale only, so the list ends up with exactly two colours to
                // compare.
                if (scale == 2)
                    colours << image.pixel(cell + marked.center());
            }
        }
        EXPECT_NE(colours.value(0), colours.value(1)) << sides[side] << ": solid and see-through marks differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, RendererEditionTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold),
                         [](const auto& param) {
                             // Names the test instances after their editions. Test names may hold
                             // only letters, digits and underscores, which these do.
                             return std::string(param.param == Edition::Bane  ? "Bane"
                                                : param.param == Edition::Dos ? "Dos"
                                                                              : "Gold");
                         });

// A renderer draws over its last bitmap only once no caller holds it, and then all of it.
TEST_F(RendererTest, DrawingAgainLeavesAHeldDrawingAsItWas)
{
    CWizardryData& loaded = load(Edition::Dos);
    GiveTiles(loaded);
    const CMapData map = level(0);
    renderer.setMap(&map, map.m_nMap);
    renderer.setScale(1);
    renderer.setDisplayOptions(kAll, kAll, 0x4F);
    const QImage shown = renderer.render();
    // A deep copy. A plain QImage copy would share its pixels with the held drawing and change
    // along with it, so the comparison could never fail.
    const QImage before = shown.copy();
    renderer.setDisplayOptions(0, 0, 0);
    QImage bare = renderer.render();
    EXPECT_EQ(shown, before);
    EXPECT_NE(bare, before);
    // Gives up the last drawing, so the renderer may now paint over that bitmap. The check below
    // then proves that nothing of the bare map is left in it.
    bare = QImage();
    renderer.setDisplayOptions(kAll, kAll, 0x4F);
    EXPECT_EQ(renderer.render(), before);
}

TEST_F(RendererTest, StairsDrawTheirSecondHalfOnTheCellTheyFace)
{
    CWizardryData& loaded = load(Edition::Dos);
    GiveTiles(loaded);
    MapLevel source(Edition::Dos);
    source.setQuadrant(0, 8, 8);
    source.setQuadrant(1, 16, 8);
    // Quadrant 1 lies directly to the right of quadrant 0, so the cell east of (7, 3) is (0, 3) in
    // quadrant 1.
    source.setFeature(0, 7, 3, 16, kEast);  // into quadrant 1
    source.setFeature(0, 2, 2, 32, kNorth); // queued for the row above
    source.setFeature(0, 5, 5, 16, kWest);  // at once onto the cell drawn before
    source.setFeature(1, 4, 4, 32, kSouth);
    const CMapData map = Model(source, 14);

    // Legend bit 1 alone is enough to show stairs. Feature 16 puts tile 25 on the cell it faces
    // and feature 32 puts tile 26 there.
    const QImage whole = render(map, 2, 1, 0);
    EXPECT_EQ(TileAt(whole, centre(1, 0, 3)), 25);
    EXPECT_EQ(TileAt(whole, centre(0, 2, 3)), 26);
    EXPECT_EQ(TileAt(whole, centre(0, 4, 5)), 25);
    EXPECT_EQ(TileAt(whole, centre(1, 4, 3)), 26);
    EXPECT_NE(TileAt(whole, centre(0, 7, 3)), 25) << "the stairs' own cell";
    // The stairs themselves are in quadrant 0, which is not drawn here, yet their second half must
    // still appear.
    const QImage alone = render(map, 2, 1, 0, 1);
    EXPECT_EQ(TileAt(alone, centre(1, 0, 3)), 25) << "from the neighbouring quadrant";
    const QImage hidden = render(map, 2, 0, 0);
    EXPECT_NE(TileAt(hidden, centre(1, 0, 3)), 25) << "stairs hidden by the legend";

    load(Edition::Bane);
    // Uses data and no longer the reference from the first load, since another game has been
    // loaded in between.
    GiveTiles(*data);
    MapLevel bane(Edition::Bane);
    bane.setQuadrant(0, 8, 8);
    // In Wizardry VI the stairs are features 1 and 2. They are checked at the small scale here.
    bane.setFeature(0, 3, 2, 1, kEast);
    bane.setFeature(0, 6, 6, 2, kNorth);
    const CMapData baneMap = Model(bane, 3);
    const QImage baneImage = render(baneMap, 1, 1, 0);
    EXPECT_EQ(TileAt(baneImage, centre(0, 4, 2)), Named(55));
    EXPECT_EQ(TileAt(baneImage, centre(0, 6, 7)), Named(56));
}

// The shape of what a rectangle shows on black, and the colours it is drawn in.
struct Glyph {
    QImage shape;
    QSet<QRgb> colours;
};

Glyph GlyphAt(const QImage& image, QPoint at, QSize size)
{
    Glyph glyph{QImage(size, QImage::Format_Mono), {}};
    // A new QImage has undefined contents, and the loop below sets only the pixels that are not
    // black.
    glyph.shape.fill(0);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Drops the alpha byte, so that black is 0 whatever its opacity.
            if (const QRgb pixel = image.pixel(at + QPoint(x, y)) & 0xFFFFFF) {
                glyph.colours.insert(pixel);
                glyph.shape.setPixel(x, y, 1);
            }
        }
    }
    return glyph;
}

TEST_F(RendererTest, TeleportersShowTheirLinkNumbersInTheirLinksColour)
{
    CWizardryData& loaded = load(Edition::Dos);
    GiveTiles(loaded);
    const CMapData map = level(6);
    const QImage image = render(map, 2, kAll, kOverlayLinks);
    // Inside the tile's rectangle, clear of the wall bands along its edges.
    const QSize size(12, 12);
    const auto inside = [&](int q, int x, int y) { return cellAt(q, x, y) + QPoint(1, 1); };
    // The tests compare the whole set, so a single pixel of another colour inside the tile makes
    // them fail.
    const auto colours = [&](int q, int x, int y) { return GlyphAt(image, inside(q, x, y), size).colours; };
    const QSet<QRgb> yellow{0xFFFF00};
    EXPECT_EQ(colours(0, 1, 1), yellow) << "a pair";
    EXPECT_EQ(colours(1, 6, 6), yellow);
    EXPECT_EQ(GlyphAt(image, inside(0, 1, 1), size).shape, GlyphAt(image, inside(1, 6, 6), size).shape)
        << "both cells of a pair show one number";
    EXPECT_EQ(colours(2, 2, 2), QSet<QRgb>{0x00FF00}) << "one way on this level";
    EXPECT_EQ(colours(3, 4, 4), QSet<QRgb>{0x00FFFF}) << "its destination";
    EXPECT_EQ(colours(2, 5, 5), QSet<QRgb>{0xFFFFFF}) << "to another level";
    EXPECT_EQ(colours(3, 0, 0), QSet<QRgb>{0xFFFFFF}) << "a ladder to another level";
    // Shapes are compared without their colours, so a green number and a cyan one can be the same
    // number.
    EXPECT_EQ(GlyphAt(image, inside(2, 2, 2), size).shape, GlyphAt(image, inside(3, 4, 4), size).shape)
        << "the destination shows its teleporter's number";
}

TEST_F(RendererTest, WallsComeFromTheirTilesAndSeeThroughTilesKeepWhatLiesBelow)
{
    CWizardryData& loaded = load(Edition::Dos);
    GiveTiles(loaded);
    QImage passage = Tile(17, 32);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is stored. The left 8 of 32 columns become black, which a wall tile treats as
    // see-through.
    QPainter(&passage).fillRect(0, 0, 8, 32, Qt::black);
    loaded.m_arrMapDetailLarge[17] = passage;
    MapLevel source(Edition::Dos);
    source.setQuadrant(0, 8, 8);
    source.setWall(0, 2, 3, true, 2);
    source.setWall(0, 4, 3, true, 1);
    source.setWall(0, 5, 5, false, 3);
    source.setFlag(0, 4, 3, 1);
    const CMapData map = Model(source, 6); // solid walls are tile 15 here
    const QImage image = render(map, 2, 0, 0);

    const QPoint north = cellAt(0, 2, 3) - QPoint(2, 2); // the band above the cell
    EXPECT_EQ(TileAt(image, north + QPoint(9, 1)), 15);
    // A vertical band starts two pixels before the next cell, so with cells of 15 pixels it is 13
    // to the right of this one.
    const QPoint east = cellAt(0, 5, 5) + QPoint(13, -2);
    EXPECT_EQ(image.pixel(east + QPoint(1, 9)) & 0xFFFFFF, RightColour(20) & 0xFFFFFF)
        << "a door's vertical tile, from its right part";
    const QPoint seeThrough = cellAt(0, 4, 3) - QPoint(2, 2);
    // Column 12 is past the 8 black ones and shows the tile. Column 4 is among them, and row 2 of
    // the band is the first row of the cell's picture, which shows through.
    EXPECT_EQ(TileAt(image, seeThrough + QPoint(12, 1)), 17);
    EXPECT_EQ(TileAt(image, seeThrough + QPoint(4, 2)), TileAt(image, centre(0, 4, 3)))
        << "the black part of a passage keeps the cell picture";
    EXPECT_EQ(TileAt(image, centre(0, 4, 3)), 2) << "landscape mask 0 on map 6";

    // Leaves tiles 0 to 14, so the solid wall's tile 15 is just past the end.
    loaded.m_arrMapDetailLarge.resize(15); // no solid wall tile
    loaded.m_arrMapDetailSmall.resize(15);
    const QImage missing = render(map, 2, 0, 0);
    EXPECT_EQ(TileAt(missing, north + QPoint(9, 1)), -1) << "a missing tile draws nothing";
}

TEST_F(RendererTest, AMissingTileLeavesItsCellBlack)
{
    CWizardryData& loaded = load(Edition::Gold);
    GiveTiles(loaded);
    // An index far beyond the pictures that exist, for the teleporter alone. The other cells must
    // still get their own tiles.
    loaded.m_mapTileIndex[kEventTeleporter + 4] = 500;
    const CMapData map = level(6);
    const QImage image = render(map, 2, kAll, 0);
    EXPECT_EQ(TileAt(image, centre(0, 1, 1)), -1);
    EXPECT_EQ(TileAt(image, centre(1, 3, 3)), Named(kEventFight + 4)) << "after it, the right tiles";

    MapLevel source(Edition::Gold);
    source.setQuadrant(0, 8, 8);
    source.setFlag(0, 3, 3, 1);
    const CMapData dungeonMap = Model(source, 23); // the renderer keeps pointing at it
    const QImage dungeon = render(dungeonMap, 2, kAll, 0);
    EXPECT_EQ(TileAt(dungeon, centre(0, 3, 3)), -1) << "map 23's landscape mask 0 has no picture";
    // The neighbour without the flag still shows tile 0, so only the flagged cell lacks a picture.
    EXPECT_EQ(TileAt(dungeon, centre(0, 3, 4)), 0);

    loaded.m_arrMapDetailLarge.clear();
    EXPECT_EQ(render(map, 2, kAll, 0x4F).size(), QSize(map.m_nWidth * 14 + 4, map.m_nHeight * 14 + 4))
        << "no pictures loaded at all";
}

TEST_F(RendererTest, HatchingOutlinesMarkersAndTheParty)
{
    CWizardryData& loaded = load(Edition::Dos);
    GiveTiles(loaded);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(qRgb(1, 2, 3));
    loaded.usePictures(CWizardryData::PictureList::ItemGlyphs);
    // All glyphs are alike, so the marker check shows that a glyph is drawn at the cell but not
    // which one was picked.
    loaded.m_ilItemGlyphs.assign(8, glyph);
    MapLevel source(Edition::Dos);
    source.setQuadrant(0, 8, 8);
    source.setQuadrant(1, 16, 8);
    source.setFlag(0, 2, 2, 1);
    const CMapData map = Model(source, 6);
    const QImage plain = render(map, 2, 0, 0);

    const QImage hatched = render(map, 2, 0, 1);
    const QPoint at = cellAt(0, 2, 2);
    for (int row = 0; row < 2; ++row) {
        const int y = at.y() + row;
        // The hatching is a checkerboard over the whole image: in an even pixel row the cell's
        // first pixel is red, in an odd one the second. The pixel beside it must be as it was
        // without hatching.
        EXPECT_EQ(hatched.pixel(at.x() + y % 2, y) & 0xFFFFFF, 0xC80000u);
        EXPECT_EQ(hatched.pixel(at.x() + 1 - y % 2, y), plain.pixel(at.x() + 1 - y % 2, y));
    }
    EXPECT_EQ(hatched.pixel(centre(0, 3, 2)), plain.pixel(centre(0, 3, 2)));

    // Set up by hand, because render() of the fixture starts with a new renderer and would drop
    // the markers, the party and the selection.
    renderer = CMapRenderer();
    renderer.setMap(&map, 6);
    renderer.setScale(2);
    renderer.m_bQuadrantNumbers = true;
    renderer.m_nSelectedQuadrant = 1;
    const MapMarker markers[] = {{0, 6, 6, 3}};
    // The array is a local of this test and has to exist until the drawing is done.
    renderer.m_pMarkers = markers;
    renderer.setPartyMarker(0, 5, 1, 0, kEast);
    const QImage marked = renderer.render();
    const QPoint digit = cellAt(1, 3, 5); // the "1" of quadrant 1
    // The digit is hatched like the cells above, so its red pixel also moves by one with the
    // parity of the row.
    EXPECT_EQ(marked.pixel(digit.x() + digit.y() % 2, digit.y()) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(marked.pixel(cellAt(1, 3, 4)), plain.pixel(cellAt(1, 3, 4)));
    // Quadrant 1 begins 8 cells of 15 pixels from the left, at 120. Its right outline is at 120 +
    // 120 + 2 = 242, inside a drawing 244 pixels wide.
    const int left = 15 * 8;
    EXPECT_EQ(marked.pixel(left, 40) & 0xFFFFFF, 0x80F8F8u) << "the selected quadrant's outline";
    EXPECT_EQ(marked.pixel(left + 8 * 15 + 2, 40) & 0xFFFFFF, 0x80F8F8u);
    EXPECT_EQ(marked.pixel(centre(0, 6, 6)) & 0xFFFFFF, 0x010203u) << "an item marker";
    EXPECT_EQ(marked.pixel(centre(0, 5, 1)) & 0xFFFFFF,
              (plain.pixel(centre(0, 5, 1)) | TileColour(31 + kEast)) & 0xFFFFFF)
        << "the party facing east, or-ed over the cell";
    EXPECT_TRUE(renderer.m_pMarkers.empty()) << "markers apply to one render";
    // A quadrant of -1 means no party. A caller must set the party and the markers again before
    // each drawing that should show them.
    EXPECT_EQ(renderer.m_party.quadrant, -1);
}

} // namespace
