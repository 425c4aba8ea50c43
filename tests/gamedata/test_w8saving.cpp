/*
 * Saves a loaded game and compares the folder on disk with a snapshot taken before. SetUp loads
 * the game and fills the snapshot; a test then stores edited copies or sets flags, calls save(),
 * and looks at the report, the flags and what written() finds. Data that came out of an archive is
 * saved as a loose file below the game folder. A flag falls once its file is written and stays up
 * when the write fails or the user keeps another program's version, so the next save tries again.
 * Answers to message boxes are queued before the call that asks.
 */
#include "filesizelimit.h"
#include "gamedata/editionconstants.h"
#include "gamedata/records.h"
#include "gamedata/records8.h"
#include "gamedata/w8databases.h"
#include "platform/gamefiles.h"
#include "w8test.h"

#include <QDirIterator>
#include <QFile>
#include <map>
#include <optional>

namespace {

using fixtures::NamedPointRecord;
using fixtures::W8Installation;

// Every file below the game folder with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        // Cuts the folder and the slash after it, leaving keys such as Data/Databases/items.dbs.
        // The folder must therefore come without a trailing slash.
        files[file.mid(folder.size() + 1)] = ReadFileBytes(file);
    }
    return files;
}

// Stores record n of size bytes with one byte changed.
void ChangeRecord(int kind, int n, const uint8_t* record, int size)
{
    std::vector<uint8_t> changed(record, record + size);
    // XOR with a value other than zero changes the byte whatever it held, so the record is sure to
    // differ. The record needs at least 8 bytes. StoreRecord also flags the file as modified, so
    // callers need no markModified for it.
    changed[7] ^= 0x5A;
    StoreRecord(kind, n, changed.data());
}

// Level n's location file and named points stored as the location editor stores its
// copies, each with the points given and marked changed as asked.
void StoreLevel(CWizardryData& wiz, int n, bool location, bool points,
                std::optional<std::vector<NamedPoint>> newPoints = std::nullopt)
{
    // Edits go into copies and reach the loaded data through StoreLocation alone. The two flags
    // are set separately, so a test can have just the .sts or just the .pvl file of a level
    // written.
    LocationFile locationCopy = *wiz.getLocation(n);
    NamedPointSet pointsCopy = *wiz.getNamedPointSet(n);
    locationCopy.modified = location;
    pointsCopy.changed = points;
    // No value keeps the points as loaded, while an empty vector removes them all; the two must
    // not be confused.
    if (newPoints)
        pointsCopy.points = *newPoints;
    StoreLocation(n, locationCopy, pointsCopy);
}

// Shared ground for the save tests: a loaded game, the folder as it was after that load, and
// helpers that save and list the differences. A test that changes the fixture's archives must call
// SetUp again, since the first load has already happened.
class W8SavingTest : public W8Test {
protected:
    void SetUp() override
    {
        load(game);
        ASSERT_TRUE(data->m_bW8);
        data->loadW8StringFiles();
        // Taken after the load, so that nothing the load itself leaves on disk counts as written
        // by a save.
        before = FilesBelow(gameFolder());
    }
    void TearDown() override
    {
        // The fault hook lives outside the fixture and would otherwise stay active in the tests
        // that follow.
        SetWriteFaultForTesting({});
        W8Test::TearDown();
    }

    // Saves; the report is answered and returned.
    QString save(bool expected)
    {
        // Queued behind answers the test gave earlier. A question about a file changed on disk
        // comes before the report, so a test queues IDYES or IDNO first and this IDOK is left for
        // the report.
        seam.answerMessage(IDOK);
        EXPECT_EQ(data->saveAllData(), expected);
        // The report is the last box shown, and it has the information style even when the save
        // failed.
        EXPECT_EQ(seam.asked().back().style, unsigned(MB_ICONINFORMATION));
        EXPECT_TRUE(data->m_strSaveLog.isEmpty()) << "the report is emptied";
        return seam.messages().last();
    }

    // The files the save added or changed.
    std::map<QString, QByteArray> written()
    {
        std::map<QString, QByteArray> changed;
        // Walks the files there now, so an added or altered file is found but a deleted one is
        // not. Tests that must notice a deletion compare FilesBelow with the snapshot directly.
        for (const auto& [name, bytes] : FilesBelow(gameFolder()))
            if (!before.contains(name) || before.at(name) != bytes)
                changed[name] = bytes;
        return changed;
    }

