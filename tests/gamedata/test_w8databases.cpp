/*
 * Checks how the Wizardry 8 databases and string files are loaded, refused when damaged, saved,
 * grown and edited. A test first changes the files described in game, then load(game) starts the
 * game data from them, and the string files follow in a separate call. An edit has to keep the
 * image of the database, its global count and the length in its archive entry in step, so tests
 * compare them together. Answers to message boxes are queued in seam before the call that shows
 * them. Growing can move an image, so pointers into it are fetched again afterwards.
 */
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/littleendian.h"
#include "gamedata/records8.h"
#include "gamedata/recordtext.h"
#include "gamedata/w8databases.h"
#include "w8test.h"

#include <QDir>
#include <QDirIterator>

namespace {

using fixtures::PlainDatabase;
using fixtures::U32;
using fixtures::W8Installation;

// One database and where its loaded figures are found. The pointers lead to globals that loading
// fills in; a null size skips the size check, and expectedSize is then unused.
struct DatabaseCase {
    const char* name;
    QLatin1StringView database;
    const int* count;
    const int* size;
    int expectedCount, expectedSize;
};

TEST_F(W8Test, EveryDatabaseLoadsWithItsCountAndRecordSize)
{
    load(game);
    const DatabaseCase cases[] = {
        {"databases\\items.dbs", kItemsDbs, &g_nItemCount, &g_nItemSize, W8Installation::kItemCount,
         W8Installation::kItemSize},
        {"databases\\spelltables.dbs", kSpellTablesDbs, &g_nSpellCount, nullptr, W8Installation::kSpellCount, 0},
        {"databases\\monsters.dbs", kMonstersDbs, &g_nMonsterCount, &g_nMonsterSize, W8Installation::kMonsterCount,
         W8Installation::kMonsterSize},
        {"databases\\itemtables.dbs", kItemTablesDbs, &g_nLootCount, &g_nLootSize, W8Installation::kLootCount,
         W8Installation::kLootSize},
        {"databases\\missiletables.dbs", kMissileTablesDbs, &g_nMissileCount, &g_nMissileSize,
         W8Installation::kMissileCount, 742},
        {"databases\\fact.dbs", kFactDbs, &g_nFactCount, &g_nFactSize, W8Installation::kFactCount, 472},
        {"databases\\levels.dbs", kLevelsDbs, &g_nW8LevelCount, nullptr, W8Installation::kLevelCount, 0},
        {"databases\\npc.dbs", kNpcDbs, &g_nNpcCount, nullptr, 3, 0},
        {"databases\\encountertables.dbs", kEncounterTablesDbs, &g_nEncounterTableCount, nullptr, 3, 0},
    };
    for (const DatabaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t>& image = databaseImage(c.database);
        EXPECT_EQ(*c.count, c.expectedCount);
        if (c.size) {
            EXPECT_EQ(*c.size, c.expectedSize);
        }
        // The same count is expected in the global and in the archive entry, and the entry's
        // length must be that of the image in memory.
        const SlfEntry* entry = data->lookupArchiveEntry(c.name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->recordCount, c.expectedCount);
        EXPECT_EQ(entry->length, qsizetype(image.size()));
        EXPECT_EQ(ToBytes(image), read(c.name)) << "the whole file, loose file first";
    }
    EXPECT_EQ(g_nItemOffset, 0);
    EXPECT_EQ(g_nResistanceCount, 6) << "the fixed Wizardry 8 constants are set after the databases";
}

TEST_F(W8Test, SpellAndMissileTablesReadTheRowCountAndRecordsOfTheirOwnSize)
{
    // These 24 bytes make a record size worked out from the file length wrong: the missile file
    // has 8 + 3 * 742 + 24 = 2258 bytes, and (2258 - 4) / 3 gives 751 instead of 742.
    const QByteArray behind = "bytes behind the records";
    // The two counts differ on purpose: reading the first would give 9 spells.
    game.file(game.data, "databases\\spelltables.dbs") =
        fixtures::TwoCountDatabase(9, 3, fixtures::NamedRecords(3, 704, "S", true, 20) + behind);
    game.file(game.data, "Databases\\MissileTables.dbs") =
        fixtures::TwoCountDatabase(3, 3, fixtures::NamedRecords(3, 742, "M", true, 50) + behind);
    game.file(game.patch7, "Databases\\Fact.dbs") =
        PlainDatabase(2, fixtures::NamedRecords(2, 472, "F", false, 5) + behind);
    load(game);
    EXPECT_EQ(g_nSpellCount, 3) << "the game reads the second count";
    EXPECT_EQ(g_nMissileCount, 3);
    EXPECT_EQ(g_nMissileSize, 742) << "not (length - 4) / 3";
    EXPECT_EQ(g_nFactSize, 472);
    EXPECT_EQ(data->lookupArchiveEntry("databases\\missiletables.dbs")->recordCount, 3);

    // Taken as a copy, since the duplication below changes the image itself.
    const QByteArray missiles = ToBytes(databaseImage(kMissileTablesDbs));
    // The number returned is that of the new record, which equals the count before: 3 records, so
    // number 3.
    ASSERT_EQ(DuplicateRecord(kRecordMissile, 1), 3);
    const QByteArray grown = ToBytes(databaseImage(kMissileTablesDbs));
    EXPECT_EQ(grown.left(8), U32(4) + U32(4)) << "both counts rise, or the game never loads the new row";
    EXPECT_EQ(grown.mid(8, 3 * 742), missiles.mid(8, 3 * 742));
    // The new row starts at 8 + 3 * 742 = 2234, right after the two counts and the old rows.
    // Appending it to the image would put it behind the extra bytes, where a lookup by number
    // never gets.
    EXPECT_EQ(data->getMissileRecord(3) - databaseImage(kMissileTablesDbs).data(), 8 + 3 * 742);
    EXPECT_TRUE(grown.endsWith(behind)) << "the new row goes ahead of the bytes behind the records";
    EXPECT_EQ(grown.size(), missiles.size() + 742);

    ASSERT_EQ(DuplicateRecord(kRecordFact, 0), 2);
    // This database has one count ahead of its records, so record 2 starts at 4 + 2 * 472 = 948.
    EXPECT_EQ(data->getFactRecord(2) - databaseImage(kFactDbs).data(), 4 + 2 * 472);
    EXPECT_TRUE(ToBytes(databaseImage(kFactDbs)).endsWith(behind));
}

// The text expected when data.slf yields no files: the nine databases in one message, with forward
// slashes where the lookups use backslashes.
const char* const kNoDatabases = "These game files were found neither in the game folder nor in its archives and "
                                 "were not loaded:\n\n"
                                 "databases/items.dbs\ndatabases/spelltables.dbs\ndatabases/monsters.dbs\n"
                                 "databases/itemtables.dbs\ndatabases/missiletables.dbs\ndatabases/fact.dbs\n"
                                 "databases/levels.dbs\ndatabases/npc.dbs\ndatabases/encountertables.dbs";

TEST_F(GameDataTest, AnArchiveWithoutEntriesStillDetectsTheGameAndSaysWhatIsMissing)
{
    // 512 bytes and a count of 0 make an archive that is well formed but holds nothing, so no
    // damage is reported, just the absent databases.
    WriteFileBytes(path("game/data/data.slf"), QByteArray(512, '\0') + U32(0));
    setProfile(gameFolder());
    // The box appears during start(), so its answer has to be queued first.
    seam.answerMessage(IDOK);
    start();
    EXPECT_TRUE(data->m_bInitialized);
    EXPECT_TRUE(data->m_bW8);
    EXPECT_EQ(LoadedEdition(), GameEdition::W8);
    EXPECT_EQ(g_nItemCount, 0);
    EXPECT_FALSE(data->getW8Database(kItemsDbs)->isLoaded());
    EXPECT_EQ(seam.messages(), QStringList{kNoDatabases}) << "one message for them all";
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
}

TEST_F(W8Test, ADataArchiveCutInHalfIsReportedWithTheFilesItLostAndNothingIsWritten)
{
    game.write();
    QByteArray archive = ReadFileBytes(path("game/Data/data.slf"));
    // The cut file is kept in archive so that the end of the test can show that the start left it
    // as it was.
    archive.truncate(archive.size() / 2);
    WriteFileBytes(path("game/Data/data.slf"), archive);
    QFile::remove(path("game/Data/Databases/MONSTERS.DBS")); // the loose copy would stand in for the archive's
    setProfile(gameFolder());
    seam.answerMessage(IDOK).answerMessage(IDOK);
    start();
    ASSERT_TRUE(data->m_bInitialized);
    // The order counts: the damaged archive is named first, then the databases that could not be
    // found because of it.
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages()[0].startsWith("The game file " + path("game/Data/data.slf") + " is damaged: "))
        << seam.messages()[0].toStdString();
    EXPECT_TRUE(seam.messages()[1].contains("databases/items.dbs")) << seam.messages()[1].toStdString();
    EXPECT_TRUE(seam.messages()[1].contains("databases/monsters.dbs")) << seam.messages()[1].toStdString();
    EXPECT_EQ(g_nItemCount, 0);
    EXPECT_EQ(ReadFileBytes(path("game/Data/data.slf")), archive);
}

