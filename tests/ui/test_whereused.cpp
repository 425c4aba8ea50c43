#include "demogametest.h"
#include "gamedata/editionconstants.h"
#include "gamedata/locationfile.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "locations.h"
#include "ui/listctrl.h"
#include "ui/whereused.h"
#include "uitest.h"
#include "w8.h"

#include <tuple>
#include <vector>

namespace {

using fixtures::U16;
using fixtures::U32;
using fixtures::W8Installation;

// A row as the user sees it and as the caller opens it.
using Row = std::tuple<QString, int, int>; // text, item data, image
using Rows = std::vector<Row>;

Rows RowsOf(const CListCtrl& list)
{
    Rows rows;
    for (int row = 0; row < list.getItemCount(); ++row)
        rows.emplace_back(list.getItemText(row, 0), list.getItemData(row), list.getItemImage(row));
    return rows;
}

// Item 2, loot record 1 and encounter table 1 of a Wizardry 8 game, each named
// by every kind of record that can name it, beside records that name them in
// a way the game does not use.
class WhereUsedTest : public LoadedGameTest {
protected:
    static constexpr int kItem = 2, kLoot = 1, kTable = 1;
    static constexpr int kLootSize = 465;

    WhereUsedTest() : game(path("w8")) { list.insertColumn(0, QStringLiteral("Used by")); }

    // Monster m's loot entry e: kind, the 16-bit gate, the 16-bit number, the
    // chance; entries of 10 bytes from 499, the NPC bit at 208.
    void monsterEntry(int m, int e, int kind, int gate, int number, int chance)
    {
        monster(m, 499 + 10 * e, char(kind) + U16(quint16(gate)) + U16(quint16(number)) + char(chance));
    }
    void monster(int m, int offset, const QByteArray& bytes)
    {
        game.loose[0].second.replace(4 + m * W8Installation::kMonsterSize + offset, bytes.size(), bytes);
    }

    // NPC records of 781 + 6 t bytes with 0, 2 and 1 trade entries.
    static int npcStart(int j) { return 4 + (j == 0 ? 0 : j == 1 ? 781 : 781 + 781 + 12); }
    void npc(int j, int offset, const QByteArray& bytes)
    {
        game.file(game.data, "databases\\npc.dbs").replace(npcStart(j) + offset, bytes.size(), bytes);
    }

    // Loot records of 465 bytes: the name, then 40 entries of 5 bytes from 260
    // (the 16-bit selector, the 16-bit item, the chance).
    static QByteArray loot(int n, std::initializer_list<std::pair<int, int>> entries)
    {
        QByteArray record(kLootSize, '\0');
        record.replace(0, 7, "Loot " + QByteArray::number(n) + '\0');
        for (const auto& [slot, item] : entries)
            record.replace(260 + 5 * slot, 5, U16(1) + U16(quint16(item)) + '\x32');
        return record;
    }