    // Twelve flags, but not twelve files: Locations stands for the .sts and .pvl files of all
    // levels, which carry flags of their own.
    static constexpr GameFile kW8Files[] = {
        GameFile::Items,       GameFile::Monsters,         GameFile::Loot,
        GameFile::Npcs,        GameFile::ItemDescriptions, GameFile::SpellDescriptions,
        GameFile::Locations,   GameFile::EncounterTables,  GameFile::Strings,
        GameFile::SpellTables, GameFile::Missiles,         GameFile::Facts};
    std::map<QString, QByteArray> before;
};

TEST_F(W8SavingTest, NothingToSave)
{
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    // Comparing the whole list also proves that no other message came up. Having nothing to save
    // counts as success.
    EXPECT_EQ(seam.messages(), QStringList{"Nothing to save!"});
}

TEST_F(W8SavingTest, AChangedRecordBecomesOneLooseFileAndTheArchiveStaysAsItWas)
{
    ChangeRecord(kRecordItem, 1, data->getItemRecord(1), g_nItemSize);
    EXPECT_EQ(save(true), "Successfully modified: " + gameFolder() + "/Data/Databases/items.dbs\r\n");
    const std::map<QString, QByteArray> files = written();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "Data/Databases/items.dbs") << "beside the loose monsters, in their folder";
    // The saved bytes must be the image in memory, and the next check makes sure that this image
    // really differs from the archive's copy. Without it, a save that wrote the old data would
    // pass.
    EXPECT_EQ(files.begin()->second, ToBytes(databaseImage(kItemsDbs)));
    EXPECT_NE(files.begin()->second, game.file(game.data, "databases\\items.dbs"));
    EXPECT_FALSE(data->isModified(GameFile::Items));
    EXPECT_FALSE(data->isModified());
}

TEST_F(W8SavingTest, EveryFileSavedUnchangedEqualsWhatItCameFrom)
{
    // Sets the flags without touching the data, so any difference in the written bytes comes from
    // the saving code itself.
    for (const GameFile file : kW8Files)
        data->markModified(file);
    // Marks just the parts that have data. A level without a file, if marked, would put a failure
    // into the report and make the save return false.
    for (int level = 0; level < g_nW8LevelCount; ++level)
        StoreLevel(*data, level, !data->getLocation(level)->image().empty(),
                   !data->getNamedPointSet(level)->points.empty());

    const QString report = save(true);
    const std::map<QString, QByteArray> files = written();
    // Pairs each loose path with the archive entry it must equal. The facts come from the patch
    // archive, not from the main data archive, and the entry Databases\MissileTables.dbs is saved
    // under a lower-case file name.
    const std::map<QString, QByteArray> expected = {
        {"Data/Databases/items.dbs", game.file(game.data, "databases\\items.dbs")},
        {"Data/Databases/itemtables.dbs", game.file(game.data, "databases\\itemtables.dbs")},
        {"Data/Databases/npc.dbs", game.file(game.data, "databases\\npc.dbs")},
        {"Data/Databases/itemdesc.dbs", game.file(game.data, "databases\\itemdesc.dbs")},
        {"Data/Databases/spelldesc.dbs", game.file(game.data, "databases\\spelldesc.dbs")},
        {"Levels/arnika/arnika2.sts", game.file(game.levels, "arnika\\arnika2.sts")},
        {"Levels/arnika/arnika2.pvl", game.file(game.levels, "arnika\\arnika2.pvl")},
        {"Levels/camp/camp.sts", game.file(game.levels, "camp\\camp.sts")},
        {"Levels/camp/camp.pvl", game.file(game.levels, "camp\\camp.pvl")},
        {"Data/Databases/encountertables.dbs", game.file(game.data, "databases\\encountertables.dbs")},
        {"Data/strings/stringdata.dat", game.file(game.data, "strings\\stringdata.dat")},
        {"Data/Databases/spelltables.dbs", game.file(game.data, "databases\\spelltables.dbs")},
        {"Data/Databases/missiletables.dbs", game.file(game.data, "Databases\\MissileTables.dbs")},
        {"Data/Databases/fact.dbs", game.file(game.patch7, "Databases\\Fact.dbs")},
    };
    EXPECT_EQ(files, expected) << "the loose monsters.dbs is written as it was, so it is not among them";
    // The two wordings add up to 15 lines: the 14 files listed above and monsters.dbs, which is
    // written too but with the bytes it already had.
    EXPECT_EQ(report.count("Successfully modified: "), 12);
    EXPECT_EQ(report.count("Succeffully modified: "), 3);
    EXPECT_TRUE(report.startsWith("Successfully modified: " + gameFolder() + "/Data/Databases/items.dbs\r\n"));
    for (const GameFile file : kW8Files)
        EXPECT_FALSE(data->isModified(file));
    // Saving has to clear the flags of the single levels as well as the one for Locations.
    EXPECT_FALSE(data->getLocation(0)->modified);
    EXPECT_FALSE(data->getNamedPointSet(0)->changed);
}

