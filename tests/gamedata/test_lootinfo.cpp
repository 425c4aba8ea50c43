/*
 * Writes loot entries and trap fields at fixed byte offsets of a loot record, loads the
 * installation and checks what GetLootInfo decodes. Entries take six bytes each and the trap data
 * follows them, so it starts at 36 with the six entries of Wizardry VI and at 48 with the eight of
 * Wizardry VII. A test has to call make first, since putEntry writes through the installation it
 * creates, and load only after the last field is set.
 */
#include "gamedata/lootinfo.h"
#include "gamedatatest.h"
#include "recordtables.h"

namespace {

using fixtures::Edition;
using fixtures::Table;

class LootInfoTest : public GameDataTest {
protected:
    // A loot entry as the games store it: a and b signed 16-bit, then type and chance.
    void putEntry(int loot, int entry, int a, int b, int type, int chance)
    {
        // Entry n starts at 6 * n, so entry 7 covers bytes 42 to 47 and ends right before the
        // Wizardry VII trap mask.
        fixtures::PutField(*game, Table::Loot, loot, 6 * entry, 2, a);
        fixtures::PutField(*game, Table::Loot, loot, 6 * entry + 2, 2, b);
        fixtures::PutField(*game, Table::Loot, loot, 6 * entry + 4, 1, type);
        fixtures::PutField(*game, Table::Loot, loot, 6 * entry + 5, 1, chance);
    }

    void make(Edition edition)
    {
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        // The general filling comes first, so the fields a test sets afterwards are the ones that
        // remain.
        fixtures::FillRecords(*game);
    }

    std::unique_ptr<fixtures::Installation> game;
};

TEST_F(LootInfoTest, EntriesAndTrapOfWizardryVI)
{
    make(Edition::Bane);
    // Entries 0 and 5 are the first and last of the six, which checks both ends of the array.
    putEntry(5, 0, 500, -20, 1, 75);
    putEntry(5, 5, 1200, 1, 4, 200);
    // The trap mask takes two bytes here, followed by the level at 38 and the explosion at 39.
    fixtures::PutField(*game, Table::Loot, 5, 36, 2, 0xBEEF);
    fixtures::PutField(*game, Table::Loot, 5, 38, 1, 7);
    fixtures::PutField(*game, Table::Loot, 5, 39, 1, 2);
    load(*game);

    const LootInfo info = GetLootInfo(5);
    EXPECT_EQ(info.entries[0].type, kLootGold);
    EXPECT_EQ(info.entries[0].chance, 75);
    EXPECT_EQ(info.entries[0].a, 500);
    EXPECT_EQ(info.entries[0].b, -20) << "widened with its sign";
    EXPECT_EQ(info.entries[5].type, kLootExperience);
    EXPECT_EQ(info.entries[5].chance, 200);
    EXPECT_EQ(info.entries[5].a, 1200);
    // Reading on past the sixth entry would take the trap mask at byte 36 for entry 6's a, so the
    // zero shows that decoding stops in time.
    for (const int beyond : {6, 7}) {
        EXPECT_EQ(info.entries[size_t(beyond)].type, kLootNone) << "Wizardry VI has six entries";
        EXPECT_EQ(info.entries[size_t(beyond)].a, 0);
    }
    // Read as a signed value, the same two bytes would give -16657 instead of 48879.
    EXPECT_EQ(info.trapMask, 0xBEEF) << "an unsigned 16-bit mask";
    EXPECT_EQ(info.trapLevel, 7);
    EXPECT_EQ(info.explosion, 2);
}

TEST_F(LootInfoTest, EntriesAndTrapOfWizardryVII)
{
    // Both editions share one record layout, so the same offsets and expectations serve for each.
    for (const Edition edition : {Edition::Dos, Edition::Gold}) {
        make(edition);
        putEntry(199, 7, 30, 3, 3, 2);
        // The mask is four bytes wide here. Bits 0 and 31 are set, so a reader that took only two
        // bytes would lose the top one.
        fixtures::PutField(*game, Table::Loot, 199, 48, 4, qint64(0x80000001));
        fixtures::PutField(*game, Table::Loot, 199, 52, 1, 9);
        fixtures::PutField(*game, Table::Loot, 199, 53, 1, 1);
        load(*game);

        const LootInfo info = GetLootInfo(199);
        EXPECT_EQ(info.entries[7].type, kLootDelayedItems);
        EXPECT_EQ(info.entries[7].chance, 2);
        EXPECT_EQ(info.entries[7].a, 30);
        EXPECT_EQ(info.entries[7].b, 3);
        // trapMask holds the 32 bits as an int, so with bit 31 set it compares as -2147483647.
        EXPECT_EQ(info.trapMask, int(0x80000001));
        EXPECT_EQ(info.trapLevel, 9);
        EXPECT_EQ(info.explosion, 1);
    }
}

} // namespace
