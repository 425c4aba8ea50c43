/*
 * Checks that the record getters point at the right bytes of the loaded images, and that the store
 * functions change those bytes, raise the matching file's flag and touch nothing else. A fixture
 * builds an installation for one edition, fills its records with distinguishable patterns and
 * loads it; the getters then return pointers into the scenario or new-game image, or null. Stores
 * are checked by patching a copy of the images by hand and comparing whole images, so a stray byte
 * anywhere fails. Bane keeps its level blocks in the new-game image and the other editions keep
 * theirs in the scenario, which is why many tests run once per edition. The tests at the end need
 * no files and fill a bare CWizardryData themselves.
 */
#include "committest.h"
#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/records.h"
#include "gamedatatest.h"
#include "recordtables.h"

#include <QFile>
#include <climits>

namespace {

using fixtures::Edition;
using fixtures::Installation;
using fixtures::Table;

using Getter = std::function<const uint8_t*(CWizardryData&)>;

// Used as the suffix of parameterised test names, which GoogleTest restricts to letters, digits
// and underscores, so keep spaces and punctuation out.
const char* EditionName(Edition edition)
{
    switch (edition) {
    case Edition::Bane:
        return "Bane";
    case Edition::Dos:
        return "Dos";
    case Edition::Gold:
        return "Gold";
    }
    // Reached only by a value that matches no enumerator, since every case above returns.
    return "";
}

// A game whose every record is told apart from the others.
class RecordTest : public GameDataTest {
protected:
    // The usual start of a test. Tests that need special bytes in a record do these steps
    // themselves, because the bytes must be placed after the fill and before the load.
    CWizardryData& loadFilled(Edition edition)
    {
        game = std::make_unique<Installation>(gameFolder(), edition);
        fixtures::FillRecords(*game);
        return load(*game);
    }

    // Kept in the fixture so that the installation outlives the helper that made it and a test can
    // still alter it before loading.
    std::unique_ptr<Installation> game;
};

// Where a getter must point: `size` bytes at `within` into record n of a table,
// which lies at `fileOffset` of its file.
struct PlaceCase {
    // Becomes part of the test's name, so it must be unique within the suite and free of spaces.
    const char* name;
    Edition edition;
    Table table;
    int n;
    // Nonzero for getters that return a part of a record: map entry 7 of a level lies at 7 * 12 =
    // 84.
    int within;
    int size; // 0: the whole record
    // A literal instead of a computed value, so it checks the game code and the fixture's own
    // table of places alike.
    int fileOffset;
    Getter get;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordPlaceTest : public RecordTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RecordPlaceTest, TheGetterPointsAtTheRecordTheGameWrote)
{
    const PlaceCase& c = GetParam();
    CWizardryData& wiz = loadFilled(c.edition);
    const fixtures::TablePlace place = fixtures::PlaceOf(c.edition, c.table);
    const int size = c.size ? c.size : place.size;
    // The pointer subtraction below makes sense only within one buffer, so the image has to be the
    // one that the table lives in.
    const uint8_t* image = place.inNewGame ? wiz.getNewGameImage().data() : wiz.getScenarioImage().data();

    const uint8_t* record = c.get(wiz);
    // An assertion that stops the test, because the next lines do arithmetic on the pointer and
    // read through it.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record - image, c.fileOffset);
    // The position alone could be right with the wrong data loaded, so the bytes are compared with
    // the pattern of record n, cut to the part the getter covers.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record), size),
              fixtures::RecordBytes(c.table, c.n, place.size).mid(c.within, size));
}