TEST_F(W8SavingTest, ASaveOnAFullDiskWritesNoFileAndReportsEveryOne)
{
    // One real change beside the flags, so at least items.dbs has new bytes that would show if
    // they reached the disk.
    ChangeRecord(kRecordItem, 1, data->getItemRecord(1), g_nItemSize);
    for (const GameFile file : kW8Files)
        data->markModified(file);
    for (int level = 0; level < g_nW8LevelCount; ++level)
        StoreLevel(*data, level, !data->getLocation(level)->image().empty(),
                   !data->getNamedPointSet(level)->points.empty());

    // Not one byte fits: a file that a write only buffered must fail as well.
    const ChildOutcome outcome = RunWithFileSizeLimit(1, [&] {
        // Runs in a child process, so flags and messages changed here are not seen by the parent.
        // The result therefore travels back as text, with the outcome on the first line and the
        // messages after it.
        seam.answerMessage(IDOK);
        const bool saved = data->saveAllData();
        return (saved ? "saved\n" : "failed\n") + seam.messages().join('\n');
    });
    ASSERT_TRUE(outcome.exited) << outcome.said.toStdString();
    EXPECT_TRUE(outcome.said.startsWith("failed\n")) << outcome.said.toStdString();
    // 15 is the eleven files other than Locations plus the .sts and .pvl files of the two levels
    // that have data, the same total as in the save that succeeds.
    EXPECT_EQ(outcome.said.count("Failed to modify: "), 15) << outcome.said.toStdString();
    EXPECT_FALSE(outcome.said.contains("uccessfully")) << outcome.said.toStdString();
    EXPECT_EQ(FilesBelow(gameFolder()), before) << "every file as it was, no file added";
}