TEST_F(W8Test, AMissingStringFileIsNamed)
{
    // The file is taken out before loading, yet it is noticed when the string files are read, so
    // the answer is queued after load(). A single lost file gets a sentence of its own, not the
    // list used for several.
    std::erase_if(game.data, [](const fixtures::SlfFile& file) { return file.name == "databases\\spelldesc.dbs"; });
    load(game);
    seam.answerMessage(IDOK);
    data->loadW8StringFiles();
    EXPECT_EQ(seam.messages(), QStringList{"The game file databases/spelldesc.dbs was found neither in the game "
                                           "folder nor in its archives and was not loaded."});
    EXPECT_FALSE(data->getItemDescriptions().isEmpty()) << "the other files are read";
}

TEST_F(GameDataTest, ADataArchiveWithoutADirectoryIsReportedAndTheGameStillStarts)
{
    // The count promises 1000 entries and the file ends there. Unlike the archive with a count of
    // 0, this one is reported as damaged, by its spelling on disk, ahead of the databases it fails
    // to supply.
    WriteFileBytes(path("game/DATA/Data.slf"), QByteArray(512, '\0') + U32(1000));
    setProfile(gameFolder());
    seam.answerMessage(IDOK).answerMessage(IDOK);
    start();
    EXPECT_TRUE(data->m_bInitialized);
    EXPECT_TRUE(data->m_bW8);
    EXPECT_EQ(
        seam.messages(),
        QStringList({"The game file " + path("game/DATA/Data.slf") + " is damaged and was not loaded.", kNoDatabases}));
}