// Mostly first and last records, where a wrong base or record size shows. Dos item 599 is 896 +
// 599 * 72 = 44024. Experience has 16 four-byte entries per class with levels counted from 1, so
// class 13 at level 16 is entry 13 * 16 + 15 = 223, at byte 892.
INSTANTIATE_TEST_SUITE_P(Records, RecordPlaceTest,
                         ::testing::Values(PlaceCase{"DosItem599", Edition::Dos, Table::Items, 599, 0, 0, 44024,
                                                     [](CWizardryData& w) { return w.getItemRecord(599); }},
                                           PlaceCase{"GoldItem0", Edition::Gold, Table::Items, 0, 0, 0, 896,
                                                     [](CWizardryData& w) { return w.getItemRecord(0); }},
                                           PlaceCase{"BaneItem499", Edition::Bane, Table::Items, 499, 0, 0, 37822,
                                                     [](CWizardryData& w) { return w.getItemRecord(499); }},
                                           PlaceCase{"GoldMonster249", Edition::Gold, Table::Monsters, 249, 0, 0,
                                                     283112, [](CWizardryData& w) { return w.getMonsterRecord(249); }},
                                           PlaceCase{"BaneMonster0", Edition::Bane, Table::Monsters, 0, 0, 0, 87272,
                                                     [](CWizardryData& w) { return w.getMonsterRecord(0); }},
                                           PlaceCase{"DosIncident95", Edition::Dos, Table::Incidents, 95, 0, 0, 297404,
                                                     [](CWizardryData& w) { return w.getIncidentRecord(95); }},
                                           PlaceCase{"BaneIncident31", Edition::Bane, Table::Incidents, 31, 0, 0,
                                                     147174, [](CWizardryData& w) { return w.getIncidentRecord(31); }},
                                           PlaceCase{"GoldLoot199", Edition::Gold, Table::Loot, 199, 0, 0, 333898,
                                                     [](CWizardryData& w) { return w.getLootRecord(199); }},
                                           PlaceCase{"BaneLoot7", Edition::Bane, Table::Loot, 7, 0, 0, 160396,
                                                     [](CWizardryData& w) { return w.getLootRecord(7); }},
                                           PlaceCase{"DosScriptBlock799", Edition::Dos, Table::ScriptBlocks, 799, 0, 0,
                                                     323120, [](CWizardryData& w) { return w.getScriptBlock(799); }},
                                           PlaceCase{"GoldScriptBlock400", Edition::Gold, Table::ScriptBlocks, 400, 0,
                                                     0, 310352, [](CWizardryData& w) { return w.getScriptBlock(400); }},
                                           PlaceCase{"BaneScriptBlock5", Edition::Bane, Table::ScriptBlocks, 5, 0, 0,
                                                     147476, [](CWizardryData& w) { return w.getScriptBlock(5); }},
                                           PlaceCase{"BaneMapBlock1", Edition::Bane, Table::MapBlocks, 1, 0, 0, 3500,
                                                     [](CWizardryData& w) { return w.getLevelMapBlock(1); }},
                                           PlaceCase{"BaneEventBlock15", Edition::Bane, Table::EventBlocks, 15, 0, 0,
                                                     48050, [](CWizardryData& w) { return w.getLevelEventBlock(15); }},
                                           PlaceCase{"DosMapBlock31", Edition::Dos, Table::MapBlocks, 31, 0, 0, 129904,
                                                     [](CWizardryData& w) { return w.getLevelMapBlock(31); }},
                                           PlaceCase{"DosEventBlock1", Edition::Dos, Table::EventBlocks, 1, 0, 0,
                                                     135568, [](CWizardryData& w) { return w.getLevelEventBlock(1); }},
                                           PlaceCase{"GoldEventBlock31", Edition::Gold, Table::EventBlocks, 31, 0, 0,
                                                     222448, [](CWizardryData& w) { return w.getLevelEventBlock(31); }},
                                           PlaceCase{"BaneMapEntry2_7", Edition::Bane, Table::MapBlocks, 2, 84, 12,
                                                     6670, [](CWizardryData& w) { return w.getLevelMapEntry(2, 7); }},
                                           PlaceCase{"DosMapEntry0_11", Edition::Dos, Table::MapBlocks, 0, 132, 12,
                                                     44228, [](CWizardryData& w) { return w.getLevelMapEntry(0, 11); }},
                                           PlaceCase{"DosExperience13_16", Edition::Dos, Table::Experience, 223, 0, 0,
                                                     892,
                                                     [](CWizardryData& w) { return w.getClassExperience(13, 16); }},
                                           PlaceCase{"BaneExperience0_1", Edition::Bane, Table::Experience, 0, 0, 0, 0,
                                                     [](CWizardryData& w) { return w.getClassExperience(0, 1); }}),
                         [](const auto& param) { return std::string(param.param.name); });

// Kept apart from the layouts' own FieldType, so the expected width does not come from the code
// under test.
enum class Width { U8, S8, U16, S16, S32 };

// A field as the record forms place it; 0 where an edition lacks it.
struct FieldCase {
    // Offset 0 can mean "absent" here because no field listed below starts its record. A field at
    // offset 0, such as a name, would be skipped by the test.
    const char* field;
    Table table;
    const RecordField* layout;
    Width width;
    int bane, w7;
};