TEST_F(W8SavingTest, ATextScriptWrittenOnAFullDiskLeavesNoFile)
{
    const ChildOutcome outcome = RunWithFileSizeLimit(1, [&] {
        // The bool is turned into text because text is what the child hands back.
        return data->writeArchiveTextFile("scripts\\monsters\\new.txt", QString(kDataSlf), "a new script", false)
                   ? QStringLiteral("written")
                   : QStringLiteral("failed");
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.said, "failed");
    // Comparing the folder also catches an empty new.txt left behind by a file that was opened but
    // could not be filled.
    EXPECT_EQ(FilesBelow(gameFolder()), before);
}

TEST_F(W8SavingTest, ALooseFileAnotherProgramMadeSinceTheLoadIsKeptWhenTheUserSaysNo)
{
    const QString loose = path("game/Data/Databases/items.dbs");
    // Written after SetUp has loaded the game, which is what makes the save see a file it doesn't
    // know and ask.
    WriteFileBytes(loose, "made by another program");
    ChangeRecord(kRecordItem, 1, data->getItemRecord(1), g_nItemSize);
    // A second changed file shows that a No for items.dbs skips that file alone and the save goes
    // on to fact.dbs.
    ChangeRecord(kRecordFact, 0, data->getFactRecord(0), kFactRecordSize);
    seam.answerMessage(IDNO);
    // A kept file makes the whole save return false, although fact.dbs was written.
    const QString report = save(false);
    EXPECT_EQ(seam.asked()[0].text, loose + " was changed by another program since it was loaded.\n\nReplace it with "
                                            "the data in memory? No keeps the file as it is now.");
    EXPECT_EQ(report, "Kept as another program changed it: " + loose + "\r\nSuccessfully modified: " + gameFolder() +
                          "/Data/Databases/fact.dbs\r\n");
    EXPECT_EQ(ReadFileBytes(loose), "made by another program");
    EXPECT_TRUE(data->isModified(GameFile::Items));

    // The items flag is still up, so the second save asks again, and Yes now replaces the other
    // program's file with the data in memory.
    seam.answerMessage(IDYES);
    save(true);
    EXPECT_EQ(ReadFileBytes(loose), ToBytes(databaseImage(kItemsDbs)));
}

TEST_F(W8SavingTest, AFileThatWasNotLoadedIsNeverWritten)
{
    game.file(game.patch7, "Databases\\Fact.dbs") = "ab"; // damaged: not loaded
    game.file(game.data, "databases\\itemdesc.dbs") = "ab";
    // The answers must be waiting before SetUp loads the game a second time, now with the two
    // damaged entries. That call also takes a new snapshot.
    seam.answerMessage(IDOK).answerMessage(IDOK);
    SetUp();
    data->markModified(GameFile::Facts);
    data->markModified(GameFile::ItemDescriptions);
    ChangeRecord(kRecordItem, 0, data->getItemRecord(0), g_nItemSize);
    EXPECT_EQ(save(true), "Successfully modified: " + gameFolder() + "/Data/Databases/items.dbs\r\n");
    const std::map<QString, QByteArray> files = written();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "Data/Databases/items.dbs") << "no empty fact.dbs hides the patch's copy";
    // Flags of files that were not loaded are dropped by the save, not kept for another try, and
    // they don't turn its result to false.
    EXPECT_FALSE(data->isModified(GameFile::Facts) || data->isModified(GameFile::ItemDescriptions));
    EXPECT_FALSE(data->isModified());
}

TEST_F(W8SavingTest, MorePointsGrowTheNamedPointFileAndKeepItsTail)
{
    std::vector<NamedPoint> points = data->getNamedPointSet(0)->points;
    // Level 0 starts with records 0 to 2. Adding 3 and 4 continues the fixture's numbering, so the
    // result can be compared with a whole file built for five points.
    for (int i = 3; i < 5; ++i) {
        NamedPoint point;
        const QByteArray bytes = NamedPointRecord(i);
        std::copy(bytes.begin(), bytes.end(), point.bytes.begin());
        points.push_back(point);
    }
    StoreLevel(*data, 0, false, true, points);
    save(true);
    const fixtures::NamedPointFileParts three = fixtures::NamedPointFile(3, 71);
    const QByteArray saved = ReadFileBytes(path("game/Levels/arnika/arnika2.pvl"));
    // Two more records of 157 bytes make the 314.
    EXPECT_EQ(saved.size(), three.bytes().size() + 314);
    EXPECT_EQ(saved, fixtures::NamedPointFile(5, 71).bytes()) << "the same file with five points";
    EXPECT_EQ(saved.right(three.tail.size()), three.tail);
    // The entry in the archive map must take the new length, or later readers would go by the size
    // of the three-point file.
    EXPECT_EQ(data->m_mapLevelsSlf.at("arnika\\arnika2.pvl").length, saved.size());
    EXPECT_FALSE(data->isModified(GameFile::Locations));
}

TEST_F(W8SavingTest, APointFileIsRewrittenFromItsLooseCopy)
{
    const fixtures::NamedPointFileParts loose = fixtures::NamedPointFile(1, 99);
    // Written after the load but before StoreLevel, whose call to getNamedPointSet is the first
    // use of this level's points. The file is thus known by the time of the save, and no question
    // is asked.
    WriteFileBytes(path("game/Levels/Camp/CAMP.PVL"), loose.bytes());
    StoreLevel(*data, 38, false, true, std::vector<NamedPoint>{});
    save(true);
    // The empty vector leaves a table with count 0 in place of the old count and point, between
    // the loose file's own head and tail. The file keeps its upper-case name.
    EXPECT_EQ(ReadFileBytes(path("game/Levels/Camp/CAMP.PVL")), loose.head.chopped(4) + fixtures::U32(0) + loose.tail);
}

