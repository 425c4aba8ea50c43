/*
 * Checks the map model against the bytes of the game files: fields packed into bits, walls
 * borrowed from neighbouring quadrants, the sorted event slots and the links between events.
 * Expected blocks mostly come from the fixtures, which do their own packing, so the model is not
 * measured by itself. An edition must be loaded or set before a model is used, because block
 * sizes, counts and rules depend on global state. Several tests also hold that operations which do
 * nothing leave the bytes and the changed flag alone, and that writes stay within the edition's
 * part of the blocks.
 */
#include "maptest.h"
#include "maptiles.h"

#include "gamedata/editionconstants.h"
#include "maplevels.h"
#include "recordtables.h"

#include <functional>

namespace {

using fixtures::Edition;
using fixtures::MapEvent;
using fixtures::MapLevel;

// Also supplies the suffix of the parameterised tests, where GoogleTest accepts only letters,
// digits and underscores.
const char* EditionName(Edition edition)
{
    return edition == Edition::Bane ? "Bane" : edition == Edition::Dos ? "Dos" : "Gold";
}

// Copies the bytes, so two blocks can be joined with + and a mismatch is printed by value and not
// as a pointer.
QByteArray Bytes(const uint8_t* data, int size)
{
    return QByteArray(reinterpret_cast<const char*>(data), size);
}

class MapDataTest : public MapTest {};

TEST_F(MapDataTest, ABaneFeatureChangesOnlyItsNibbleAndTheStoredLevelIsTheCopy)
{
    CWizardryData& loaded = load(Edition::Bane);
    CMapData map = level(3);
    // Copies the whole array, beyond the part that this edition uses, so a write past the level's
    // end would show up as well.
    auto expected = map.m_pMapBlock;
    // Keeps the low nibble, which belongs to another cell, and puts 9 into the high one.
    expected[574] = uint8_t((expected[574] & 0x0F) | 0x90);

    map.setFeature({2, 5, 1}, 9);
    EXPECT_EQ(map.m_pMapBlock, expected) << "only the high nibble of byte 574, nothing at or beyond 1346";
    EXPECT_TRUE(map.m_bChanged);

    StoreMapLevel(3, map);
    // Storing clears the flag on the model, which is what keeps a stored level from being asked
    // about again.
    EXPECT_FALSE(map.m_bChanged);
    EXPECT_TRUE(loaded.isModified());
    EXPECT_TRUE(loaded.isModified(GameFile::Maps));
    // Level 3 takes up bytes 9672 to 12757 of the new-game image: 3086 bytes, which are 1346 of
    // map block followed directly by 1740 of events.
    EXPECT_EQ(Bytes(loaded.getNewGameImage().data() + 9672, 12758 - 9672),
              Bytes(map.m_pMapBlock.data(), 1346) + Bytes(map.m_pEventBlock.data(), 1740));
}

TEST_F(MapDataTest, ACodsFeatureChangesExactlyItsThreeUnits)
{
    load(Edition::Dos);
    CMapData map = level(0);
    // A row of eight cells with 6 bits each takes 6 bytes and a quadrant 48, so row 2 of quadrant
    // 5 starts at 1200 + 240 + 12 = 1452.
    const int row = 1200 + 48 * 5 + 6 * 2;
    // Fills the row with differing bytes that are not zero, so bits of the neighbouring cells
    // would be seen to change. The largest value is 165 + 85 = 250, which fits a byte.
    for (int i = 0; i < 6; ++i)
        map.m_pMapBlock[std::size_t(row + i)] = uint8_t(0xA5 + 17 * i);
    auto expected = map.m_pMapBlock;
    // A feature is stored as three units of two bits, the highest first: 45 = 2 * 16 + 3 * 4 + 1.
    // Cell 1 starts at bit 6 of the row, so the 2 fills the top of the first byte, and the 3 and
    // the 1 fill the low four bits of the next. There 0xB6 becomes 0xB7.
    expected[std::size_t(row)] = uint8_t((expected[std::size_t(row)] & 0x3F) | 2 << 6);
    expected[std::size_t(row + 1)] = uint8_t((expected[std::size_t(row + 1)] & 0xF0) | 3 | 1 << 2);

    map.setFeature({5, 1, 2}, 45); // units 2, 3, 1
    EXPECT_EQ(map.m_pMapBlock, expected);
    EXPECT_EQ(map.getFeature(5, 1, 2), 45);
}

TEST_F(MapDataTest, EveryLevelHandedBackUneditedLeavesTheGameFilesAsTheyWere)
{
    for (const Edition edition : {Edition::Bane, Edition::Dos}) {
        for (const bool patterned : {false, true}) {
            // Each round needs new files, because the comparison is with the state before any
            // level was stored.
            game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
            if (patterned) // blocks of arbitrary bytes, as a damaged file holds
                fixtures::FillRecords(*game);
            CWizardryData& loaded = load();
            // These are copies. A reference would follow the changes made by StoreMapLevel and be
            // equal to itself in any case.
            const std::vector<uint8_t> scenario = loaded.getScenarioImage();
            const std::vector<uint8_t> newGame = loaded.getNewGameImage();
            for (int n = 0; n < g_nLevelCount; ++n) {
                CMapData map = level(n);
                StoreMapLevel(n, map);
            }
            // Compared inside EXPECT_TRUE so that a failure does not print both images in full.
            EXPECT_TRUE(loaded.getScenarioImage() == scenario) << EditionName(edition) << patterned;
            EXPECT_TRUE(loaded.getNewGameImage() == newGame) << EditionName(edition) << patterned;
        }
    }
}

// One field written by the fixture's layout and by the model: both give the
// same bytes, and the model reads back what the fixture wrote.
struct FieldWrite {
    // The kind decides how the numbers below are read. A quadrant uses x and y as its position on
    // the map, a feature keeps its direction in extra, and Sets packs two set indexes into value
    // and puts the chance into extra.
    enum Kind { Quadrant, NorthWall, EastWall, Feature, Flag, Sets } kind;
    int q, x, y, value, extra;
};

// These writes run for both editions, so quadrants stay at 11 or below, walls at 3 and features at
// 15. Order matters for the flag 8 rows of quadrant 5: they fill its battle list from the first
// entry on, and a later check expects exactly that order. In the Sets row, 7 | 3 << 4 means set 7
// first, set 3 second and a chance of 45.
const FieldWrite kWrites[] = {
    {FieldWrite::Quadrant, 0, 8, 16, 0, 0},      {FieldWrite::Quadrant, 11, 200, 3, 0, 0},
    {FieldWrite::NorthWall, 0, 0, 0, 2, 0},      {FieldWrite::NorthWall, 3, 3, 7, 1, 0},
    {FieldWrite::NorthWall, 11, 7, 7, 3, 0},     {FieldWrite::EastWall, 1, 4, 2, 3, 0},
    {FieldWrite::EastWall, 10, 5, 6, 2, 0},      {FieldWrite::Feature, 2, 0, 4, 13, 1},
    {FieldWrite::Feature, 2, 1, 4, 7, 3},        {FieldWrite::Feature, 2, 2, 4, 11, 2},
    {FieldWrite::Feature, 2, 7, 4, 15, 0},       {FieldWrite::Feature, 9, 6, 0, 5, 1},
    {FieldWrite::Flag, 4, 0, 0, 1, 0},           {FieldWrite::Flag, 4, 7, 7, 2, 0},
    {FieldWrite::Flag, 5, 1, 2, 8, 0},           {FieldWrite::Flag, 5, 7, 7, 8, 0},
    {FieldWrite::Flag, 5, 3, 0, 8, 0},           {FieldWrite::Flag, 5, 0, 4, 8, 0},
    {FieldWrite::Flag, 5, 6, 5, 8, 0},           {FieldWrite::Flag, 1, 2, 2, 8, 0},
    {FieldWrite::Sets, 6, 0, 0, 7 | 3 << 4, 45},
};

// Wizardry VII's wider fields take the larger values too.
const FieldWrite kCodsWrites[] = {
    {FieldWrite::NorthWall, 15, 6, 1, 7, 0},         {FieldWrite::EastWall, 14, 7, 0, 5, 0},
    {FieldWrite::Feature, 12, 3, 3, 45, 2},          {FieldWrite::Feature, 12, 4, 3, 63, 1},
    {FieldWrite::Feature, 12, 5, 3, 17, 0},          {FieldWrite::Flag, 13, 2, 6, 4, 0},
    {FieldWrite::Sets, 15, 0, 0, 11 | 10 << 4, 100},
};

void ApplyToFixture(MapLevel& level, const FieldWrite& w)
{
    switch (w.kind) {
    case FieldWrite::Quadrant:
        level.setQuadrant(w.q, w.x, w.y);
        break;
    case FieldWrite::NorthWall:
        level.setWall(w.q, w.x, w.y, true, w.value);
        break;
    case FieldWrite::EastWall:
        level.setWall(w.q, w.x, w.y, false, w.value);
        break;
    case FieldWrite::Feature:
        level.setFeature(w.q, w.x, w.y, w.value, w.extra);
        break;
    case FieldWrite::Flag:
        level.setFlag(w.q, w.x, w.y, w.value);
        break;
    case FieldWrite::Sets:
        // Undoes the packing: 55 gives 55 & 15 = 7 and 55 >> 4 = 3.
        level.setQuadrantSets(w.q, w.value & 15, w.value >> 4, w.extra);
        break;
    }
}

// Makes the same change as ApplyToFixture, but through the model's setters. Feature and direction,
// and likewise the two sets and the chance, need separate calls here where the fixture takes them
// together.
void ApplyToModel(CMapData& map, const FieldWrite& w)
{
    const MapCellPos cell{w.q, w.x, w.y};
    switch (w.kind) {
    case FieldWrite::Quadrant:
        map.setQuadrantPosition(w.q, w.x, w.y);
        break;
    case FieldWrite::NorthWall:
        map.setStoredWall(cell, w.value, true);
        break;
    case FieldWrite::EastWall:
        map.setStoredWall(cell, w.value, false);
        break;
    case FieldWrite::Feature:
        map.setFeature(cell, w.value);
        map.setFeatureDirection(cell, w.extra);
        break;
    case FieldWrite::Flag:
        map.setCellFlags(cell, w.value, true);
        break;
    case FieldWrite::Sets:
        map.setMonsterSetIndex(w.q, 0, w.value & 15);
        map.setMonsterSetIndex(w.q, 1, w.value >> 4);
        map.setSetChance(w.q, w.extra);
        break;
    }
}

void ExpectRead(const CMapData& map, const FieldWrite& w)
{
    // Names the field and cell in a failure, because the same checks run for a whole table. The
    // kind appears as its number in the enum.
    const std::string where = std::to_string(w.kind) + " q" + std::to_string(w.q) + " (" + std::to_string(w.x) + "," +
                              std::to_string(w.y) + ")";
    switch (w.kind) {
    case FieldWrite::Quadrant:
        EXPECT_EQ(map.getQuadrantPosition(w.q).x, w.x) << where;
        EXPECT_EQ(map.getQuadrantPosition(w.q).y, w.y) << where;
        break;
    case FieldWrite::NorthWall:
        EXPECT_EQ(map.getStoredWall(w.q, w.x, w.y, true), w.value) << where;
        break;
    case FieldWrite::EastWall:
        EXPECT_EQ(map.getStoredWall(w.q, w.x, w.y, false), w.value) << where;
        break;
    case FieldWrite::Feature:
        EXPECT_EQ(map.getFeature(w.q, w.x, w.y), w.value) << where;
        EXPECT_EQ(map.getFeatureDirection(w.q, w.x, w.y), w.extra) << where;
        break;
    case FieldWrite::Flag:
        // Tests the one bit and not the whole value, since a cell may carry several flags.
        EXPECT_TRUE(map.getCellFlags(w.q, w.x, w.y) & w.value) << where;
        break;
    case FieldWrite::Sets:
        EXPECT_EQ(map.getMonsterSetIndex(w.q, 0), w.value & 15) << where;
        EXPECT_EQ(map.getMonsterSetIndex(w.q, 1), w.value >> 4) << where;
        EXPECT_EQ(map.getSetChance(w.q), w.extra) << where;
        break;
    }
}

class MapFieldTest : public MapTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(MapFieldTest, TheModelWritesAndReadsEveryFieldAsTheGameStoresIt)
{
    load(GetParam());
    const bool bane = GetParam() == Edition::Bane;
    MapLevel expected(GetParam());
    // Both sides start from the same blank level, so any difference in the end comes from the
    // writes.
    CMapData map = Model(MapLevel(GetParam()));
    std::vector<FieldWrite> writes(std::begin(kWrites), std::end(kWrites));
    // These rows use quadrants 12 to 15 and values such as feature 45 and wall 7, which the
    // narrower fields of the Bane edition cannot hold.
    if (!bane)
        writes.insert(writes.end(), std::begin(kCodsWrites), std::end(kCodsWrites));
    for (const FieldWrite& w : writes) {
        ApplyToFixture(expected, w);
        ApplyToModel(map, w);
    }
    EXPECT_EQ(Bytes(map.m_pMapBlock.data(), g_nMapBlockSize), expected.mapBlock());
    // The array is as large as the biggest edition needs. The bytes past this edition's block must
    // stay zero.
    EXPECT_EQ(Bytes(map.m_pMapBlock.data() + g_nMapBlockSize, kMapBlockCapacity - g_nMapBlockSize),
              QByteArray(kMapBlockCapacity - g_nMapBlockSize, '\0'));

