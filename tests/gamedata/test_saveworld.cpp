/*
 * Writes a known world into a save file without characters, reads it back and compares the two.
 * The world blocks have no fixed place: the counts of skipped records and items push the later
 * ones along, so a misread count shows up as wrong values further on. Shortened files and
 * impossible counts check that reading stays within the bytes and that complete() tells whether
 * the world data were all there. The last tests need no file and set a SaveWorld's members
 * directly.
 */
#include "gamedata/saveworld.h"
#include "savefiles.h"
#include "savetest.h"

namespace {

using fixtures::Edition;

class SaveWorldTest : public SaveLayoutTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Passes no character records, since only the world is read here.
    QByteArray saveFile(const fixtures::SaveWorld& world) const
    {
        const std::vector<QByteArray> none;
        return GetParam() == Edition::Bane ? fixtures::BaneSaveFile(none, world) : fixtures::W7SaveFile(none, world);
    }
};

// The demo's world reads as the builder wrote it, at the places its counts move it to.
TEST_P(SaveWorldTest, ReadsEveryValueWhereTheFileKeepsIt)
{
    layOut(GetParam());
    const fixtures::SaveWorld written = fixtures::DemoWorld(GetParam());
    const SaveWorld world = ReadSaveWorld(saveFile(written));
    EXPECT_TRUE(world.complete());
    EXPECT_EQ(world.party.level, written.level);
    EXPECT_EQ(world.party.x, written.x);
    EXPECT_EQ(world.party.y, written.y);
    EXPECT_EQ(world.party.quadrant, written.quadrant);
    EXPECT_EQ(world.party.facing, written.facing);
    EXPECT_EQ(world.minutes, written.minutes);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(world.effects[std::size_t(s)].duration, written.effects[std::size_t(s)].first) << s;
        EXPECT_EQ(world.effects[std::size_t(s)].value, written.effects[std::size_t(s)].second) << s;
    }
    // Bane is checked for 32 NPCs and the other edition for 96. The count turns the builder's list
    // into a yes or no for each NPC; an NPC listed twice would count 2 and wrongly be expected as
    // present.
    for (int npc = 0; npc < (GetParam() == Edition::Bane ? 32 : 96); ++npc)
        EXPECT_EQ(world.isNpcGone(npc), std::ranges::count(written.goneNpcs, npc) == 1) << npc;
    // The values from here on are compared for the other edition only.
    if (GetParam() == Edition::Bane)
        return;
    EXPECT_EQ(world.skippedRecords, written.skippedRecords);
    // Fatal, because the loop indexes both lists by the same number.
    ASSERT_EQ(world.items.size(), written.items.size());
    for (std::size_t i = 0; i < written.items.size(); ++i) {
        const fixtures::SaveWorldItem& item = written.items[i];
        const WorldItem& read = world.items[i];
        // Compares whole tuples, so one failure prints the complete entry and shows whether a
        // single value or the entire entry is shifted.
        EXPECT_EQ(
            std::tuple(read.level, read.flags, read.x(), read.y(), read.quadrant, read.item, read.count, read.icon),
            std::tuple(item.level, item.flags, item.x, item.y, item.quadrant, item.item, item.count, item.icon))
            << i;
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(world.alliances[std::size_t(i)], written.alliances[std::size_t(i)]) << i;
    for (int n = 0; n < 20; ++n) {
        const fixtures::SaveWanderer& npc = written.wanderers[std::size_t(n)];
        const WanderingNpc& read = world.wanderers[std::size_t(n)];
        EXPECT_EQ(std::tuple(read.place, read.quadrant, read.alive, read.saleMask),
                  std::tuple(npc.place, npc.quadrant, npc.alive, npc.saleMask))
            << n;
    }
    EXPECT_TRUE(std::ranges::equal(world.stock, written.stock));
}