// What the user is told of a damaged file of an archive: the file in the archive on disk.
QString DamagedMessage(const char* name, const QString& archive)
{
    // Archive names use backslashes while messages show forward slashes: "databases\\items.dbs"
    // becomes "databases/items.dbs".
    return "The game file " + QString::fromLatin1(name).replace('\\', '/') + " in " + archive +
           " is damaged and was not loaded.";
}

// One replaced database and what loading should make of it. The count is the global that must end
// at 0.
struct DamagedDatabase {
    // Used as the name of the test instance, so it must be unique and made of letters, digits or
    // underscores.
    const char* test;
    const char* name;
    QByteArray bytes;
    // False for a file that is valid but has no records: the count is still 0, but no message may
    // appear.
    bool damaged;
    const int* count;
};

class DamagedDatabaseTest : public W8Test, public ::testing::WithParamInterface<DamagedDatabase> {};

// Loads an installation with one bad database. Its records must be refused as a whole, with count
// 0, while the monsters, which no case replaces, still load. The message names both the file and
// the archive that holds it.
TEST_P(DamagedDatabaseTest, IsRefusedWithAMessageAndNoFileChanges)
{
    const DamagedDatabase& c = GetParam();
    game.file(game.data, c.name) = c.bytes;
    // Written ahead of load() so that the archive's bytes can be kept for the comparison at the
    // end.
    game.write();
    const QByteArray archive = ReadFileBytes(path("game/Data/data.slf"));
    if (c.damaged)
        seam.answerMessage(IDOK);
    load(game);
    ASSERT_TRUE(data->m_bInitialized);
    if (c.damaged) {
        EXPECT_EQ(seam.messages(), QStringList{DamagedMessage(c.name, path("game/Data/data.slf"))});
        EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
    }
    EXPECT_EQ(*c.count, 0);
    EXPECT_EQ(g_nMonsterCount, W8Installation::kMonsterCount) << "the other databases load";
    EXPECT_EQ(ReadFileBytes(path("game/Data/data.slf")), archive);
    int files = 0;
    // Counts the files under the game folder, so that a backup or temporary file left by a refused
    // load would show.
    for (QDirIterator it(gameFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++files;
    EXPECT_EQ(files, 9) << "six archives and three loose files, nothing new";
}

// Some cases have a plausible count but records too small: 300 items in 300 bytes are 1 byte each,
// and 10 loot records in 100 bytes are 10. The wrapping trade count aims at 32-bit arithmetic: 781
// + 6 * 2147483518 = 12884901889, which is 1 more than 3 * 2^32, so a size cut to 32 bits would be
// 1 and seem to fit. The size has to be worked out in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Databases, DamagedDatabaseTest,
    ::testing::Values(DamagedDatabase{"NoRecords", "databases\\items.dbs", PlainDatabase(0, "spare"), false,
                                      &g_nItemCount},
                      DamagedDatabase{"MoreRecordsThanBytes", "databases\\items.dbs", PlainDatabase(1000, "ten bytes."),
                                      true, &g_nItemCount},
                      DamagedDatabase{"NoCount", "databases\\items.dbs", "ab", true, &g_nItemCount},
                      DamagedDatabase{"NameTablePastTheFile", "databases\\itemtables.dbs", U32(1000) + U32(1) + "x",
                                      true, &g_nLootCount},
                      DamagedDatabase{"NameTableLengthOnly", "databases\\itemtables.dbs", U32(0), true, &g_nLootCount},
                      DamagedDatabase{"SpellTablesShort", "databases\\spelltables.dbs",
                                      fixtures::TwoCountDatabase(6, 6, QByteArray(3 * 704, 's')), true, &g_nSpellCount},
                      DamagedDatabase{"NpcTradeCountPastTheFile", "databases\\npc.dbs",
                                      PlainDatabase(2, fixtures::NpcRecord(0, 0) +
                                                           fixtures::NpcRecord(0, 1).replace(777, 4, U32(0xFFFFFF))),
                                      true, &g_nNpcCount},
                      DamagedDatabase{"NpcTradeCountCut", "databases\\npc.dbs",
                                      PlainDatabase(1, fixtures::NpcRecord(0, 0).left(779)), true, &g_nNpcCount},
                      DamagedDatabase{"NpcTradeCountWrapsAround", "databases\\npc.dbs",
                                      PlainDatabase(1, fixtures::NpcRecord(0, 0).replace(777, 4, U32(2147483518))),
                                      true, &g_nNpcCount},
                      DamagedDatabase{"ItemRecordsSmallerThanTheirFields", "databases\\items.dbs",
                                      PlainDatabase(300, QByteArray(300, 'i')), true, &g_nItemCount},
                      DamagedDatabase{"LootRecordsSmallerThanTheirNames", "databases\\itemtables.dbs",
                                      fixtures::NameTableDatabase(0, 10, QByteArray(100, 'l')), true, &g_nLootCount},
                      DamagedDatabase{"EncounterTableCut", "databases\\encountertables.dbs",
                                      fixtures::NameTableDatabase(1, 2, fixtures::EncounterTable(3, "a", 1).left(300)),
                                      true, &g_nEncounterTableCount}),
    [](const auto& param) { return std::string(param.param.test); });

TEST_F(W8Test, TheDescriptionsAndStringsAreReadAfterStartUp)
{
    load(game);
    // Start-up leaves the string files unread, so the lists stay empty until they are asked for.
    EXPECT_TRUE(data->getItemDescriptions().isEmpty());
    data->loadW8StringFiles();
    // Empty entries keep their place, because the position in the list is the number of the item.
    EXPECT_EQ(data->getItemDescriptions(), QStringList({"A sword.", "", QStringLiteral("Ünïcode ✓"), "Four", "Five"}));
    EXPECT_EQ(data->getSpellDescriptions(), QStringList({"Fire", "Ice", "", "Wind", "Earth", "Void"}));
    EXPECT_EQ(data->getW8Strings(), QStringList({"A", "Arnika", "", QStringLiteral("Größe"), "Camp"}));
}

// Worked by hand from the formats: "A" is 0x41; 0x9696 - 0x41 = 0x9655.
const QByteArray kStringDataA("\x01\0\0\0"
                              "\x04\0\0\0"
                              "\x55\x96\x96\x96",
                              12);
// Two records, then their offsets, then the count. The records start at 5 and 17; the second has
// its length in units at 25 and its text at 29. The offsets 5 and 17 are at 33 and 37, and the
// count 2 is at 41, so a reader has to begin from the end. The length 49 is passed because the
// literal contains zeros, where a plain conversion would stop.
const QByteArray kDescriptionsEmptyAndA("\x01\0\0\0\0"
                                        "\x01\0\0\0"
                                        "\x00\xFF\xFF\xFF"
                                        "\0\0\0\0"
                                        "\x01\0\0\0"
                                        "\x00\xFF\xFF\xFF"
                                        "\x02\0\0\0" // two units: "A" and its terminator
                                        "A\0\0\0"
                                        "\x05\0\0\0"
                                        "\x11\0\0\0"
                                        "\x02\0\0\0"
                                        "\0\0\0\0",
                                        49);

TEST_F(W8Test, TheStringFilesEncodeAndDecodeAsTheGameStoresThem)
{
    game.file(game.data, "strings\\stringdata.dat") = kStringDataA;
    game.file(game.data, "databases\\itemdesc.dbs") = kDescriptionsEmptyAndA;
    load(game);
    data->loadW8StringFiles();
    EXPECT_EQ(data->getW8Strings(), QStringList{"A"});
    EXPECT_EQ(data->getItemDescriptions(), QStringList({"", "A"}));

    // Saving what was read must give back the bytes worked out by hand. A mistake shared by
    // reading and writing would pass a mere round trip, but not this comparison.
    EXPECT_TRUE(data->saveStringData("strings\\stringdata.dat", {"A"}));
    EXPECT_TRUE(data->saveStringDatabase("databases\\itemdesc.dbs", {"", "A"}));
    EXPECT_EQ(ReadFileBytes(path("game/Data/strings/stringdata.dat")), kStringDataA);
    EXPECT_EQ(ReadFileBytes(path("game/Data/Databases/itemdesc.dbs")), kDescriptionsEmptyAndA);
    // The log gains a line for each file saved, in the order of the calls.
    EXPECT_EQ(data->m_strSaveLog, "Succeffully modified: " + gameFolder() +
                                      "/Data/strings/stringdata.dat\r\n"
                                      "Succeffully modified: " +
                                      gameFolder() + "/Data/Databases/itemdesc.dbs\r\n");
    // The log builds up over calls, so it is emptied to leave the failure by itself.
    data->m_strSaveLog.clear();
    EXPECT_FALSE(data->saveStringData("strings\\missing.dat", {}));
    EXPECT_EQ(data->m_strSaveLog, "Failed to modify: strings/missing.dat (no archive holds this file)\r\n");
}

// A string table record of the units given, each stored as 0x9696 minus the unit.
QByteArray StringRecord(std::u16string_view units)
{
    // The length is in bytes, two per unit, so the four units of "Camp" give 8. No terminator is
    // added; a test that wants one puts it in the units.
    QByteArray record = U32(uint32_t(2 * units.size()));
    for (const char16_t unit : units) {
        // The cast keeps the low 16 bits. A terminator is stored as 0x9696 and "A" as 0x9655,
        // which goes out low byte first as 55 96.
        const auto stored = uint16_t(0x9696 - unit);
        record += char(stored & 0xFF);
        record += char(stored >> 8);
    }
    return record;
}

TEST_F(W8Test, AStringEndsAtItsFirstTerminatorOrWithItsUnits)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the zeros inside the literals; a plain pointer would end at the first
    // one. Text behind a terminator is dropped, so "\0Gone" is read as an empty string that still
    // takes its place in the list.
    game.file(game.data, "strings\\stringdata.dat") =
        U32(6) + StringRecord(u"Abc\0junk"sv) + StringRecord(u"Arnika\0jk"sv) + StringRecord(u"Camp"sv) +
        StringRecord(u"Four\0"sv) + StringRecord(u"\0Gone"sv) + StringRecord(u"No end here"sv);
    load(game);
    data->loadW8StringFiles();
    EXPECT_EQ(data->getW8Strings(), QStringList({"Abc", "Arnika", "Camp", "Four", "", "No end here"}));
}