TEST_F(W8SavingTest, AFailedSaveListsEveryFailedFileKeepsItsFlagsAndFailsTheSave)
{
    WriteFileBytes(path("game/Data/Databases/items.dbs"), game.file(game.data, "databases\\items.dbs"));
    // Two ways to fail are set up: items.dbs can't be opened for writing, and the hook makes
    // npc.dbs fail. fact.dbs and the level 38 location stay writable, to show that failures don't
    // stop the rest.
    QFile::setPermissions(path("game/Data/Databases/items.dbs"), QFileDevice::ReadOwner);
    SetWriteFaultForTesting([](const QString& file) { return file.endsWith("npc.dbs"); });
    ChangeRecord(kRecordFact, 0, data->getFactRecord(0), kFactRecordSize);
    data->markModified(GameFile::Items);
    data->markModified(GameFile::Npcs);
    data->markModified(GameFile::Facts);
    StoreLevel(*data, 38, true, false);
    StoreLevel(*data, 1, true, false);  // a level whose file no archive holds
    StoreLevel(*data, 11, true, false); // levels the game has no file for
    // Without its map entry the point file of level 0 has no archive to belong to, although its
    // points were loaded.
    data->m_mapLevelsSlf.erase("arnika\\arnika2.pvl");
    StoreLevel(*data, 0, false, true);
    StoreLevel(*data, 23, false, true);
    const QByteArray items = ReadFileBytes(path("game/Data/Databases/items.dbs"));

    const QString folder = gameFolder();
    seam.answerMessage(IDYES); // the loose items.dbs came after the load
    // Failures come first and successes last. The level files are listed by level, 0, 1, 11, 23,
    // not in the order they were stored above, and levels without a path are named by their
    // number.
    EXPECT_EQ(save(false), "Failed to modify: " + folder +
                               "/Data/Databases/items.dbs\r\n"
                               "Failed to modify: " +
                               folder +
                               "/Data/Databases/npc.dbs\r\n"
                               "Failed to modify: arnika/arnika2.pvl (no archive holds this file)\r\n"
                               "Failed to modify: ascension/ascension.sts (no archive holds this file)\r\n"
                               "Failed to modify: the .sts file of level 11 (no archive holds this file)\r\n"
                               "Failed to modify: the .pvl file of level 23 (no archive holds this file)\r\n"
                               "Successfully modified: " +
                               folder +
                               "/Levels/camp/camp.sts\r\n"
                               "Successfully modified: " +
                               folder + "/Data/Databases/fact.dbs\r\n");
    EXPECT_TRUE(data->isModified());
    // Locations stays flagged because four level files failed, while level 38, which was written,
    // has its own flag cleared.
    EXPECT_TRUE(data->isModified(GameFile::Items) && data->isModified(GameFile::Npcs) &&
                data->isModified(GameFile::Locations));
    EXPECT_FALSE(data->isModified(GameFile::Facts));
    EXPECT_FALSE(data->getLocation(38)->modified);
    EXPECT_EQ(ReadFileBytes(path("game/Data/Databases/items.dbs")), items);
    EXPECT_FALSE(QFile::exists(path("game/Data/Databases/npc.dbs"))) << "no half-written file";

    // The next save tries exactly what failed.
    QFile::setPermissions(path("game/Data/Databases/items.dbs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetWriteFaultForTesting({});
    // The loose items.dbs is still one the load didn't see, as the failed write left it alone, so
    // the question comes up again.
    seam.answerMessage(IDYES);
    // camp.sts and fact.dbs are gone from the report because they were saved the first time. The
    // four level files still have no archive, so the save fails again and Locations keeps its
    // flag.
    EXPECT_EQ(save(false), "Successfully modified: " + folder +
                               "/Data/Databases/items.dbs\r\n"
                               "Successfully modified: " +
                               folder +
                               "/Data/Databases/npc.dbs\r\n"
                               "Failed to modify: arnika/arnika2.pvl (no archive holds this file)\r\n"
                               "Failed to modify: ascension/ascension.sts (no archive holds this file)\r\n"
                               "Failed to modify: the .sts file of level 11 (no archive holds this file)\r\n"
                               "Failed to modify: the .pvl file of level 23 (no archive holds this file)\r\n");
    EXPECT_FALSE(data->isModified(GameFile::Items) || data->isModified(GameFile::Npcs));
    EXPECT_TRUE(data->isModified(GameFile::Locations));
}

} // namespace