// A file cut short leaves what lies past its end 0 and says how far the world data reach.
TEST_P(SaveWorldTest, AShortFileReadsAsZeroPastItsEnd)
{
    layOut(GetParam());
    fixtures::SaveWorld written = fixtures::DemoWorld(GetParam());
    // The places depend on the two counts, so they are worked out from the same world that is
    // written.
    const fixtures::SaveWorldPlaces at =
        fixtures::WorldPlaces(GetParam(), written.skippedRecords, int(written.items.size()));
    // Ends the file two bytes into the clock. A value that is only partly there must read as 0,
    // not as a number made of the bytes that remain, while the party block ahead of it keeps its
    // values.
    const SaveWorld world = ReadSaveWorld(saveFile(written).left(at.minutes + 2));
    EXPECT_FALSE(world.complete());
    EXPECT_EQ(world.fileLength, at.minutes + 2);
    EXPECT_GT(world.extent, world.fileLength);
    EXPECT_EQ(world.party.quadrant, written.quadrant);
    EXPECT_EQ(world.minutes, 0);
    for (const EffectSlot& slot : world.effects)
        EXPECT_EQ(slot.duration, 0);
    EXPECT_TRUE(std::ranges::all_of(world.stock, [](int counter) { return counter == 0; }));
    EXPECT_FALSE(ReadSaveWorld(QByteArray()).complete());
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveWorldTest, ::testing::Values(Edition::Bane, Edition::Dos));

class SaveWorldCountsTest : public SaveLayoutTest {};

// Counts the file cannot hold: the item entries it holds are kept, the
// party block moves past the end and reads 0.
TEST_F(SaveWorldCountsTest, ItemCountsBeyondTheFileKeepOnlyTheEntriesItHolds)
{
    layOut(Edition::Dos);
    QByteArray file = fixtures::W7SaveFile({}, fixtures::DemoWorld(Edition::Dos));
    // Both bytes of the item count become 0xFF, which makes it 65535.
    file[718] = char(0xFF);
    file[719] = char(0xFF);
    const SaveWorld world = ReadSaveWorld(file);
    EXPECT_EQ(world.itemCount, 0xFFFF);
    // The entries start at 844 + 18 = 862 and take eight bytes each; the division drops an entry
    // that is only partly in the file.
    EXPECT_EQ(qsizetype(world.items.size()), (file.size() - (844 + 6 * 3)) / 8);
    EXPECT_FALSE(world.complete());
    EXPECT_EQ(world.party.level, 0);
    EXPECT_EQ(world.minutes, 0);
}

TEST_F(SaveWorldCountsTest, NpcStatesBeyondTheKeptBitsCountAsNotGone)
{
    layOut(Edition::Dos);
    SaveWorld world;
    // Two bytes hold the states of NPCs 0 to 15. 15 is the last bit kept and 16 the first beyond,
    // and a negative number must not be used as an index.
    world.npcStateBits = {0xFF, 0xFF};
    EXPECT_TRUE(world.isNpcGone(15));
    EXPECT_FALSE(world.isNpcGone(16));
    EXPECT_FALSE(world.isNpcGone(100));
    EXPECT_FALSE(world.isNpcGone(-1));
}

// A step every five days from day 11; "Advanced item" entries of delay 4 come with day 31.
TEST_F(SaveWorldCountsTest, TheDelayCodeGrowsEveryFiveDaysFromDayEleven)
{
    // A day has 1440 minutes and the code is (day - 11) / 5, rounded down and not below 0. Day 15
    // gives 4 / 5 = 0, day 16 gives 1, day 30 gives 19 / 5 = 3 and day 31 gives 4. One minute
    // before day 36 it is still 4.
    const std::pair<int, int> cases[] = {{0, 0},         {1500, 0},      {15 * 1440, 0}, {16 * 1440, 1},
                                         {30 * 1440, 3}, {31 * 1440, 4}, {-5000, 0},     {36 * 1440 - 1, 4}};
    for (const auto& [minutes, code] : cases) {
        SaveWorld world;
        world.minutes = minutes;
        EXPECT_EQ(world.delayCode(), code) << minutes;
    }
}

} // namespace