// One string file replaced by bytes that must be refused; test names the instance, as in
// DamagedDatabase.
struct DamagedStrings {
    const char* test;
    const char* name;
    QByteArray bytes;
};

class DamagedStringsTest : public W8Test, public ::testing::WithParamInterface<DamagedStrings> {};

TEST_P(DamagedStringsTest, AreNotReadAndSaid)
{
    game.file(game.data, GetParam().name) = GetParam().bytes;
    load(game);
    seam.answerMessage(IDOK);
    data->loadW8StringFiles();
    EXPECT_EQ(seam.messages(), QStringList{DamagedMessage(GetParam().name, path("game/Data/data.slf"))});
    // Item descriptions and strings have five entries apiece in the standard installation, so a
    // sum of 5 means that the damaged file gave none and the intact one was read in full.
    EXPECT_EQ(data->getItemDescriptions().size() + data->getW8Strings().size(), 5) << "only the other file is read";
}

TEST_F(W8Test, ADamagedLooseFileIsNamedByItsPathOnDisk)
{
    load(game);
    // Overwritten after the start, which works because the string files are opened when
    // loadW8StringFiles runs. The message has to give this loose path in its own spelling, not the
    // archive.
    WriteFileBytes(path("game/Data/Databases/ITEMDESC.DBS"), "\x01\0\0");
    seam.answerMessage(IDOK);
    data->loadW8StringFiles();
    EXPECT_EQ(seam.messages(), QStringList{"The game file " + path("game/Data/Databases/ITEMDESC.DBS") +
                                           " is damaged and was not loaded."});
}