// A case's position in this list feeds its sample value, so two fields of the same width get
// different values and a read from the wrong field is noticed.
const FieldCase kFieldCases[] = {
    {"item price", Table::Items, &ItemLayout::price, Width::S32, 16, 22},
    {"item charges bonus", Table::Items, &ItemLayout::chargesModifier, Width::S16, 20, 26},
    {"item weight", Table::Items, &ItemLayout::weight, Width::S16, 30, 36},
    {"item parameter", Table::Items, &ItemLayout::parameter, Width::U16, 0, 38},
    {"item weapon effects", Table::Items, &ItemLayout::attackEffects, Width::U8, 46, 42},
    {"item profession mask", Table::Items, &ItemLayout::professionMask, Width::U16, 54, 50},
    {"item type", Table::Items, &ItemLayout::type, Width::U8, 60, 56},
    {"item regeneration", Table::Items, &ItemLayout::regeneration, Width::U8, 66, 60},
    {"item drain", Table::Items, &ItemLayout::drain, Width::U8, 67, 0},
    {"item armour class", Table::Items, &ItemLayout::armorClass, Width::S8, 70, 64},
    {"item initiative", Table::Items, &ItemLayout::initiative, Width::S8, 0, 66},
    {"item attack modes", Table::Items, &ItemLayout::attackModes, Width::U16, 72, 70},
    {"monster experience", Table::Monsters, &MonsterLayout::experience, Width::S32, 64, 64},
    {"monster attack 1 slays", Table::Monsters, &MonsterLayout::attacks[0].slays, Width::U8, 0, 85},
    {"monster attack 2 damage bonus", Table::Monsters, &MonsterLayout::attacks[1].damageModifier, Width::S16, 84, 86},
    {"monster attack 3 THAC0", Table::Monsters, &MonsterLayout::attacks[2].thac0, Width::U8, 114, 118},
    {"monster hit-point bonus", Table::Monsters, &MonsterLayout::hitPointModifier, Width::S16, 120, 126},
    {"monster level", Table::Monsters, &MonsterLayout::level, Width::U8, 122, 128},
    {"monster resistances", Table::Monsters, &MonsterLayout::resistances, Width::U8, 149, 155},
    {"monster loot", Table::Monsters, &MonsterLayout::loot, Width::U8, 162, 169},
    {"monster target chance 4", Table::Monsters, &MonsterLayout::targetChances[4], Width::U8, 189, 195},
    {"monster evasion AC", Table::Monsters, &MonsterLayout::evasionAc, Width::S8, 190, 196},
    {"monster type", Table::Monsters, &MonsterLayout::type, Width::U8, 208, 214},
    {"monster behaviour", Table::Monsters, &MonsterLayout::behaviour, Width::U8, 220, 226},
    {"monster alliance", Table::Monsters, &MonsterLayout::alliance, Width::S8, 0, 229},
    {"incident script slots", Table::Incidents, &IncidentLayout::scriptSlots, Width::S16, 64, 64},
    {"incident rumour", Table::Incidents, &IncidentLayout::rumourText, Width::U16, 112, 112},
    {"incident buy percent", Table::Incidents, &IncidentLayout::buyPercent, Width::U16, 116, 116},
    {"incident first start slot", Table::Incidents, &IncidentLayout::startOrder[0], Width::U8, 126, 130},
    {"incident last start slot", Table::Incidents, &IncidentLayout::startOrder[7], Width::U8, 133, 137},
    {"incident monster", Table::Incidents, &IncidentLayout::monster, Width::U8, 134, 138},
    {"incident creature level", Table::Incidents, &IncidentLayout::creatureLevel, Width::U8, 137, 141},
    {"incident wander NPC", Table::Incidents, &IncidentLayout::wanderNpc, Width::S8, 0, 142},
    {"incident alliance", Table::Incidents, &IncidentLayout::alliance, Width::S8, 0, 143},
    {"incident loot", Table::Incidents, &IncidentLayout::loot, Width::U8, 139, 145},
    {"incident trade flags", Table::Incidents, &IncidentLayout::tradeFlags, Width::U8, 141, 147},
};

// Gives the number of bytes the fixture writes. The sign matters only when the value is read back.
int Bytes(Width width)
{
    switch (width) {
    case Width::U8:
    case Width::S8:
        return 1;
    case Width::U16:
    case Width::S16:
        return 2;
    case Width::S32:
        return 4;
    }
    return 0;
}

// A value that fills the width, negative for the signed ones.
qint64 SampleValue(Width width, int i)
{
    // The ranges must stay inside each width for every index: U8 ends at 249, S8 at -127, and U16
    // starts at 0xF000. The unsigned samples have their top bit set, so reading one with a sign
    // gives a negative number and fails.
    switch (width) {
    case Width::U8:
        return 200 + i % 50;
    case Width::S8:
        return -100 - i % 28;
    case Width::U16:
        return 0xF000 + i;
    case Width::S16:
        return -20000 - i;
    case Width::S32:
        return -2000000000 - i;
    }
    return 0;
}

class RecordFieldTest : public RecordTest, public ::testing::WithParamInterface<Edition> {};

// The fixture writes raw values at literal offsets, and the game code reads them back through its
// layouts, so offset, width, sign and byte order are checked together.
TEST_P(RecordFieldTest, FieldsReadThroughTheLayoutsAreTheBytesTheGameWrote)
{
    const Edition edition = GetParam();
    const bool bane = edition == Edition::Bane;
    // Done by hand instead of through loadFilled, because the sample fields have to go in between
    // the fill and the load.
    game = std::make_unique<Installation>(gameFolder(), edition);
    fixtures::FillRecords(*game);
    // The last record of each table carries the fields.
    const auto lastOf = [edition](Table table) { return fixtures::PlaceOf(edition, table).count - 1; };
    for (int i = 0; i < int(std::size(kFieldCases)); ++i) {
        const FieldCase& c = kFieldCases[i];
        // An offset of 0 makes the condition false, so nothing is written for a field the edition
        // lacks.
        if (const int at = bane ? c.bane : c.w7)
            fixtures::PutField(*game, c.table, lastOf(c.table), at, Bytes(c.width), SampleValue(c.width, i));
    }
    CWizardryData& wiz = load(*game);

    // Fetched after the load, which is also when the layouts match the edition. Adding a case for
    // a table not listed here makes at() throw.
    const std::map<Table, const uint8_t*> records{{Table::Items, wiz.getItemRecord(lastOf(Table::Items))},
                                                  {Table::Monsters, wiz.getMonsterRecord(lastOf(Table::Monsters))},
                                                  {Table::Incidents, wiz.getIncidentRecord(lastOf(Table::Incidents))}};
    for (int i = 0; i < int(std::size(kFieldCases)); ++i) {
        const FieldCase& c = kFieldCases[i];
        const int at = bane ? c.bane : c.w7;
        // For an absent field the check ends here. Its offset is not compared with 0, since the
        // layout marks absence in its own way.
        if (at == 0) {
            EXPECT_FALSE(c.layout->present()) << c.field;
            continue;
        }
        EXPECT_EQ(c.layout->offset, at) << c.field;
        EXPECT_EQ(ReadField(records.at(c.table), *c.layout), SampleValue(c.width, i)) << c.field;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, RecordFieldTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold),
                         [](const auto& param) { return std::string(EditionName(param.param)); });