    // Reads the fixture's bytes and not those the model wrote. A model that packs and unpacks with
    // the same mistake would otherwise agree with itself.
    const CMapData read = Model(expected);
    for (const FieldWrite& w : writes)
        ExpectRead(read, w);
    EXPECT_EQ(read.getCellFlags(5, 2, 2), 0) << "an unlisted cell";
    if (bane) {
        // Five cells of quadrant 5 listed; entries span the bytes of both words.
        const std::array<int, 2> words = read.readBaneBattleList(5);
        // The first word holds the x and the second the y of each entry, 3 bits apiece. The cells
        // were listed as (1, 2), (7, 7), (3, 0), (0, 4) and (6, 5), so the first word is 1 + 56 +
        // 192 + 0 + 24576 = 24825.
        EXPECT_EQ(words[0], 1 | 7 << 3 | 3 << 6 | 0 << 9 | 6 << 12);
        EXPECT_EQ(words[1], 2 | 7 << 3 | 0 << 6 | 4 << 9 | 5 << 12);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, MapFieldTest, ::testing::Values(Edition::Bane, Edition::Dos),
                         [](const auto& param) { return std::string(EditionName(param.param)); });

TEST_F(MapDataTest, TheBaneBattleListHoldsFiveCellsAndNeverCellZero)
{
    load(Edition::Bane);
    CMapData map = Model(MapLevel(Edition::Bane));
    // One more cell than the list has entries. The last write wraps round to entry 0 and pushes
    // out (1, 1), while the other four stay.
    const int cells[6][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    for (const auto& cell : cells)
        map.setBaneBattleCell(3, cell[0], cell[1], true);
    EXPECT_TRUE(map.isBaneBattleCell(3, 6, 6)) << "the sixth cell takes entry 0";
    EXPECT_FALSE(map.isBaneBattleCell(3, 1, 1));
    EXPECT_TRUE(map.isBaneBattleCell(3, 2, 2));

    const auto full = map.m_pMapBlock;
    // Three bits of x and three of y, all zero, look the same as an unused entry, so this cell
    // cannot be stored.
    map.setBaneBattleCell(3, 0, 0, true);
    EXPECT_EQ(map.m_pMapBlock, full) << "(0, 0) is the empty entry and is never listed";
    map.setBaneBattleCell(3, 7, 1, false);
    EXPECT_EQ(map.m_pMapBlock, full) << "clearing an unlisted cell";
    // In this edition the battle flag of a cell is not a bit of its own: clearing it through
    // setCellFlags has to remove the cell from the list.
    map.setCellFlags({3, 4, 4}, kCellFlagBattle, false);
    EXPECT_FALSE(map.isBaneBattleCell(3, 4, 4));
    EXPECT_EQ(map.getCellFlags(3, 4, 4), 0);

    CMapData empty = Model(MapLevel(Edition::Bane));
    empty.setBaneBattleCell(0, 0, 0, true);
    EXPECT_EQ(empty.readBaneBattleList(0), (std::array<int, 2>{0, 0}));
}

TEST_F(MapDataTest, TheLayoutShrinksWideGapsAndStartsAtTheFirstUsedPosition)
{
    load(Edition::Bane);
    MapLevel source(Edition::Bane);
    source.setQuadrant(1, 8, 0);
    source.setQuadrant(2, 40, 0);
    const CMapData map = Model(source);
    // Positions are counted from the first used column, 8. For a quadrant at 0 that gives -8,
    // which is 248 in an unsigned byte.
    EXPECT_EQ(map.getLayoutPosition(0).x, 248) << "unused at (0, 0): off the drawing";
    EXPECT_EQ(map.getLayoutPosition(1).x, 0);
    // Quadrant 1 covers columns 8 to 15 and quadrant 2 starts at 40. The 24 empty columns shrink
    // to 4, so quadrant 2 is drawn at 8 + 4 = 12 and the width is 12 + 8 = 20.
    EXPECT_EQ(map.getLayoutPosition(2).x, 12);
    EXPECT_EQ(map.m_nWidth, 20);
    EXPECT_EQ(map.m_nHeight, 8);

    const CMapData nothing = Model(MapLevel(Edition::Bane));
    // When no quadrant has a position of its own, they all count as used and lie on top of each
    // other, which makes one quadrant's width.
    EXPECT_EQ(nothing.m_nWidth, 8) << "every quadrant at (0, 0)";
    EXPECT_EQ(nothing.getLayoutPosition(5).x, 0);

    const CMapData sample = Model(fixtures::SampleLevel(Edition::Bane, 2));
    EXPECT_EQ(sample.m_nWidth, 32);
    EXPECT_EQ(sample.m_nHeight, 28) << "the lifted top row keeps a gap of 12 from the row below";
    // The top row starts at 20 and is 8 cells high, which gives the height of 28.
    EXPECT_EQ(sample.getLayoutPosition(9).y, 20);
}

TEST_F(MapDataTest, NeighbourCellsAndTheWallsTheyLend)
{
    load(Edition::Dos);
    MapLevel source(Edition::Dos);
    source.setQuadrant(0, 8, 8);
    source.setQuadrant(1, 16, 11); // east of 0, three cells higher
    source.setQuadrant(2, 11, 16); // north of 0, three cells east
    // The remaining quadrants are put far away so that none of them adjoins the three under test.
    for (int q = 3; q < 16; ++q)
        source.setQuadrant(q, 100, 100);
    source.setWall(0, 7, 5, false, 6);
    source.setWall(0, 4, 7, true, 3);
    source.setWall(1, 0, 5, true, 1);
    // The map number matters here, because walls at the edge of a level follow rules that differ
    // from map to map.
    CMapData map = Model(source, 15);

    // Cell (0, 2) of quadrant 1 lies at (16, 13) on the map. The cell west of it, (15, 13), is (7,
    // 5) of quadrant 0, whose origin is (8, 8).
    EXPECT_EQ(map.getNeighbourCell(1, 0, 2, kWest), (MapCellPos{0, 7, 5}));
    EXPECT_EQ(map.getNeighbourCell(0, 7, 5, kEast), (MapCellPos{1, 0, 2}));
    EXPECT_EQ(map.getNeighbourCell(2, 1, 0, kSouth), (MapCellPos{0, 4, 7}));
    EXPECT_EQ(map.getNeighbourCell(0, 4, 7, kNorth), (MapCellPos{2, 1, 0}));
    EXPECT_EQ(map.getNeighbourCell(0, 7, 0, kEast), (MapCellPos{})) << "below quadrant 1";
    EXPECT_EQ(map.getNeighbourCell(0, 0, 0, kSouth), (MapCellPos{}));

    MapWallOrigin origin;
    // Only north and east walls are stored. The west and south walls of a cell are borrowed from
    // its neighbours, and `origin` tells whether one was found or the edge rule had to step in.
    MapCellWalls walls = map.getCellWalls(1, 0, 2, &origin);
    EXPECT_EQ(walls.west, 6) << "the east wall of quadrant 0's cell";
    EXPECT_EQ(walls.south, 0);
    EXPECT_FALSE(origin.westFromEdgeRule);
    walls = map.getCellWalls(2, 1, 0, &origin);
    EXPECT_EQ(walls.south, 3) << "the north wall of quadrant 0's cell";
    EXPECT_FALSE(origin.southNeighbourMissing);
    walls = map.getCellWalls(1, 0, 6, &origin); // above quadrant 0
    EXPECT_EQ(walls.west, 2) << "map 15's edge is solid";
    EXPECT_EQ(walls.south, 1) << "the stored north wall of the cell below";
    EXPECT_TRUE(origin.westFromEdgeRule);
    walls = map.getCellWalls(0, 0, 0, &origin);
    EXPECT_EQ(walls.west, 2);
    EXPECT_EQ(walls.south, 2);
    EXPECT_TRUE(origin.southNeighbourMissing);
}

// The wall at a level's edge, by map (Wizardry VII) for the three other walls a, b, c.
struct EdgeCase {
    int map;
    int q, x, y;
    // The sum of the masks set on the cell; a, b and c are handed to getEdgeWall as they are, and
    // wall is the result expected.
    int flags;
    int a, b, c;
    int wall;
};

TEST_F(MapDataTest, EdgeWallsFollowTheRulesOfEachMap)
{
    load(Edition::Dos);
    // Rows of the same map often differ in a single input to show what its rule looks at. On map 4
    // in quadrant 3, flag 4 turns 0 into 2. On map 27 in quadrant 6, cell (3, 0) gives 4, but (3,
    // 2) and (4, 0) give 2.
    const EdgeCase cases[] = {
        {0, 0, 0, 0, 0, 2, 2, 2, 2},  {0, 0, 0, 0, 0, 2, 2, -1, 2},  {13, 0, 0, 0, 0, 2, 4, 2, 4},
        {4, 3, 0, 0, 0, 2, 2, 2, 0},  {4, 3, 0, 0, 4, 2, 2, 2, 2},   {4, 2, 0, 0, 0, 1, 2, 2, 4},
        {9, 0, 0, 0, 1, 2, 2, 2, 0},  {9, 3, 0, 0, 0, 1, 1, 1, 0},   {9, 2, 0, 0, 2, 2, 2, 2, 2},
        {12, 2, 0, 3, 1, 2, 2, 2, 0}, {12, 13, 0, 3, 1, 2, 2, 2, 2}, {12, 2, 0, 0, 1, 1, 2, 2, 4},
        {7, 5, 0, 0, 0, 1, 1, 1, 2},  {7, 4, 0, 0, 0, 1, 1, 1, 4},   {7, 4, 0, 0, 0, 2, 2, 2, 2},
        {19, 0, 0, 0, 2, 1, 1, 1, 0}, {31, 0, 0, 0, 1, 1, 1, 1, 2},  {27, 6, 3, 0, 0, 1, 1, 1, 4},
        {27, 6, 3, 2, 0, 1, 1, 1, 2}, {27, 6, 4, 0, 0, 1, 1, 1, 2},  {24, 0, 0, 0, 7, 4, 4, 4, 2},
    };
    for (const EdgeCase& c : cases) {
        MapLevel source(Edition::Dos);
        // Splits the sum into single masks: 7 becomes the three calls for 1, 2 and 4.
        for (const int flag : {1, 2, 4}) {
            if (c.flags & flag)
                source.setFlag(c.q, c.x, c.y, flag);
        }
        const CMapData map = Model(source, c.map);
        EXPECT_EQ(map.getEdgeWall(c.q, c.x, c.y, c.a, c.b, c.c), c.wall)
            << "map " << c.map << " q" << c.q << " (" << c.x << "," << c.y << ") flags " << c.flags;
    }
    // The edition has to be switched by a load before a Bane level can be modelled.
    load(Edition::Bane);
    EXPECT_EQ(Model(MapLevel(Edition::Bane), 3).getEdgeWall(0, 0, 0, 1, 1, -1), 2);
}

struct PictureCase {
    bool bane;
    int map;
    int flags;
    int picture;
};

struct EnclosedCase {
    bool bane;
    int map;
    int west, north, east, south;
    int fallback;
    int picture;
};

TEST_F(MapDataTest, CellPicturesFollowTheMasksAndTheEnclosingWalls)
{
    // A combination of masks can have a result of its own: on map 10, mask 1 gives picture 1 but
    // masks 1 and 2 together give 5. A cell without any mask can have a picture too, as on map 31.
    const PictureCase masks[] = {
        {true, 8, 1, 0},   {true, 8, 2, 1},   {true, 12, 3, 0},   {true, 12, 1, -1}, {true, 12, 0, 1},
        {true, 3, 1, -1},  {true, 3, 2, 1},   {false, 0, 1, 2},   {false, 6, 4, 3},  {false, 13, 2, 4},
        {false, 9, 5, 1},  {false, 11, 4, 3}, {false, 10, 3, 5},  {false, 10, 1, 1}, {false, 7, 4, 3},
        {false, 27, 1, 0}, {false, 14, 3, 1}, {false, 16, 4, 2},  {false, 31, 0, 3}, {false, 19, 1, 3},
        {false, 19, 4, 2}, {false, 20, 1, 3}, {false, 23, 5, -1}, {false, 26, 4, 1}, {false, 15, 0, 0},
        {false, 29, 4, 1}, {false, 22, 3, 0}, {false, 25, 2, 5},  {false, 25, 4, 1},
    };
    // When the four walls do not match a map's rule, the fallback is returned: Bane map 0 gives 2
    // with four walls of 2, but the fallback 1 when the north wall is 3. The fallback can also
    // steer the choice: on map 7 with walls 1, 2, 2 and 4 it decides between 7 and 8.
    const EnclosedCase enclosed[] = {
        {true, 0, 2, 2, 2, 2, 1, 2},   {true, 0, 2, 3, 2, 2, 1, 1},   {false, 14, 2, 2, 2, 2, 1, 6},
        {false, 19, 2, 4, 2, 2, 1, 1}, {false, 17, 2, 2, 2, 2, 0, 5}, {false, 28, 2, 2, 2, 2, 0, 8},
        {false, 7, 2, 2, 2, 2, 0, 8},  {false, 27, 4, 4, 4, 4, 0, 7}, {false, 7, 4, 2, 2, 4, 0, 7},
        {false, 7, 1, 2, 2, 4, 3, 7},  {false, 7, 1, 2, 2, 4, 0, 8},  {false, 2, 3, 3, 3, 3, 0, 7},
        {false, 2, 2, 2, 4, 4, 0, 7},  {false, 2, 1, 2, 2, 4, 0, 6},  {false, 6, 2, 4, 4, 4, 0, 7},
        {false, 6, 4, 2, 2, 4, 0, 6},  {false, 0, 2, 4, 4, 4, 3, 7},  {false, 11, 1, 1, 1, 1, 3, 7},
        {false, 5, 2, 2, 2, 2, 3, 6},  {false, 9, 4, 2, 2, 4, 3, 3},
    };
    for (const PictureCase& c : masks) {
        // The picture functions take the edition from this global and need no loaded game. It is
        // set for each row because the table mixes both editions.
        wiz.m_bBane = c.bane;
        EXPECT_EQ(GetCellPictureByMasks(c.map, c.flags), c.picture)
            << c.bane << " map " << c.map << " flags " << c.flags;
    }
    for (const EnclosedCase& c : enclosed) {
        wiz.m_bBane = c.bane;
        EXPECT_EQ(GetEnclosedCellPicture(c.map, c.west, c.north, c.east, c.south, c.fallback), c.picture)
            << c.bane << " map " << c.map << " W" << c.west << " N" << c.north << " E" << c.east << " S" << c.south;
    }
}

// The event slots as the tests lay them out, read back through the block.
class MapEventTest : public MapTest {
protected:
    void SetUp() override { load(Edition::Dos); }

    // Reads the raw byte behind the 240 slots of 12 bytes, at 2880 + q. In the file 255 stands for
    // a quadrant without events, which the model's getFirstEvent reports as -1.
    int firstEvent(const CMapData& map, int q) const { return map.m_pEventBlock[std::size_t(12 * 240 + q)]; }
};

TEST_F(MapEventTest, TheFirstEventOfAnEmptyLevelTakesTheLastSlotWithItsInitialValues)
{
    CMapData map = Model(MapLevel(Edition::Dos));
    // The slots are filled from the end, so used slots always form a block up to 239. The -1 means
    // that no event is named to insert after.
    EXPECT_EQ(map.insertEvent({4, 2, 3}, kEventPartyMover, -1), 239);
    EXPECT_EQ(firstEvent(map, 4), 239);
    EXPECT_EQ(firstEvent(map, 3), 255);
    // The stored kind is not the event type passed in; a conversion lies between them.
    EXPECT_EQ(map.getEventKind(239), 2);
    EXPECT_EQ(map.getEventCell(239), (MapCellPos{4, 2, 3}));
    EXPECT_EQ(map.getEventParam4(239), 1);
    EXPECT_EQ(map.getEventParam2(239), 3);
    EXPECT_EQ(map.getEventParam3(239), 0x101);
    EXPECT_TRUE(map.m_bChanged);

    int end = 0;
    EXPECT_EQ(map.findCellEvents({4, 2, 3}, &end), 239);
    // `end` is one past the last event of the cell, so a loop from the returned slot up to it
    // visits the whole run.
    EXPECT_EQ(end, 240);
}

// Two levels of Wizardry VI ship with blocks that are all zero: their
// first-event entries all read 0 while no slot is in use.
TEST_F(MapEventTest, AnAllZeroLevelHasNoEventsAndTakesItsFirstInTheLastSlot)
{
    const QByteArray zero(kEventBlockCapacity, '\0');
    const QByteArray mapBlock(kMapBlockCapacity, '\0');
    CMapData map;
    map.loadMap({reinterpret_cast<const uint8_t*>(mapBlock.constData()),
                 reinterpret_cast<const uint8_t*>(zero.constData()), 0, false});
    int end = 0;
    // An entry of 0 would normally name slot 0. As that slot holds no event, it must not be taken
    // for one in cell (0, 0) of quadrant 0.
    EXPECT_EQ(map.findCellEvents({0, 0, 0}, &end), -1);
    EXPECT_EQ(end, -1);
    EXPECT_EQ(map.getFirstEvent(0), -1);

    EXPECT_EQ(map.insertEvent({3, 2, 2}, kEventText, -1), 239);
    EXPECT_EQ(map.findCellEvents({0, 0, 0}, nullptr), -1);
    EXPECT_EQ(map.findCellEvents({3, 2, 2}, &end), 239);
    // The first insertion also rewrites the misleading zero entries of the other quadrants to 255.
    for (int q = 0; q < 16; ++q)
        EXPECT_EQ(firstEvent(map, q), q == 3 ? 239 : 255) << q;
    // These are 478 bytes, two for each of the slots 0 to 238.
    EXPECT_EQ(Bytes(map.m_pEventBlock.data(), 239 * 2), QByteArray(239 * 2, '\0')) << "nothing before the new slot";
}

TEST_F(MapEventTest, AFullLevelOrATypeWithoutAKindTakesNoEvent)
{
    MapLevel source(Edition::Dos);
    // Fills all 240 slots, each with a cell of its own and sorted by quadrant: event 70 is in
    // quadrant 70 / 64 = 1 at x 6, y 0.
    for (int n = 0; n < 240; ++n)
        source.addEvent({n / 64, n % 8, n / 8 % 8, 4});
    CMapData map = Model(source);
    // A copy, to show that a refused insertion has not moved any slot before giving up.
    const auto before = map.m_pEventBlock;
    EXPECT_EQ(map.insertEvent({15, 0, 0}, kEventFight, -1), -1);
    EXPECT_EQ(map.m_pEventBlock, before);
    EXPECT_FALSE(map.m_bChanged);

    CMapData empty = Model(MapLevel(Edition::Dos));
    EXPECT_EQ(empty.insertEvent({1, 1, 1}, kEventUnknown, -1), -1) << "no stored kind";
    EXPECT_EQ(empty.getFirstEvent(1), -1);
}

TEST_F(MapEventTest, NewEventsGoToTheirSortedPlace)
{
    MapLevel source(Edition::Dos);
    source.addEvent({2, 1, 1, 4, 0, 0, 0, 0, 1});
    source.addEvent({2, 1, 1, 3, 0, 0, 0, 0, 2});
    source.addEvent({2, 4, 0, 16, 0, 0, 0, 0, 3});
    source.addEvent({5, 0, 0, 16, 0, 0, 0, 0, 4});
    CMapData map = Model(source); // slots 236-239: ids 1, 2, 3, 4
    // Ids serve as labels: slots shift with every insertion, but an event keeps its id, so the
    // list shows the order.
    const auto idsFrom = [&map](int first) {
        std::vector<int> ids;
        for (int i = first; i < 240; ++i)
            ids.push_back(map.getEventId(i));
        return ids;
    };

    // To make room, the events before the new place move down by one slot. The returned slot is
    // already the final one.
    int slot = map.insertEvent({2, 1, 1}, kEventText, -1);
    map.setEventId(slot, 10);
    EXPECT_EQ(idsFrom(235), (std::vector<int>{1, 10, 2, 3, 4})) << "right after the cell's first event";
    // Slot 237 now holds id 2, the last event of this cell, so the new one goes between it and id
    // 3.
    slot = map.insertEvent({2, 1, 1}, kEventText, 237);
    map.setEventId(slot, 11);
    EXPECT_EQ(idsFrom(234), (std::vector<int>{1, 10, 2, 11, 3, 4})) << "after the run's last, named";
    // Column decides before row: y is 7, yet the event still goes before the one at (4, 0).
    slot = map.insertEvent({2, 3, 7}, kEventLoot, -1);
    map.setEventId(slot, 12);
    EXPECT_EQ(idsFrom(233), (std::vector<int>{1, 10, 2, 11, 12, 3, 4})) << "between x 1 and x 4";
    slot = map.insertEvent({2, 0, 5}, kEventLoot, -1);
    map.setEventId(slot, 13);
    EXPECT_EQ(idsFrom(232), (std::vector<int>{13, 1, 10, 2, 11, 12, 3, 4})) << "first of its quadrant";
    EXPECT_EQ(firstEvent(map, 2), 232);
    // Quadrant 3 had no events, so its place is found between those of quadrants 2 and 5, and its
    // entry changes from 255 to 238.
    slot = map.insertEvent({3, 6, 6}, kEventLoot, -1);
    map.setEventId(slot, 14);
    EXPECT_EQ(idsFrom(231), (std::vector<int>{13, 1, 10, 2, 11, 12, 3, 14, 4})) << "a quadrant without events";
    EXPECT_EQ(firstEvent(map, 3), 238);
    EXPECT_EQ(firstEvent(map, 5), 239);
    EXPECT_EQ(firstEvent(map, 4), 255);
}

TEST_F(MapEventTest, DeletingAnEventMovesItsQuadrantsFirstEntry)
{
    MapLevel source(Edition::Dos);
    source.addEvent({1, 0, 0, 4, 0, 0, 0, 0, 1});
    source.addEvent({2, 1, 1, 4, 0, 0, 0, 0, 2});
    source.addEvent({2, 1, 2, 3, 0, 0, 0, 0, 3});
    source.addEvent({3, 5, 5, 3, 0, 0, 0, 0, 4});
    CMapData map = Model(source); // 236-239

    // The events before the gap move up by one, so quadrant 1's event goes from 236 to 237. The
    // next event of quadrant 2 was already at 238, and the quadrant's entry has to move on to it.
    map.deleteEvent(237); // quadrant 2's first of two
    EXPECT_EQ(firstEvent(map, 1), 237);
    EXPECT_EQ(firstEvent(map, 2), 238);
    EXPECT_EQ(map.getEventId(238), 3);
    EXPECT_EQ(map.getEventKind(236), 0);
    // Quadrant 3 becomes empty and gets 255, while the entries of quadrants 1 and 2 both go up by
    // one with their events.
    map.deleteEvent(239); // quadrant 3's only one
    EXPECT_EQ(firstEvent(map, 3), 255);
    EXPECT_EQ(firstEvent(map, 2), 239);
    EXPECT_EQ(firstEvent(map, 1), 238);

    CMapData empty = Model(MapLevel(Edition::Dos));
    empty.deleteEvent(239);
    EXPECT_FALSE(empty.m_bChanged) << "nothing to delete";
}

TEST_F(MapEventTest, SwappingExchangesEveryFieldOfTwoEvents)
{
    MapLevel source(Edition::Dos);
    // Each field has a value that occurs nowhere else, so a field that was left out or mixed up
    // would show.
    source.addEvent({2, 1, 1, 4, 0x1111, 0x2222, 0x3333, 0x44, 5});
    source.addEvent({2, 1, 1, 16, 0xAAAA, 0xBBBB, 0xCCCC, 0xDD, 6});
    CMapData map = Model(source);
    map.swapEvents(238, 239);
    EXPECT_EQ(map.getEventKind(238), 16);
    EXPECT_EQ(map.getEventParam1(238), 0xAAAA);
    EXPECT_EQ(map.getEventParam2(238), 0xBBBB);
    EXPECT_EQ(map.getEventParam3(238), 0xCCCC);
    EXPECT_EQ(map.getEventParam4(238), 0xDD);
    EXPECT_EQ(map.getEventId(238), 6);
    EXPECT_EQ(map.getEventParam1(239), 0x1111);
    EXPECT_EQ(map.getEventId(239), 5);
    // Both events are in the same cell, so the swap leaves the sorting and the quadrant's first
    // slot as they were.
    EXPECT_EQ(firstEvent(map, 2), 238);
}

TEST_F(MapEventTest, KindsAndCellIndexes)
{
    struct TypeCase {
        int kind;
        int param3;
        int type;
    };
    // Kind 7 covers four types, told apart by bits of the third parameter. For the other kinds in
    // the table that parameter is 0.
    const TypeCase cases[] = {
        {7, 0x0100, kEventSecretButton}, {7, 0x00C0, kEventWallInverter}, {7, 0x0010, kEventLockedDoor},
        {7, 0, kEventNoPathAnomalies},   {1, 0, kEventTeleporter},        {15, 0, kEventLadder},
        {13, 0, kEventQuestion},         {17, 0, kEventUnknown17},        {20, 0, kEventUnknown},
        {25, 0, kEventFountain},         {0, 0, kEventUnknown},           {26, 0, kEventUnknown},
    };
    for (const TypeCase& c : cases)
        EXPECT_EQ(GetMapEventType(c.kind, c.param3), c.type) << c.kind << " " << c.param3;
    // Uses other bits than the table above: 3 gives the wall inverter just as 0xC0 does, and 1 the
    // locked door just as 0x10 does.
    const auto wallParam = [](int type) {
        return type == kEventSecretButton ? 0x200 : type == kEventWallInverter ? 3 : type == kEventLockedDoor ? 1 : 0;
    };
    // Goes from type to kind and back, which relies on the types being numbered without gaps
    // between the two ends.
    for (int type = kEventTeleporter; type <= kEventUnknown17; ++type)
        EXPECT_EQ(GetMapEventType(GetMapEventKind(type), wallParam(type)), type) << type;
    EXPECT_EQ(GetMapEventKind(kEventUnknown), 0);
    EXPECT_EQ(GetMapEventKind(99), 0);

    int x = -1;
    int y = -1;
    // Only the low ten bits count, four for the quadrant and three each for x and y. The upper six
    // are ignored, which the OR with 0xFC00 below checks as well.
    EXPECT_EQ(DecodeCellIndex(0xFFFF, x, y), 15);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(DecodeCellIndex(EncodeCellIndex(9, 3, 5) | 0xFC00, x, y), 9);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 5);
}

TEST_F(MapEventTest, TeleportersAndLaddersAreLinkedToTheirDestinations)
{
    const CMapData map = Model(fixtures::SampleLevel(Edition::Dos, 6), 6);
    int from = -1;
    int to = -1;
    const MapEventLink* a = map.findLinkFrom(0, 1, 1, &from);
    const MapEventLink* b = map.findLinkFrom(1, 6, 6, &to);
    // Asserted because both pointers are followed in the next lines.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->link, b->link) << "a pair shows one number";
    EXPECT_GE(a->link, 0);
    EXPECT_EQ(a->secondQuadrant, -1);
    int pairRecords = 0;
    // Adds 1 for each record that has a pair number; links in one direction have -1 and add
    // nothing.
    for (const MapEventLink& link : map.m_links)
        pairRecords += link.link >= 0;
    EXPECT_EQ(pairRecords, 4);

    const MapEventLink* oneWay = map.findLinkFrom(2, 2, 2, &from);
    ASSERT_TRUE(oneWay);
    EXPECT_EQ(oneWay->link, -1);
    // The same record is found from either end, so the pointers are equal, and both lookups name
    // the same event slot.
    EXPECT_EQ(map.findLinkTo(3, 4, 4, &to), oneWay);
    EXPECT_EQ(to, from);

    const MapEventLink* away = map.findLinkFrom(2, 5, 5, nullptr);
    ASSERT_TRUE(away);
    EXPECT_EQ(away->secondQuadrant, -1) << "another level";
    EXPECT_EQ(map.findLinkFrom(4, 4, 4, &from), nullptr);
    // The lookup that finds nothing also resets the slot, which still held the number from an
    // earlier call.
    EXPECT_EQ(from, -1);
}

TEST_F(MapDataTest, LegendItemsOfEachEdition)
{
    // Only the global edition is needed, no game. Item 19 is used in this edition and not in the
    // other, while 1, 25 and 47 are the other way round.
    wiz.m_bBane = true;
    for (const int unused : {1, 6, 11, 25, 33, 35, 47})
        EXPECT_FALSE(IsMapLegendItemUsed(unused)) << unused;
    for (const int used : {0, 2, 5, 12, 19, 21, 32, 46})
        EXPECT_TRUE(IsMapLegendItemUsed(used)) << used;
    wiz.m_bBane = false;
    for (const int unused : {13, 16, 19})
        EXPECT_FALSE(IsMapLegendItemUsed(unused)) << unused;
    for (const int used : {1, 12, 21, 25, 47})
        EXPECT_TRUE(IsMapLegendItemUsed(used)) << used;
}

// Blocks of arbitrary bytes: every reader and every event operation keeps
// to the level's blocks.
TEST_F(MapDataTest, ArbitraryBlocksAreReadAndEditedWithinTheLevel)
{
    for (const Edition edition : {Edition::Bane, Edition::Gold}) {
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        fixtures::FillRecords(*game);
        load();
        for (int n = 0; n < g_nLevelCount; ++n) {
            CMapData map = level(n);
            for (int q = 0; q < g_nQuadrantCount; ++q) {
                for (int i = 0; i < 64; ++i) {
                    // The results are ignored. Calling the readers for each cell is the test,
                    // since random bytes can name quadrants, cells and slots that do not exist.
                    map.getCellPicture(q, i % 8, i / 8);
                    map.findCellEvents({q, i % 8, i / 8}, nullptr);
                }
            }
            for (int i = 0; i < 3; ++i) {
                // Names the last slot as the event to insert after, even though with these bytes
                // it may belong to a different cell.
                map.insertEvent({n % g_nQuadrantCount, i, 7 - i}, kEventLoot, g_nMapEventCount - 1);
                map.deleteEvent(g_nMapEventCount - 1 - i);
            }
            // The space past the edition's block sizes started as zero, so a write beyond the
            // level's own part would be found here.
            EXPECT_EQ(Bytes(map.m_pMapBlock.data() + g_nMapBlockSize, kMapBlockCapacity - g_nMapBlockSize),
                      QByteArray(kMapBlockCapacity - g_nMapBlockSize, '\0'));
            EXPECT_EQ(Bytes(map.m_pEventBlock.data() + g_nEventBlockSize, kEventBlockCapacity - g_nEventBlockSize),
                      QByteArray(kEventBlockCapacity - g_nEventBlockSize, '\0'));
        }
    }
}

} // namespace