// The description cases change single fields of the 49-byte sample: the count at 41, the second
// offset at 37, and the second text's length at 25. That length of 0x7FFFFFF0 units is 0xFFFFFFE0
// bytes, which a signed 32-bit number would hold as -32, so a careless bounds check would let it
// pass. Cutting the string sample to 10 bytes leaves 2 of the 4 text bytes its length announces.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStringsTest,
    ::testing::Values(DamagedStrings{"DescriptionTooShort", "databases\\itemdesc.dbs", "\x01\0\0"},
                      DamagedStrings{"DescriptionCountPastTheFile", "databases\\itemdesc.dbs",
                                     kDescriptionsEmptyAndA.left(41) + U32(9) + U32(0)},
                      DamagedStrings{"DescriptionOffsetPastTheFile", "databases\\itemdesc.dbs",
                                     QByteArray(kDescriptionsEmptyAndA).replace(37, 4, U32(5000))},
                      DamagedStrings{"DescriptionTextPastTheFile", "databases\\itemdesc.dbs",
                                     QByteArray(kDescriptionsEmptyAndA).replace(25, 4, U32(0x7FFFFFF0))},
                      DamagedStrings{"StringCountPastTheFile", "strings\\stringdata.dat",
                                     QByteArray(kStringDataA).replace(0, 4, U32(2))},
                      DamagedStrings{"StringPastTheFile", "strings\\stringdata.dat", kStringDataA.left(10)},
                      DamagedStrings{"StringDataEmpty", "strings\\stringdata.dat", ""}),
    [](const auto& param) { return std::string(param.param.test); });

TEST_F(W8Test, ResourceNamesComeFromTheArchivesAndTheLooseFiles)
{
    load(game);
    // The names are held without folder and extension. Entries called "loose" come from files
    // outside the archives, so both sources have to end up in the same set.
    const std::pair<const std::set<QString>*, std::set<QString>> sets[] = {
        {&data->m_setMonsterFiles, {"goblin", "rapax"}},
        {&data->m_setMonsterScripts, {"goblin", "loose"}},
        {&data->m_setItemModels, {"sword"}},
        {&data->m_setSpellSounds, {"fire"}},
        {&data->m_setMissileSounds, {"arrow"}},
        {&data->m_setSpellFiles, {"fireball"}},
        {&data->m_setMissileFiles, {"arrow"}},
        {&data->m_setNpcScripts, {"npc_vi"}},
    };
    for (const auto& [set, names] : sets)
        EXPECT_EQ(*set, names);
    // The item pictures' names are used up by decoding the pictures.
    std::set<QString> pictures;
    for (const auto& [name, index] : data->m_mapPictureIndex)
        pictures.insert(name);
    EXPECT_EQ(pictures, (std::set<QString>{"bag", "book", "frapaxmannequin", "loose", "questionmark", "rapax\\chest",
                                           "rapax\\rapaxchestfull", "sword"}));
    // The number picks the set: 8 adds to the monster files and 11 to the missile files. The name
    // is kept as given, capitals and space included.
    data->addResourceName(8, "New Model");
    data->addResourceName(11, "arrow2");
    data->addResourceName(12, "ignored");
    EXPECT_TRUE(data->m_setMonsterFiles.contains("New Model"));
    EXPECT_TRUE(data->m_setMissileFiles.contains("arrow2"));
}