// The images as loaded, to hold a commit's result against.
struct Images {
    // Both members are vectors held by value, so this is a snapshot that later stores into the
    // loaded images do not reach.
    explicit Images(const CWizardryData& wiz) : scenario(wiz.getScenarioImage()), newGame(wiz.getNewGameImage()) {}
    std::vector<uint8_t> scenario;
    std::vector<uint8_t> newGame;
};

// One fixed seed, so the same size gives the same bytes in every test and a failure can be
// repeated.
QByteArray NewBytes(int size)
{
    return fixtures::PatternBytes(size, 0x77);
}

// The commit writes `size` new bytes at `within` into record n of a table.
struct CommitCase {
    // The record number appears twice in a case, here as n and again inside the commit function.
    // The two must agree, or the patched copy and the real store differ.
    const char* name;
    Edition edition;
    Table table;
    int n;
    int within;
    int size;
    // The flag that the store must raise. The test passes it as the complete set, so a second
    // raised flag is not expected either.
    GameFile dirty;
    std::function<void(const uint8_t*)> commit;
};

void PrintTo(const CommitCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommitTest : public RecordTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitTest, ACommitCopiesItsRecordAndMarksItsFile)
{
    const CommitCase& c = GetParam();
    CWizardryData& wiz = loadFilled(c.edition);
    // Must be taken before the commit. It then becomes the expected result when the new bytes are
    // patched in at the place the fixture knows.
    Images expected(wiz);
    const QByteArray bytes = NewBytes(c.size);
    std::vector<uint8_t>& file = fixtures::PlaceOf(c.edition, c.table).inNewGame ? expected.newGame : expected.scenario;
    std::copy(bytes.begin(), bytes.end(), file.begin() + fixtures::RecordOffset(c.edition, c.table, c.n) + c.within);

    // The store functions take no CWizardryData and work on the one just loaded, so the effect is
    // looked for in wiz.
    c.commit(Raw(bytes));
    // Both images are compared whole, so a copy that is too long, or one that goes into the wrong
    // image, fails as well.
    EXPECT_TRUE(wiz.getScenarioImage() == expected.scenario) << "no other scenario byte changed";
    EXPECT_TRUE(wiz.getNewGameImage() == expected.newGame) << "no other new-game byte changed";
    ExpectFlags(wiz, {c.dirty});
}

// The sizes differ by edition: an item is 72 bytes in Dos and 74 in Bane, and a row of level bits
// 16 or 10. A script store replaces one command and not the block, so command 2 lies at 2 * 4 = 8
// and command 7 at 28, four bytes each.
INSTANTIATE_TEST_SUITE_P(
    Commits, CommitTest,
    ::testing::Values(CommitCase{"DosItem599", Edition::Dos, Table::Items, 599, 0, 72, GameFile::Items,
                                 [](const uint8_t* r) { StoreRecord(kRecordItem, 599, r); }},
                      CommitCase{"BaneItem0", Edition::Bane, Table::Items, 0, 0, 74, GameFile::Items,
                                 [](const uint8_t* r) { StoreRecord(kRecordItem, 0, r); }},
                      CommitCase{"GoldMonster249", Edition::Gold, Table::Monsters, 249, 0, 232, GameFile::Monsters,
                                 [](const uint8_t* r) { StoreRecord(kRecordMonster, 249, r); }},
                      CommitCase{"BaneMonster17", Edition::Bane, Table::Monsters, 17, 0, 222, GameFile::Monsters,
                                 [](const uint8_t* r) { StoreRecord(kRecordMonster, 17, r); }},
                      CommitCase{"DosLoot199", Edition::Dos, Table::Loot, 199, 0, 54, GameFile::Loot,
                                 [](const uint8_t* r) { StoreRecord(kRecordLoot, 199, r); }},
                      CommitCase{"BaneLoot3", Edition::Bane, Table::Loot, 3, 0, 40, GameFile::Loot,
                                 [](const uint8_t* r) { StoreRecord(kRecordLoot, 3, r); }},
                      CommitCase{"DosIncident95", Edition::Dos, Table::Incidents, 95, 0, 148, GameFile::Incidents,
                                 [](const uint8_t* r) { StoreRecord(kRecordIncident, 95, r); }},
                      CommitCase{"BaneIncident31", Edition::Bane, Table::Incidents, 31, 0, 142, GameFile::Incidents,
                                 [](const uint8_t* r) { StoreRecord(kRecordIncident, 31, r); }},
                      CommitCase{"DosScriptBlock3Command2", Edition::Dos, Table::ScriptBlocks, 3, 8, 4,
                                 GameFile::Scripts, [](const uint8_t* r) { StoreScriptCommand(3, 2, r); }},
                      CommitCase{"BaneScriptBlock399Command7", Edition::Bane, Table::ScriptBlocks, 399, 28, 4,
                                 GameFile::Scripts, [](const uint8_t* r) { StoreScriptCommand(399, 7, r); }},
                      CommitCase{"GoldLevelBits31", Edition::Gold, Table::LevelBits, 31, 0, 16, GameFile::LevelBits,
                                 [](const uint8_t* r) { StoreLevelBitRow(31, r); }},
                      CommitCase{"BaneLevelBits5", Edition::Bane, Table::LevelBits, 5, 0, 10, GameFile::LevelBits,
                                 [](const uint8_t* r) { StoreLevelBitRow(5, r); }}),
    [](const auto& param) { return std::string(param.param.name); });