    void SetUp() override
    {
        for (int m = 0; m < W8Installation::kMonsterCount; ++m) {
            monster(m, 499, QByteArray(80, '\0'));
            monster(m, 208, QByteArray(1, '\0'));
        }
        // Monster 1 drops the item three times and loot 1 once with its gate's high byte set.
        monsterEntry(1, 0, 0, 1, kItem, 10);
        monsterEntry(1, 1, 0, 0x100, kItem, 40);
        monsterEntry(1, 2, 0, 1, kItem, 25);
        monsterEntry(1, 3, 1, 0x100, kLoot, 15);
        monsterEntry(2, 0, 1, 1, kLoot, 60);
        monsterEntry(2, 1, 1, 1, kLoot, 70);
        monsterEntry(2, 2, 1, 1, kItem, 90); // a loot record of the item's number
        monsterEntry(3, 0, 0, 1, kItem, 50); // stands for an NPC
        monsterEntry(3, 1, 1, 1, kLoot, 50);
        monster(3, 208, QByteArray(1, '\1'));
        monsterEntry(4, 0, 0, 1, kItem, 0); // chance 0
        monsterEntry(4, 1, 1, 1, kLoot, 0);
        monsterEntry(5, 0, 0, 0, kItem, 50); // gate 0: never drops
        monsterEntry(5, 1, 1, 0, kLoot, 50);

        for (const int j : {0, 1, 2}) {
            npc(j, 618, QByteArray(80, '\0'));
            npc(j, 100, U32(0));
        }
        // NPC 0 drops loot 1 and wears the item without its flag; NPC 1 (number 7)
        // sells the item and carries it twice; NPC 2 (number 9) wears it and sells another.
        npc(0, 100, U32(kLoot + 1));
        npc(0, 642, U16(kItem));
        npc(1, 88, U32(7));
        npc(1, 100, U32(kLoot));
        npc(1, 781, U32(kItem) + U16(0) + U32(9) + U16(0));
        npc(1, 666, U16(1) + U16(1));
        npc(1, 682, U16(kItem) + U16(kItem));
        npc(2, 88, U32(9));
        npc(2, 781, U32(3) + U16(0));
        npc(2, 618 + 2 * 4, U16(1));
        npc(2, 642 + 2 * 4, U16(kItem));

        QByteArray loots;
        loots += loot(0, {{0, 1}, {2, kItem}});
        loots += loot(1, {{0, 3}});
        loots += loot(2, {{1, 4}});
        loots += loot(3, {{39, kItem}});
        game.file(game.data, "databases\\itemtables.dbs") =
            fixtures::NameTableDatabase(W8Installation::kLootTableLength, 4, loots);

        // Loot 1 lies in two treasures of the first level and one of the other;
        // the table draws two generators of the first level and one of the other.
        using fixtures::StsGenerator;
        game.levels[0].bytes = fixtures::StsFileBytes(
            {.generators = {StsGenerator{.name = "Gate", .table = kTable}, StsGenerator{.name = "Road", .table = 0},
                            StsGenerator{.name = "Yard", .table = kTable}},
             .treasures = {"Loot 1", "Chest", "LOOT 1"}});
        game.levels[2].bytes = fixtures::StsFileBytes(
            {.generators = {StsGenerator{.name = "Tent", .table = kTable}}, .treasures = {"loot 1", "Loot 3"}});
        game.write();
        start(game.folder());
        for (int level = 0; level < g_nW8LevelCount; ++level)
            if (const LocationFile* location = data->getLocation(level); location && !location->image().empty())
                (location->path.endsWith("arnika2.sts") ? first : other) = level;
        ASSERT_GE(first, 0);
        ASSERT_GE(other, 0);
    }

    QString location(int level) const { return texts.getLevelLocationName(level); }

    W8Installation game;
    CListCtrl list;
    int first = -1, other = -1;
};

TEST_F(WhereUsedTest, AnItemListsTheMonstersThatDropItItsTradersAndTheRpcsHoldingIt)
{
    FillItemUsageList(&list, kItem);
    EXPECT_EQ(RowsOf(list), (Rows{{"Monster 1 {id 1}   (40%)", 1, 0},
                                  {"Npc 1 {id 1}", -1 - 1, 1},
                                  {"Npc 1 {id 7} (RPC's inventory)", -10001 - 7, 3},
                                  {"Npc 2 {id 9} (RPC's inventory)", -10001 - 9, 3}}));

    FillItemLootList(&list, kItem);
    EXPECT_EQ(RowsOf(list), (Rows{{"Loot 0", 0, 3}, {"Loot 3", 3, 3}})) << "the list was emptied first";
}

TEST_F(WhereUsedTest, ALootListsTheMonstersAndNpcsThatDropItAndTheTreasuresHoldingIt)
{
    FillLootUsageList(&list, kLoot);
    EXPECT_EQ(RowsOf(list),
              (Rows{{"Monster 1 {id 1}   (15%)", 1, 0}, {"Monster 2 {id 2}   (70%)", 2, 0}, {"Npc 0 {id 0}", -1, 1}}));

    FillLootLocationList(&list, kLoot);
    EXPECT_EQ(RowsOf(list),
              (Rows{{location(first), first, 5}, {location(first), first, 5}, {location(other), other, 5}}));

    FillLootLocationList(&list, 3);
    EXPECT_EQ(RowsOf(list), (Rows{{location(other), other, 5}}));
}

TEST_F(WhereUsedTest, AnEncounterTableListsALocationOncePerGeneratorDrawingFromIt)
{
    FillEncounterLocationList(&list, kTable);
    EXPECT_EQ(RowsOf(list),
              (Rows{{location(first), first, 5}, {location(first), first, 5}, {location(other), other, 5}}));
    FillEncounterLocationList(&list, 2);
    EXPECT_TRUE(RowsOf(list).empty());
}

TEST_F(WhereUsedTest, AnRpcIsCollectedOncePerCallWhateverItHolds)
{
    std::vector<const uint8_t*> holders;
    for (int j = 0; j < 3; ++j)
        CollectRpcsHoldingItem(data->getNpcRecord(j), kItem, holders);
    CollectRpcsHoldingItem(data->getNpcRecord(1), kItem, holders);
    EXPECT_EQ(holders,
              (std::vector<const uint8_t*>{data->getNpcRecord(1), data->getNpcRecord(2), data->getNpcRecord(1)}));
}

// The demo's loot of every edition, and on Wizardry 8 its monsters, traders
// and companions, name their items where the game reads them.
class WhereUsedDemoTest : public DemoGameTest {
protected:
    WhereUsedDemoTest() { list.insertColumn(0, QStringLiteral("Used by")); }

