/*
 * Checks how level paths, location files and named points of a game are found, read and edited in
 * memory. Tests on W8Test arrange archive contents and loose files first, call load(), and then
 * query data; the others feed the table lookups and the point table functions directly. Named
 * points are read at their first use rather than by the load. FindPointTable reports the count and
 * start of a point table, and SpliceNamedPoints puts new points in its place while the bytes
 * around it stay. Cut or damaged input has to end in null or a smaller count.
 */
#include "gamedata/littleendian.h"
#include "gamedata/w8levels.h"
#include "w8test.h"

namespace {

using fixtures::NamedPointFile;
using fixtures::NamedPointRecord;
using fixtures::U32;

TEST(W8LevelTableTest, LevelsHavePathsAndLocationNames)
{
    // The columns are level, path without extension, and name index. The index can't be computed
    // from the level: 5 and 6 give 6 and 5, and 38 gives 102. A gap such as 11 has a null path and
    // -1, and so has 40, but the negative level -3 comes back as its own index.
    const std::tuple<int, const char*, int> levels[] = {
        {0, "arnika\\arnika2", 0},
        {4, "circle\\circle", 4},
        {5, "marten\\marten1", 6},
        {6, "marten\\marten2", 5},
        {10, "mtgigas\\mtgigaswatercaves", 10},
        {11, nullptr, -1},
        {12, "mtgigas\\mtgigas1", 11},
        {22, "seacaves\\seacave1", 21},
        {23, nullptr, -1},
        {24, "swamp\\swamp", 22},
        {27, "connectivetissue\\arnika_trynton", 25},
        {28, nullptr, -1},
        {29, "connectivetissue2\\southeastwilderness", 26},
        {30, nullptr, -1},
        {31, "connectivetissue2\\northeastwilderness", 27},
        {33, "connectivetissue\\arnika_starterdungeon", 29},
        {34, nullptr, -1},
        {35, nullptr, -1},
        {36, "savanttower\\savanttower", 31},
        {37, "trynnie\\ratkin", 32},
        {38, "camp\\camp", 102},
        {39, "dungeon\\dungeon", 33},
        {40, nullptr, -1},
        {-3, nullptr, -3},
    };
    for (const auto& [level, path, name] : levels) {
        // EXPECT_STREQ takes two null pointers as equal and null against text as different, so the
        // gaps need no case of their own.
        EXPECT_STREQ(GetW8LevelPath(level), path) << level;
        EXPECT_EQ(GetW8LocationStringIndex(level), name) << level;
    }
}

TEST_F(W8Test, EveryLevelGetsItsLocationFileTheLooseOneFirst)
{
    const QByteArray loose = fixtures::LocationFileBytes({"Loose"}, 80);
    // Has to be in place before load(). The upper-case name must still match the level path
    // camp\camp, so the lookup can't depend on case.
    game.loose.push_back({"Levels/Camp/CAMP.STS", loose});
    load(game);
    ASSERT_TRUE(data->getLocation(39));
    const LocationFile& arnika = *data->getLocation(0);
    EXPECT_EQ(arnika.path, "arnika\\arnika2.sts");
    EXPECT_EQ(ToBytes(arnika.image()), game.file(game.levels, "arnika\\arnika2.sts"));
    EXPECT_EQ(arnika.size, qsizetype(arnika.image().size()));
    EXPECT_EQ(ToBytes(data->getLocation(38)->image()), loose);
    // Level 1 has a path but no bytes, and level 11 has neither. Both still return an object; null
    // is for numbers outside 0 to 39.
    EXPECT_EQ(data->getLocation(1)->path, "ascension\\ascension.sts") << "not in the archive";
    EXPECT_TRUE(data->getLocation(1)->image().empty());
    EXPECT_TRUE(data->getLocation(11)->path.isEmpty());
    EXPECT_EQ(data->getLocation(11)->size, 0);
    EXPECT_EQ(data->getLocation(39)->level, 39);
    EXPECT_FALSE(data->getLocation(40));
    EXPECT_FALSE(data->getLocation(-1));
}

TEST_F(W8Test, TreasuresAreFoundBehindTheSectionsAndBoundedByTheImage)
{
    load(game);
    const LocationFile& arnika = *data->getLocation(0);
    ASSERT_EQ(arnika.getTreasureCount(), 3);
    const uint8_t* entries = arnika.getTreasureEntries();
    EXPECT_STREQ(reinterpret_cast<const char*>(entries + 2 * kTreasureEntrySize + kTreasureLootNameOffset), "loot 1");

    LocationFile cut = arnika;
    // With 51 bytes gone the third entry is one byte short. Whole entries alone are counted, so 3
    // becomes 2.
    cut.setImage({cut.image().begin(), cut.image().end() - 50 - 1}); // the tail and a byte of the last treasure
    EXPECT_EQ(cut.getTreasureCount(), 2);
    // The stored count sits in the four bytes before the first entry. Even 2147483647 there may
    // not raise the result above the 2 entries the image holds.
    WriteU32(cut.getTreasureEntries() - 4, 0x7FFFFFFF); // the count
    EXPECT_EQ(cut.getTreasureCount(), 2);
    WriteU32(cut.getTreasureEntries() - 4, 0xFFFFFFFF);
    EXPECT_EQ(cut.getTreasureCount(), 0) << "counts are signed: a negative one holds nothing";
    // 100 bytes end before the treasure section, so the lookup must give null instead of a pointer
    // past the image.
    cut.setImage({cut.image().begin(), cut.image().begin() + 100});
    EXPECT_FALSE(cut.getTreasureSection());
    EXPECT_EQ(cut.getTreasureCount(), 0);
    EXPECT_FALSE(LocationFile{}.getTreasureEntries());
}

TEST_F(W8Test, NamedPointsAreReadAtTheirFirstUse)
{
    game.file(game.levels, "bayjin\\bayjin1.pvl") = QByteArray(200, '\0'); // no table
    load(game);
    // A point file that changes after start-up is read as it is at the first use.
    WriteFileBytes(path("game/Levels/Camp/CAMP.PVL"), fixtures::NamedPointFile(2, 5).bytes());
    const NamedPointSet* arnika = data->getNamedPointSet(0);
    ASSERT_TRUE(arnika);
    EXPECT_TRUE(data->getNamedPointSet(39));
    EXPECT_EQ(arnika->path, "arnika\\arnika2.pvl");
    ASSERT_EQ(arnika->points.size(), 3u);
    EXPECT_EQ(ToBytes({arnika->points[2].bytes.begin(), arnika->points[2].bytes.end()}), NamedPointRecord(2));
    // Two points prove that the file written after load() was the one read.
    EXPECT_EQ(data->getNamedPointSet(38)->points.size(), 2u);
    EXPECT_TRUE(data->getNamedPointSet(2)->points.empty());
    EXPECT_TRUE(data->getNamedPointSet(11)->path.isEmpty());
    EXPECT_FALSE(data->getNamedPointSet(40));
}

// Numbers its records from 10, while the fixture files start at 0, so a spliced point can't be
// mistaken for one that was there before.
std::vector<NamedPoint> Points(int count)
{
    std::vector<NamedPoint> points{size_t(count)};
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = NamedPointRecord(10 + i);
        std::copy(bytes.begin(), bytes.end(), points[size_t(i)].bytes.begin());
    }
    return points;
}