class MapLevelTest : public RecordTest, public ::testing::WithParamInterface<Edition> {};

// One call stores two blocks that lie in separate tables, so both positions are patched into the
// expected image before the whole is compared.
TEST_P(MapLevelTest, StoringALevelCopiesBothBlocksAndClearsTheCopysFlag)
{
    const Edition edition = GetParam();
    CWizardryData& wiz = loadFilled(edition);
    // The last level sits furthest from the table's start, where a wrong record size has the
    // largest effect.
    const int level = fixtures::PlaceOf(edition, Table::MapBlocks).count - 1;
    const int mapSize = fixtures::PlaceOf(edition, Table::MapBlocks).size;
    const int eventSize = fixtures::PlaceOf(edition, Table::EventBlocks).size;
    const QByteArray map = NewBytes(mapSize);
    // A different seed from the map's, so mixing up the two blocks would not go unnoticed.
    const QByteArray events = fixtures::PatternBytes(eventSize, 0x33);
    Images expected(wiz);
    std::vector<uint8_t>& file = edition == Edition::Bane ? expected.newGame : expected.scenario;
    std::copy(map.begin(), map.end(), file.begin() + fixtures::RecordOffset(edition, Table::MapBlocks, level));
    std::copy(events.begin(), events.end(), file.begin() + fixtures::RecordOffset(edition, Table::EventBlocks, level));

    // Starts as true so that the false afterwards can come only from the store. The refusal tests
    // rely on the reverse: a store that does nothing leaves it true.
    bool changed = true;
    StoreMapLevel(level, Raw(map), Raw(events), changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(wiz.getScenarioImage() == expected.scenario);
    EXPECT_TRUE(wiz.getNewGameImage() == expected.newGame);
    ExpectFlags(wiz, {GameFile::Maps});
}

INSTANTIATE_TEST_SUITE_P(Editions, MapLevelTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold),
                         [](const auto& param) { return std::string(EditionName(param.param)); });

// Both originals are taken from the fixture's pattern, not from the image. The expected image gets
// them crosswise at 896 + 3 * 72 = 1112 and 896 + 598 * 72 = 43952.
TEST_F(RecordTest, SwappingTwoItemsExchangesTheirRecords)
{
    CWizardryData& wiz = loadFilled(Edition::Dos);
    Images expected(wiz);
    const QByteArray first = fixtures::RecordBytes(Table::Items, 3, 72);
    const QByteArray second = fixtures::RecordBytes(Table::Items, 598, 72);
    std::copy(second.begin(), second.end(), expected.scenario.begin() + 896 + 3 * 72);
    std::copy(first.begin(), first.end(), expected.scenario.begin() + 896 + 598 * 72);

    SwapItemRecords(3, 598);
    EXPECT_TRUE(wiz.getScenarioImage() == expected.scenario);
    ExpectFlags(wiz, {GameFile::Items});
}

// Mixes numbers just past the end with extreme ones. For INT_MAX or INT_MIN, number times record
// size does not fit in an int, so a bounds check on the product could be fooled; the number itself
// has to be checked.
TEST_F(RecordTest, NumbersOutOfRangeGiveNullAndCommitNothing)
{
    CWizardryData& wiz = loadFilled(Edition::Dos);
    const Images before(wiz);
    EXPECT_EQ(wiz.getItemRecord(-1), nullptr);
    EXPECT_EQ(wiz.getItemRecord(600), nullptr);
    EXPECT_EQ(wiz.getMonsterRecord(250), nullptr);
    EXPECT_EQ(wiz.getIncidentRecord(96), nullptr);
    EXPECT_EQ(wiz.getIncidentRecord(INT_MIN), nullptr);
    // The loot table starts at 323152 and its records are 54 bytes. This works out to record
    // -5985, whose start would be 38 bytes before the image itself.
    EXPECT_EQ(wiz.getLootRecord(-323152 / 54 - 1), nullptr);
    EXPECT_EQ(wiz.getLootRecord(1000000), nullptr);
    EXPECT_EQ(wiz.getLevelMapBlock(INT_MAX), nullptr);
    EXPECT_EQ(wiz.getLevelEventBlock(INT_MIN), nullptr);
    EXPECT_EQ(wiz.getLevelMapEntry(0, INT_MAX), nullptr);
    // Levels are counted from 1, so level 0 is out of range even for the first class.
    EXPECT_EQ(wiz.getClassExperience(0, 0), nullptr);
    EXPECT_EQ(wiz.getClassExperience(INT_MAX, 1), nullptr);
    EXPECT_EQ(wiz.getSpellTableRecord(0), nullptr) << "the Wizardry 8 records are not there";
    EXPECT_EQ(wiz.getFactRecord(0), nullptr);

    const QByteArray bytes = NewBytes(300);
    bool changed = true;
    StoreRecord(kRecordItem, 600, Raw(bytes));
    StoreRecord(kRecordItem, -1, Raw(bytes));
    // One number is valid in each of these swaps. The whole swap must be refused, or half of it
    // would overwrite a good record.
    SwapItemRecords(0, 600);
    SwapItemRecords(-1, 5);
    StoreRecord(kRecordMonster, 250, Raw(bytes));
    StoreRecord(kRecordIncident, 96, Raw(bytes));
    StoreRecord(kRecordLoot, 1000000, Raw(bytes));
    StoreScriptCommand(INT_MAX, 0, Raw(bytes));
    StoreScriptCommand(0, INT_MIN, Raw(bytes));
    StoreMapLevel(INT_MAX, Raw(bytes), Raw(bytes), changed);
    StoreLevelBitRow(INT_MAX, Raw(bytes));
    // The caller's flag has to survive a refused store, since its changes have not been saved
    // anywhere.
    EXPECT_TRUE(changed);
    EXPECT_TRUE(wiz.getScenarioImage() == before.scenario);
    EXPECT_TRUE(wiz.getNewGameImage() == before.newGame);
    ExpectFlags(wiz, {});
}