TEST_F(W8Test, GrowingADatabaseAddsOneRecordAndRaisesTheCountAfterTheNameTable)
{
    load(game);
    // A copy, not a reference: growing changes the image, and the old size is needed for the
    // comparison.
    const std::vector<uint8_t> loot = databaseImage(kItemTablesDbs);
    // The return value is the number of the new record, which is the count before growing.
    EXPECT_EQ(data->growLootTable(), W8Installation::kLootCount);
    EXPECT_EQ(g_nLootCount, W8Installation::kLootCount + 1);
    const SlfEntry* entry = data->lookupArchiveEntry("databases\\itemtables.dbs");
    EXPECT_EQ(entry->recordCount, W8Installation::kLootCount + 1);
    EXPECT_EQ(entry->length, qsizetype(loot.size()) + W8Installation::kLootSize);
    ASSERT_EQ(databaseImage(kItemTablesDbs).size(), loot.size() + W8Installation::kLootSize);
    EXPECT_EQ(ReadU32(databaseImage(kItemTablesDbs).data()), 2u) << "the name table keeps its length";
    // The record count of this database follows its name table: a 4-byte length and two names of
    // 256 bytes put it at 4 + 2 * 256 = 516. Raising the first four bytes instead would lengthen
    // the name table and shift everything behind it.
    EXPECT_EQ(ReadU32(databaseImage(kItemTablesDbs).data() + 516), uint32_t(W8Installation::kLootCount + 1));

    EXPECT_EQ(data->growItemTable(), W8Installation::kItemCount);
    EXPECT_EQ(ReadU32(databaseImage(kItemsDbs).data()), uint32_t(W8Installation::kItemCount + 1));
    // Encounter tables differ in size, so the caller says how many bytes the new one takes.
    EXPECT_EQ(data->growEncounterTables(400), 3);
    EXPECT_EQ(databaseImage(kEncounterTablesDbs).size(),
              game.file(game.data, "databases\\encountertables.dbs").size() + 400);
    EXPECT_EQ(data->growFactTable(), W8Installation::kFactCount);
    EXPECT_EQ(data->growMissileTable(), W8Installation::kMissileCount);
    EXPECT_EQ(data->growMonsterTable(), W8Installation::kMonsterCount);
}

TEST_F(W8Test, ADatabaseThatCannotGrowGivesMinusOne)
{
    // With no records there is nothing to take a record size from, so growing has to be refused.
    game.file(game.data, "databases\\items.dbs") = PlainDatabase(0, {});
    load(game);
    EXPECT_EQ(data->growItemTable(), -1) << "records of no size";
    EXPECT_EQ(data->growEncounterTables(0), -1) << "a record of no size";

    data.reset();
    // The fact database may be in any of these three archives, and a copy left in one would be
    // loaded in place of the others. Spellings differ between archives, hence the lower case.
    for (auto* archive : {&game.data, &game.patch3, &game.patch7})
        std::erase_if(*archive,
                      [](const fixtures::SlfFile& file) { return file.name.toLower() == "databases\\fact.dbs"; });
    seam.answerMessage(IDOK); // it is missing
    load(game);
    EXPECT_EQ(data->growFactTable(), -1) << "not loaded";
    EXPECT_EQ(g_nFactCount, 0);

    data.reset();
    load(fixtures::Installation(path("dos"), fixtures::Edition::Dos));
    EXPECT_EQ(data->growLootTable(), -1) << "not Wizardry 8";
}

TEST_F(W8Test, AnEncounterTableOfAnotherSizeMovesTheTablesBehindIt)
{
    load(game);
    const QByteArray bigger = fixtures::EncounterTable(2, "Bigger", 90); // table 1 had no entries
    const QByteArray before = ToBytes(databaseImage(kEncounterTablesDbs));
    const uint8_t* table1 = data->getEncounterTable(1);
    // The offset is worked out before the replacement, because table1 may no longer point into the
    // image afterwards.
    const qsizetype at = table1 - databaseImage(kEncounterTablesDbs).data();
    ASSERT_TRUE(data->replaceEncounterTable(1, reinterpret_cast<const uint8_t*>(bigger.constData())));
    const QByteArray after = ToBytes(databaseImage(kEncounterTablesDbs));
    // The old table without entries took 265 bytes. Exactly those are replaced, and what lies
    // behind them moves by the difference in size.
    EXPECT_EQ(after, before.left(at) + bigger + before.mid(at + 265));
    EXPECT_EQ(data->lookupArchiveEntry("databases\\encountertables.dbs")->length, after.size());
    EXPECT_TRUE(data->isModified() && data->isModified(GameFile::EncounterTables));
    // Tables vary in size, so an address depends on the tables in front. Passing table 1 as the
    // second argument must lead to the same place as the lookup by number alone.
    EXPECT_EQ(data->getEncounterTable(2), data->getEncounterTable(2, data->getEncounterTable(1)));
    EXPECT_EQ(data->getEncounterTable(2)[1], 'E') << "table 2 is where its name is";
    EXPECT_FALSE(data->replaceEncounterTable(3, reinterpret_cast<const uint8_t*>(bigger.constData())));
}

