/*
 * Loads an installation of each of four games in turn and asks the record functions for every kind
 * in one table of expected values. Those functions take a kind and no game, so their answers
 * follow the game loaded last. For each kind a game has, the test checks the count, the file and
 * the size of record 0, then stores a changed copy of the last record. A kind the game lacks must
 * give no record and refuse a store.
 */
#include "committest.h"
#include "gamedata/editionconstants.h"
#include "gamedata/recordkinds.h"
#include "recordtables.h"
#include "w8test.h"

#include <array>

namespace {

using fixtures::Edition;
using fixtures::Installation;
using fixtures::W8Installation;

// Indexes the arrays of KindCase, so the numbers in kKindCases must stand in this order. kGames is
// the number of columns.
enum GameColumn { kBane, kDos, kGold, kW8, kGames };

// What the games hold of each kind, as their files lay it out: the number of
// records, the bytes of record 0 (0: the game has none) and the file.
struct KindCase {
    const char* name;
    int kind;
    std::array<int, kGames> count;
    std::array<int, kGames> size;
    // Expected with every game, even one whose count is 0; empty for kinds that belong to no game
    // file.
    std::optional<GameFile> file;
};

constexpr int kNpcs = std::size(W8Installation::kNpcTradeEntries);
constexpr int kTables = std::size(W8Installation::kEncounterEntries);
// NPC records and encounter tables vary in length with their entries: an NPC with 2 trade entries
// takes 781 + 6 x 2 = 793 bytes. Only record 0 is worked out here, as the size check uses that
// one.
constexpr int kNpc0 = 781 + 6 * W8Installation::kNpcTradeEntries[0];
constexpr int kTable0 = 265 + 69 * W8Installation::kEncounterEntries[0];

// Empty braces fill a row with zeros, so such a kind is expected to have no records in any game.
const KindCase kKindCases[] = {
    {"items",
     kRecordItem,
     {500, 600, 600, W8Installation::kItemCount},
     {74, 72, 72, W8Installation::kItemSize},
     GameFile::Items},
    {"monsters",
     kRecordMonster,
     {250, 250, 250, W8Installation::kMonsterCount},
     {222, 232, 232, W8Installation::kMonsterSize},
     GameFile::Monsters},
    {"incidents", kRecordIncident, {32, 96, 96, 0}, {142, 148, 148, 0}, GameFile::Incidents},
    {"loot",
     kRecordLoot,
     {200, 200, 200, W8Installation::kLootCount},
     {40, 54, 54, W8Installation::kLootSize},
     GameFile::Loot},
    {"NPCs", kRecordNpc, {0, 0, 0, kNpcs}, {0, 0, 0, kNpc0}, GameFile::Npcs},
    {"encounter tables", kRecordEncounterTable, {0, 0, 0, kTables}, {0, 0, 0, kTable0}, GameFile::EncounterTables},
    {"missiles", kRecordMissile, {0, 0, 0, W8Installation::kMissileCount}, {0, 0, 0, 742}, GameFile::Missiles},
    {"facts", kRecordFact, {0, 0, 0, W8Installation::kFactCount}, {0, 0, 0, 472}, GameFile::Facts},
    {"spells", kRecordSpellW8, {0, 0, 0, W8Installation::kSpellCount}, {0, 0, 0, 704}, GameFile::SpellTables},
    {"monster model scripts", kRecordMonsterModelScript, {}, {}, std::nullopt},
    {"sounds", kRecordSpellSound, {}, {}, std::nullopt},
    {"named points", kRecordNamedPoint, {}, {}, std::nullopt},
};

class RecordKindTest : public W8Test {
protected:
    CWizardryData& loadGame(GameColumn column)
    {
        if (column == kW8)
            return load(game);
        const Edition edition = column == kBane ? Edition::Bane : column == kDos ? Edition::Dos : Edition::Gold;
        // Records are filled in before the load, which would otherwise not see them.
        installation = std::make_unique<Installation>(path("vi-vii"), edition);
        fixtures::FillRecords(*installation);
        return load(*installation);
    }

    // Held by the fixture so that the installation outlives loadGame, whose caller goes on using
    // the loaded data.
    std::unique_ptr<Installation> installation;
};

// Every kind's count, record size and file on each game, and its store: the
// last record takes a changed copy, and its file, no other, is marked.
TEST_F(RecordKindTest, EachKindCountsSizesAndStoresItsRecordsOnEachGame)
{
    for (const GameColumn column : {kBane, kDos, kGold, kW8}) {
        // Lets go of the game loaded before, ahead of loading the next.
        data.reset();
        CWizardryData& wiz = loadGame(column);
        for (const KindCase& c : kKindCases) {
            SCOPED_TRACE(testing::Message() << c.name << " in game " << column);
            const int count = c.count[column];
            EXPECT_EQ(RecordCount(c.kind), count);
            EXPECT_EQ(RecordFile(c.kind), c.file);
            // The count is the first number past the end; for a kind with no records this is
            // already record 0.
            EXPECT_EQ(RecordOf(count, c.kind), nullptr);
            if (count == 0) {
                EXPECT_EQ(RecordOf(0, c.kind), nullptr);
                EXPECT_FALSE(StoreRecord(c.kind, 0, nullptr));
                continue;
            }
            EXPECT_EQ(RecordSize(c.kind, RecordOf(0, c.kind)), c.size[column]);

            const uint8_t* last = RecordOf(count - 1, c.kind);
            ASSERT_NE(last, nullptr);
            // A separate copy, so the stored record can be compared with it afterwards. The size
            // is asked for this very record, since it need not be that of record 0.
            std::vector<uint8_t> changed(last, last + RecordSize(c.kind, last));
            changed[changed.size() - 2] ^= 0x5A; // no name byte, which Wizardry 8 loot would carry elsewhere
            // The kinds with records each have a file of their own in the table, so this also
            // fails if storing an earlier kind marked the wrong file.
            ASSERT_FALSE(wiz.isModified(*c.file));
            ASSERT_TRUE(StoreRecord(c.kind, count - 1, changed.data()));
            // Fetched again after the store, so the comparison does not rely on the earlier
            // pointer.
            last = RecordOf(count - 1, c.kind);
            EXPECT_EQ(std::vector<uint8_t>(last, last + changed.size()), changed);
            EXPECT_TRUE(wiz.isModified(*c.file));
        }
    }
}

// The save questions and the message of a missing editor name a record so.
TEST(RecordKinds, EachKindHasItsNoun)
{
    // A kind can have no noun, as the monster model scripts show; the answer is then an empty
    // text.
    const std::pair<int, const char*> nouns[] = {{kRecordItem, "item"},     {kRecordIncident, "incident"},
                                                 {kRecordNpc, "NPC"},       {kRecordEncounterTable, "encounter table"},
                                                 {kRecordSpellW8, "spell"}, {kRecordMonsterModelScript, ""}};
    for (const auto& [kind, noun] : nouns)
        EXPECT_EQ(GetRecordNoun(kind), noun) << kind;
}

} // namespace