// Numbers just outside a table reach the table beside it: a level past the last
// is another table's bytes, a negative one the bytes before the levels.
class NeighbourTableTest : public RecordTest, public ::testing::WithParamInterface<Edition> {};

// These positions lie inside the image, so checking against the image's size would let them
// through. The number has to be checked against the table's own count.
TEST_P(NeighbourTableTest, LevelsLootAndScriptsOutsideTheirCountsAreNullAndStoreNothing)
{
    const Edition edition = GetParam();
    CWizardryData& wiz = loadFilled(edition);
    const int levels = fixtures::PlaceOf(edition, Table::MapBlocks).count;
    const int loot = fixtures::PlaceOf(edition, Table::Loot).count;
    const int scripts = fixtures::PlaceOf(edition, Table::ScriptBlocks).count;
    // Shows that the last valid records are there, so the nulls that follow are due to the number
    // and not to a failed load.
    ASSERT_NE(wiz.getLevelMapBlock(levels - 1), nullptr);
    ASSERT_NE(wiz.getLevelEventBlock(levels - 1), nullptr);
    ASSERT_NE(wiz.getLootRecord(loot - 1), nullptr);
    for (const int level : {levels, levels + 1, -1, -8, -15}) {
        EXPECT_EQ(wiz.getLevelMapBlock(level), nullptr) << level;
        EXPECT_EQ(wiz.getLevelEventBlock(level), nullptr) << level;
        EXPECT_EQ(wiz.getLevelMapEntry(level, 0), nullptr) << level;
    }
    EXPECT_EQ(wiz.getLootRecord(loot), nullptr);
    EXPECT_EQ(wiz.getLootRecord(-1), nullptr);

    const Images before(wiz);
    const QByteArray bytes = NewBytes(6000);
    bool changed = true;
    for (const int level : {levels, -1}) {
        StoreMapLevel(level, Raw(bytes), Raw(bytes), changed);
        StoreLevelBitRow(level, Raw(bytes));
    }
    StoreRecord(kRecordLoot, loot, Raw(bytes));
    StoreRecord(kRecordLoot, -1, Raw(bytes));
    // A block has eight commands of four bytes. Command 8 of block 0 would be the first command of
    // block 1, and command -1 of block 1 the last of block 0, both well inside the table.
    StoreScriptCommand(scripts, 0, Raw(bytes));
    StoreScriptCommand(0, 8, Raw(bytes));
    StoreScriptCommand(1, -1, Raw(bytes));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(wiz.getScenarioImage() == before.scenario);
    EXPECT_TRUE(wiz.getNewGameImage() == before.newGame);
    ExpectFlags(wiz, {});
}

INSTANTIATE_TEST_SUITE_P(Editions, NeighbourTableTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold),
                         [](const auto& param) { return std::string(EditionName(param.param)); });

// Bane's levels and level bits live in the new-game file. Without it start-up still succeeds, but
// these getters have nothing to point into.
TEST_F(RecordTest, WithoutANewGameFileTheBaneLevelsAreNullAndStayUnstored)
{
    game = std::make_unique<Installation>(gameFolder(), Edition::Bane);
    // The files are written first so that one can be removed before start-up reads them.
    game->write();
    QFile::remove(path("game/newgame.dbs"));
    setProfile(gameFolder());
    // The answer must be queued before start(), as that is when the message comes up.
    seam.answerMessage(IDOK); // the missing file is reported
    CWizardryData& wiz = start();
    // Stops here if start-up gave up, because null getters would then prove nothing about the
    // missing file.
    ASSERT_TRUE(wiz.m_bInitialized);

    EXPECT_EQ(wiz.getLevelMapBlock(0), nullptr);
    EXPECT_EQ(wiz.getLevelEventBlock(0), nullptr);
    EXPECT_EQ(wiz.getLevelMapEntry(0, 0), nullptr);
    const QByteArray bytes = NewBytes(2000);
    bool changed = true;
    StoreMapLevel(0, Raw(bytes), Raw(bytes), changed);
    StoreLevelBitRow(0, Raw(bytes));
    EXPECT_TRUE(changed);
    // A store must not create or enlarge the image to make room for the level.
    EXPECT_TRUE(wiz.getNewGameImage().empty());
    ExpectFlags(wiz, {});
}