std::vector<uint8_t> Bytes(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(NamedPointFileTest, ASplicedTableKeepsTheBytesAroundIt)
{
    const fixtures::NamedPointFileParts file = NamedPointFile(3, 5);
    const auto grown = SpliceNamedPoints(Bytes(file.bytes()), Points(5));
    ASSERT_TRUE(grown);
    // From 3 to 5 points adds two records of 157 bytes, hence 314; from 3 down to 1 takes the same
    // 314 away.
    EXPECT_EQ(qsizetype(grown->size()), file.bytes().size() + 314);
    QByteArray expectedPoints;
    for (const NamedPoint& point : Points(5))
        expectedPoints += ToBytes({point.bytes.begin(), point.bytes.end()});
    // The head ends with the four-byte count, so it is cut by 4 and the new count goes there.
    EXPECT_EQ(ToBytes(*grown), file.head.left(file.head.size() - 4) + U32(5) + expectedPoints + file.tail);

    const auto shrunk = SpliceNamedPoints(Bytes(file.bytes()), Points(1));
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(qsizetype(shrunk->size()), file.bytes().size() - 314);
    EXPECT_EQ(ToBytes(*shrunk).right(file.tail.size()), file.tail);
    const auto table = FindPointTable(*shrunk);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->count, 1u);
    EXPECT_EQ(table->start, size_t(file.head.size()));
}

TEST(NamedPointFileTest, AFileWithoutATableIsNeverWalkedOutside)
{
    const fixtures::NamedPointFileParts file = NamedPointFile(2, 6);
    // The first variant loses its 0xFF marker bytes, the second starts at the count with no marker
    // before it, and the third claims 7 points where 2 are stored.
    const QByteArray noMarkers = QByteArray(file.bytes()).replace(char(0xFF), char(0x01));
    const QByteArray noOpening = file.bytes().mid(file.head.size() - 4);
    const QByteArray wrongCount = file.head.left(file.head.size() - 4) + U32(7) + file.points + file.tail;
    const QByteArray emptyTable = U32(0xFFFFFFFF) + U32(0) + U32(0xFFFFFFFF) + QByteArray(76, 'z');
    for (const QByteArray& bytes : {noMarkers, noOpening, wrongCount, QByteArray(83, '\xFF'), QByteArray()}) {
        EXPECT_FALSE(FindPointTable(Bytes(bytes))) << bytes.size();
        EXPECT_FALSE(SpliceNamedPoints(Bytes(bytes), Points(1)));
    }
    // Markers are found at every offset here, so the count has to rule the table out.
    EXPECT_FALSE(FindPointTable(Bytes(U32(0xFFFFFFFF).repeated(30)))) << "a count of 0xFFFFFFFF points";
    EXPECT_TRUE(FindPointTable(Bytes(emptyTable))) << "an empty table";
}

} // namespace