TEST_F(W8Test, AnNpcRecordHasTradeEntriesOnlyFromVersion2WithByte157Clear)
{
    using fixtures::NpcRecord;
    using fixtures::NpcRecordWithoutTrades;
    // Bytes 777-780 of a record without trades are the next record's first bytes, not a count.
    const QList<QByteArray> records{NpcRecordWithoutTrades(1, 0, 0), NpcRecord(2, 1), NpcRecordWithoutTrades(2, 1, 2),
                                    NpcRecord(0, 3), NpcRecordWithoutTrades(0, 0, 4)};
    // Sizes are 777 bytes without trades and 781 plus 6 per entry with them, so the records start
    // at 4, 781, 1574, 2351 and 3132, and the file ends at 3909. Taking a count from byte 777 of a
    // record without trades would throw off the start of the records behind it.
    game.file(game.data, "databases\\npc.dbs") = PlainDatabase(5, records.join());
    load(game);
    ASSERT_EQ(g_nNpcCount, 5);
    qsizetype at = 4;
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(data->getNpcRecord(n) - databaseImage(kNpcDbs).data(), at) << n;
        EXPECT_EQ(GetNpcRecordSize(data->getNpcRecord(n)), uint64_t(records[n].size())) << n;
        at += records[n].size();
    }
    EXPECT_EQ(at, qsizetype(databaseImage(kNpcDbs).size())) << "the last record ends the file";

    // NPC 2 is one of the records without trades, so its copy must not gain a count either.
    const uint8_t* made = data->addNpc(2, "fresh");
    ASSERT_TRUE(made);
    EXPECT_EQ(ToBytes(databaseImage(kNpcDbs)).size(), at + 777) << "a copy without trades is 777 bytes";
}

TEST_F(W8Test, AnNpcWithMoreTradeEntriesMovesTheRecordsBehindIt)
{
    load(game);
    const QByteArray before = ToBytes(databaseImage(kNpcDbs));
    // One entry makes the record 787 bytes where the old one took 781, so the records behind it
    // move by 6.
    const QByteArray record = fixtures::NpcRecord(1, 9); // record 0 had no trade entries
    data->updateNpcRecord(0, reinterpret_cast<const uint8_t*>(record.constData()));
    EXPECT_EQ(ToBytes(databaseImage(kNpcDbs)), before.left(4) + record + before.mid(4 + 781));
    EXPECT_EQ(data->lookupArchiveEntry("databases\\npc.dbs")->length, before.size() + 6);
    EXPECT_TRUE(data->isModified() && data->isModified(GameFile::Npcs));
    // Byte 88 holds the number of the NPC; finding 2 there shows that record 2 is located
    // correctly after the move.
    EXPECT_EQ(ReadU32(data->getNpcRecord(2) + 88), 2u);
    // The number is cut to its low 8 bits: 258 - 256 = 2.
    EXPECT_EQ(data->getNpcRecord(258), data->getNpcRecord(2)) << "NPC numbers are 8-bit";
    EXPECT_FALSE(data->getNpcRecord(3));

    // Shrinking takes the same path: the record is back at 781 bytes, and the file has to return
    // to its first length with no spare bytes left behind.
    const QByteArray smaller = fixtures::NpcRecord(0, 11);
    data->updateNpcRecord(0, reinterpret_cast<const uint8_t*>(smaller.constData()));
    EXPECT_EQ(ToBytes(databaseImage(kNpcDbs)), before.left(4) + smaller + before.mid(4 + 781));
    EXPECT_EQ(data->lookupArchiveEntry("databases\\npc.dbs")->length, before.size());
    data->updateNpcRecord(3, reinterpret_cast<const uint8_t*>(smaller.constData()));
    EXPECT_EQ(ToBytes(databaseImage(kNpcDbs)), before.left(4) + smaller + before.mid(4 + 781)) << "no NPC 3";
}