// The cut falls inside level 0, which begins at 414, with level 1 beginning at 3500. The map
// block's bytes are present, yet its getter gives null as well, so a level cannot be edited in
// halves.
TEST_F(RecordTest, AShortNewGameFileGivesNoRecordToChange)
{
    game = std::make_unique<Installation>(gameFolder(), Edition::Bane);
    fixtures::FillRecords(*game);
    game->newGame.truncate(3000); // level 0's map block, not its event block
    seam.answerMessage(IDOK);     // it is damaged
    CWizardryData& wiz = load(*game);
    // Compared with what was loaded and not with the fixture's file, so it holds whatever loading
    // makes of a damaged file.
    const Images before(wiz);

    EXPECT_EQ(wiz.getLevelMapBlock(0), nullptr);
    EXPECT_EQ(wiz.getLevelEventBlock(0), nullptr);
    EXPECT_EQ(wiz.getLevelMapEntry(0, 0), nullptr);
    EXPECT_EQ(wiz.getLevelBitRow(0), nullptr);

    const QByteArray bytes = NewBytes(2000);
    bool changed = true;
    StoreMapLevel(0, Raw(bytes), Raw(bytes), changed);
    EXPECT_TRUE(changed) << "nothing is stored";
    StoreLevelBitRow(0, Raw(bytes));
    EXPECT_TRUE(wiz.getNewGameImage() == before.newGame);
    ExpectFlags(wiz, {});
}

// Pairs a field with an edition that has no place for it. The test picks its cases by edition, so
// an entry for an edition outside the loop there would never run.
struct AbsentCase {
    const char* field;
    Edition edition;
    Table table;
    const RecordField* layout;
};

// Follows an edit the whole way: copy the record, write a field into the copy, store the copy. As
// the write is dropped, the store puts back the same bytes.
TEST_F(RecordTest, AWriteToAFieldTheEditionLacksLeavesTheRecordAsItWas)
{
    const AbsentCase cases[] = {
        {"item inventory action", Edition::Bane, Table::Items, &ItemLayout::inventoryAction},
        {"item identify complexity", Edition::Bane, Table::Items, &ItemLayout::identifyComplexity},
        {"item initiative", Edition::Bane, Table::Items, &ItemLayout::initiative},
        {"item slays", Edition::Bane, Table::Items, &ItemLayout::slays},
        {"item resistances", Edition::Dos, Table::Items, &ItemLayout::resistances},
        {"item drain", Edition::Gold, Table::Items, &ItemLayout::drain},
        {"monster attack 2 slays", Edition::Bane, Table::Monsters, &MonsterLayout::attacks[1].slays},
        {"monster alliance", Edition::Bane, Table::Monsters, &MonsterLayout::alliance},
        {"monster missile", Edition::Dos, Table::Monsters, &MonsterLayout::attacks[0].missile},
        {"incident wander NPC", Edition::Bane, Table::Incidents, &IncidentLayout::wanderNpc},
    };
    for (const Edition edition : {Edition::Bane, Edition::Dos, Edition::Gold}) {
        // Lets go of the previous game's data before the next edition is loaded in the same test.
        data.reset();
        CWizardryData& wiz = loadFilled(edition);
        for (const AbsentCase& c : cases) {
            // The layouts now describe this edition only. A case meant for another one could name
            // a field that is present here, and its write would be real.
            if (c.edition != edition)
                continue;
            // The record sizes are globals that depend on the edition, so they are read after the
            // load. The three tuples must have the same type for the conditional to compile.
            const auto [record, size, kind] =
                c.table == Table::Items      ? std::tuple(wiz.getItemRecord(7), g_nItemSize, kRecordItem)
                : c.table == Table::Monsters ? std::tuple(wiz.getMonsterRecord(7), g_nMonsterSize, kRecordMonster)
                                             : std::tuple(wiz.getIncidentRecord(7), g_nIncidentSize, kRecordIncident);
            ASSERT_NE(record, nullptr) << c.field;
            const std::vector<uint8_t> before = wiz.getScenarioImage();
            // The getter's pointer leads into the live image, so the edit is made on a copy and
            // reaches the image only through StoreRecord.
            std::vector<uint8_t> edited(record, record + size);
            WriteField(edited.data(), *c.layout, -2);
            StoreRecord(kind, 7, edited.data());
            EXPECT_TRUE(wiz.getScenarioImage() == before) << c.field;
        }
    }
}

// Two limits apply: the number of spells and the bytes actually held. The records are filled in by
// hand here, as loading this installation leaves them empty.
TEST_F(RecordTest, SpellInformationIsBoundedByTheSpellCountAndTheLoadedRecords)
{
    CWizardryData& wiz = loadFilled(Edition::Dos);
    EXPECT_EQ(wiz.getSpellInfo(0), nullptr) << "no spell records loaded";
    wiz.m_pSpellInfo.assign(6 * 102, 0);
    // Records are 6 bytes, so the last of the 102 spells starts at 101 * 6 = 606.
    EXPECT_EQ(wiz.getSpellInfo(101), wiz.m_pSpellInfo.data() + 606);
    EXPECT_EQ(wiz.getSpellInfo(102), nullptr);
    EXPECT_EQ(wiz.getSpellInfo(-1), nullptr);
    // With 300 bytes left, record 50 would start exactly at the end, although 50 is still a valid
    // spell number.
    wiz.m_pSpellInfo.resize(6 * 50);
    EXPECT_EQ(wiz.getSpellInfo(50), nullptr) << "fewer records than spells";
}