    CListCtrl list;
};

TEST_P(WhereUsedDemoTest, AnItemListsEveryLootThatCanGiveIt)
{
    constexpr int kItem = 5;
    Rows expected;
    if (w8()) {
        // The dagger lies in the Rapax Chest, the Trynton Market and the Dead Adventurer.
        FillItemLootList(&list, 1);
        expected = {{"Rapax Chest", 0, 3}, {"Trynton Market", 1, 3}, {"Dead Adventurer", 3, 3}};
    } else {
        // Loot n gives 1 + n % 3 items from n % 36 on and item (7 n + 5) % 36,
        // every tenth from 2 on item (11 n + 3) % 36 after a delay; the
        // merchant's loot 1 sells items 1 to 5.
        FillItemLootList(&list, kItem);
        for (int n = 0; n < 200; ++n) {
            const int first = n % 36;
            if ((kItem >= first && kItem <= first + n % 3) || (7 * n + 5) % 36 == kItem ||
                (n % 10 == 2 && (11 * n + 3) % 36 == kItem) || n == 1)
                expected.emplace_back(GetUserHelper()->getLootName(n), n, -1);
        }
        ASSERT_GE(expected.size(), 10u);
    }
    EXPECT_EQ(RowsOf(list), expected);
}

class WhereUsedW8DemoTest : public WhereUsedDemoTest {};

TEST_P(WhereUsedW8DemoTest, TheMonstersTradersCompanionsAndLocationsOfTheDemoAreListed)
{
    FillItemUsageList(&list, 1);
    EXPECT_EQ(RowsOf(list), (Rows{{"Trynnie Rogue {id 2}   (25%)", 2, 0},
                                  {"Antone {id 1}", -2, 1},
                                  {"Vi Domina {id 2} (RPC's inventory)", -10003, 3}}));
    FillLootUsageList(&list, 2);
    EXPECT_EQ(RowsOf(list), (Rows{{"Trynnie Rogue {id 2}   (50%)", 2, 0}, {"Rodan {id 0}", -1, 1}}));

    int arnika = -1, camp = -1;
    for (int level = 0; level < g_nW8LevelCount; ++level)
        if (const LocationFile* location = data->getLocation(level); location && !location->image().empty())
            (location->path.endsWith("arnika2.sts") ? arnika : camp) = level;
    const auto at = [this](int level) { return Row{texts.getLevelLocationName(level), level, 5}; };
    FillLootLocationList(&list, 0);
    EXPECT_EQ(RowsOf(list), (Rows{at(arnika), at(camp)}));
    FillEncounterLocationList(&list, 0);
    EXPECT_EQ(RowsOf(list), (Rows{at(arnika), at(arnika)}));
}

INSTANTIATE_TEST_SUITE_P(Forms, WhereUsedDemoTest, testing::ValuesIn(kRecordForms), DemoCaseName);
INSTANTIATE_TEST_SUITE_P(W8, WhereUsedW8DemoTest, testing::Values(kRecordForms[2]), DemoCaseName);

} // namespace