TEST_F(W8Test, ANewNpcIsACopyWithNewNamesAndItsScriptsAreCopied)
{
    load(game);
    QList<QByteArray> copied;
    // Takes the place of the real copying and notes the two base names it is given, source first.
    RegisterNpcScriptCopier([&copied](const QByteArray& from, const QByteArray& to) {
        copied << from << to;
        return true;
    });
    // NPC 1 starts behind the count and the 781 bytes of NPC 0, and its two entries add 12 bytes.
    const QByteArray source = ToBytes(databaseImage(kNpcDbs)).mid(4 + 781, 781 + 12); // NPC 1, two trade entries
    const uint8_t* made = data->addNpc(1, "fresh");
    ASSERT_TRUE(made);
    EXPECT_EQ(g_nNpcCount, 4);
    EXPECT_EQ(ReadU32(databaseImage(kNpcDbs).data()), 4u);
    EXPECT_EQ(made, data->getNpcRecord(3));
    // The new record is the last and as long as its source, so the end of the image is the copy.
    const QByteArray copy = ToBytes(databaseImage(kNpcDbs)).right(source.size());
    // The copy gets its own number, 3, instead of keeping the 1 of its source.
    EXPECT_EQ(ReadU32(made + 88), 3u);
    // 14 characters of two bytes and a 16-bit terminator make 30 bytes. The short name below is 7
    // characters, 16 bytes with its terminator, while the script base name at 158 is 8-bit text.
    EXPECT_EQ(copy.mid(4, 30), fixtures::Utf16("NewBornNPCName") + QByteArray(2, '\0'));
    EXPECT_EQ(copy.mid(196, 16), fixtures::Utf16("NewBorn") + QByteArray(2, '\0'));
    EXPECT_EQ(copy.mid(216, 30), fixtures::Utf16("NewBornRPCName") + QByteArray(2, '\0'));
    EXPECT_EQ(copy.mid(158, 6), QByteArray("fresh\0", 6));
    EXPECT_EQ(copy.mid(246), source.mid(246)) << "the rest is copied";
    EXPECT_EQ(copied, (QList<QByteArray>{"script1", "fresh"}));
    const SlfEntry* entry = data->lookupArchiveEntry("databases\\npc.dbs");
    EXPECT_EQ(entry->recordCount, 4);
    EXPECT_EQ(entry->length, qsizetype(databaseImage(kNpcDbs).size()));
    EXPECT_TRUE(data->isModified(GameFile::Npcs));

    const uint8_t* fromFirst = data->addNpc(0, "other");
    EXPECT_EQ(ReadU16(fromFirst + 196), 0) << "an empty short name stays empty";

    // A base name longer than its field is cut to it; the names behind it stay, and the scripts follow the cut name.
    const QByteArray tooLong(45, 'L');
    const uint8_t* cut = data->addNpc(1, tooLong);
    // The field runs from 158 up to the short name at 196, 38 bytes, so 37 characters fit in front
    // of the terminator. One more would overwrite the name behind it.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cut) + 158, 38), tooLong.left(37) + '\0');
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cut) + 196, 16),
              fixtures::Utf16("NewBorn") + QByteArray(2, '\0'));
    EXPECT_EQ(copied.last(), tooLong.left(37));

    seam.answerMessage(IDOK);
    // A source number past the last NPC gives null and a message, so callers have to check the
    // pointer before using it.
    EXPECT_FALSE(data->addNpc(7, "x")) << "no NPC 7";
    EXPECT_EQ(seam.messages(), QStringList{"Failed to update NPC database. NPC cannot be added."});
}

TEST_F(W8Test, NewRecordsFollowTheLastRecordAheadOfBytesBehindTheRecords)
{
    const QByteArray tail = "bytes behind the records";
    // The tail is added to databases whose records vary in size. The place for a new record then
    // comes from walking the records, as the end of the image lies behind the tail.
    game.file(game.data, "databases\\npc.dbs") += tail;
    game.file(game.data, "databases\\encountertables.dbs") += tail;
    load(game);

    const uint8_t* npc = data->addNpc(0, "fresh");
    ASSERT_TRUE(npc);
    EXPECT_EQ(npc, data->getNpcRecord(3));
    EXPECT_TRUE(ToBytes(databaseImage(kNpcDbs)).endsWith(tail));

    const int table = DuplicateRecord(kRecordEncounterTable, 1);
    ASSERT_EQ(table, 3);
    // The label is found through the number of the new table, which fails if the table was put
    // behind the tail.
    EXPECT_EQ(GetRecordLabel(table, kRecordEncounterTable), "<new encounter table> {id 3}");
    EXPECT_TRUE(ToBytes(databaseImage(kEncounterTablesDbs)).endsWith(tail));
}

TEST(ItemPictureMaps, PicturesAreFoundByFileNameAndIndex)
{
    // No game is loaded here: the two maps are filled by hand and mirror each other, name to index
    // and index to name.
    CWizardryData wiz;
    wiz.m_mapPictureIndex = {{"rapax\\chest", 1}, {"sword", 0}};
    wiz.m_mapPictureName = {{0, "sword"}, {1, "rapax\\chest"}};
    // The name is lowered and loses four characters, giving "rapax\chest", which is the key in the
    // map.
    EXPECT_EQ(wiz.findItemPictureByFile("Rapax\\Chest.STI"), 1);
    EXPECT_EQ(wiz.findItemPictureByFile("sword.sti"), 0);
    // Without an extension the cut eats into the name and leaves "s". Names of four characters or
    // fewer leave nothing to look up, so -1 comes back for them too.
    EXPECT_EQ(wiz.findItemPictureByFile("sword"), -1) << "the last four characters are the extension";
    EXPECT_EQ(wiz.findItemPictureByFile(".sti"), -1);
    EXPECT_EQ(wiz.findItemPictureByFile("x"), -1);
    EXPECT_EQ(wiz.getItemPictureName(1), "rapax\\chest");
    EXPECT_EQ(wiz.getItemPictureName(2), "");
    EXPECT_EQ(wiz.getItemPictureName(-1), "");
}

} // namespace