// The glyph is the code less one, with one exception: the space, code 32, is glyph 63 in Bane and
// 31 elsewhere. Code 0 gives -1, so a caller has to expect an index that names no glyph.
TEST(RecordAccessors, GlyphIndexes)
{
    const struct {
        bool bane;
        int code, glyph;
    } cases[] = {{true, 32, 63}, {true, 33, 32}, {true, 1, 0}, {false, 32, 31}, {false, 65, 64}, {false, 0, -1}};
    for (const auto& c : cases) {
        CWizardryData wiz;
        wiz.m_bBane = c.bane;
        EXPECT_EQ(wiz.getGlyphIndex(c.code), c.glyph) << c.bane << " " << c.code;
    }
}

// The whole name has to match apart from case, and of several matches the lowest record number
// wins: 7 is found before 12 even when the search is spelled exactly like record 12.
TEST_F(RecordTest, LootIsFoundByItsNameIgnoringCase)
{
    game = std::make_unique<Installation>(gameFolder(), Edition::Gold);
    fixtures::FillRecords(*game);
    // A length of 6 takes in the literal's terminating zero, which ends the name inside a record
    // that the fill has already covered with other bytes.
    fixtures::PutBytes(*game, Table::Loot, 12, 0, QByteArray("CHEST", 6));
    fixtures::PutBytes(*game, Table::Loot, 7, 0, QByteArray("Chest", 6));
    fixtures::PutBytes(*game, Table::Loot, 199, 0, QByteArray(54, 'Z')); // no end within the record
    CWizardryData& wiz = load(*game);

    EXPECT_EQ(wiz.findLootByName("chest"), 7);
    EXPECT_EQ(wiz.findLootByName("CHEST"), 7);
    EXPECT_EQ(wiz.findLootByName("ches"), -1);
    EXPECT_EQ(wiz.findLootByName("chests"), -1);
    // A name without a terminator ends with the record, so 54 letters match and 55 cannot.
    EXPECT_EQ(wiz.findLootByName(QByteArray(54, 'z')), 199);
    EXPECT_EQ(wiz.findLootByName(QByteArray(55, 'z')), -1);
}

// The edge length is what identifies a picture in the tests below, so each list uses a size of its
// own.
QImage Picture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// Gives 0 for a null icon, which is how the tests recognise that no picture was found. An icon
// that is not null but has no sizes would give -1, the width of a default QSize.
int IconSize(const QIcon& icon)
{
    return icon.isNull() ? 0 : icon.availableSizes().value(0).width();
}

// The lists hold different numbers of pictures as well as different sizes, so both the chosen list
// and its bound can be told from the result.
TEST(RecordAccessors, IconsComeFromTheListTheSelectorNames)
{
    for (const bool bane : {true, false}) {
        CWizardryData wiz;
        wiz.m_bBane = bane;
        wiz.m_ilCharStates = {Picture(8)};
        wiz.m_ilCharStatesLarge = {Picture(16), Picture(16)};
        wiz.m_ilFontGlyphs = {Picture(18), Picture(18), Picture(18)};
        wiz.m_ilItemGlyphs = {Picture(10)};
        wiz.m_ilItemGlyphsLarge = {Picture(20), Picture(20)};
        // Selector 0 takes the small list and 2 the large one in both cases. Selectors 1 and 3
        // take the large list in Bane and the font glyphs otherwise, so selector 1 with number 2
        // gives nothing in Bane, whose list has two pictures, and size 18 elsewhere.
        const struct {
            int selector, n, size;
        } states[] = {{0, 0, 8},
                      {0, 1, 0},
                      {2, 1, 16},
                      {2, 2, 0},
                      {1, 2, bane ? 0 : 18},
                      {1, 1, bane ? 16 : 18},
                      {3, 0, bane ? 16 : 18},
                      {0, -1, 0}};
        for (const auto& c : states)
            EXPECT_EQ(IconSize(wiz.getStateIcon(c.selector, c.n)), c.size)
                << bane << " state " << c.selector << "," << c.n;
        // Selector 0 means the small list and 1 the large one, whatever the edition. Number 1
        // exists only in the large list, and number 2 lies past the end of both.
        EXPECT_EQ(IconSize(wiz.getItemGlyphIcon(0, 0)), 10);
        EXPECT_EQ(IconSize(wiz.getItemGlyphIcon(0, 1)), 0);
        EXPECT_EQ(IconSize(wiz.getItemGlyphIcon(1, 1)), 20);
        EXPECT_EQ(IconSize(wiz.getItemGlyphIcon(5, 2)), 0);
    }
}

// Scale 2 uses the large pictures, and scales 1 and 0 the small ones. The result points at the
// stored picture itself, so it is good only as long as the list is not changed.
TEST(RecordAccessors, MapDetailBitmapsBelongToTheScale)
{
    CWizardryData wiz;
    wiz.m_arrMapDetailLarge = {Picture(32), Picture(32)};
    wiz.m_arrMapDetailSmall = {Picture(16)};
    EXPECT_EQ(wiz.getMapDetailBitmap(2, 1), &wiz.m_arrMapDetailLarge[1]);
    EXPECT_EQ(wiz.getMapDetailBitmap(1, 0), &wiz.m_arrMapDetailSmall[0]);
    EXPECT_EQ(wiz.getMapDetailBitmap(0, 0), &wiz.m_arrMapDetailSmall[0]);
    // Number 1 exists in the large list but not in the small one, so the bound has to be that of
    // the list the scale selects.
    EXPECT_EQ(wiz.getMapDetailBitmap(1, 1), nullptr);
    EXPECT_EQ(wiz.getMapDetailBitmap(2, -1), nullptr);
}

} // namespace
