/*
 * Checks how Wizardry 8 files are found and saved across SLF archives, patches and loose files on
 * disk. Loading fills a map from lower-case names to archive entries; a read looks up the entry,
 * prefers a loose file in its home folder and otherwise takes the archive's bytes. Saves go to
 * loose files and leave the archives unchanged. Further tests feed damaged archives to
 * readSlfDirectory and try names that lead outside the game folder. Changes to the fixture's
 * archive lists must come before load, which the tests call themselves.
 */
#include "gamedata/editionconstants.h"
#include "w8test.h"

#include <QDir>
#include <QFile>

namespace {

using fixtures::PlainDatabase;
using fixtures::SlfArchive;
using fixtures::SlfDirectoryEntry;
using fixtures::U32;
using fixtures::W8Installation;

TEST_F(W8Test, OnlyTheNewestPatchIsReadAndAPatchedFileStaysLooseBesideData)
{
    load(game);
    ASSERT_TRUE(data->m_bInitialized);
    EXPECT_TRUE(data->m_bW8);
    const SlfMap& map = data->m_mapDataSlf;
    EXPECT_TRUE(map.contains("only7.txt"));
    EXPECT_FALSE(map.contains("only3.txt"));
    // An entry keeps two archives: the one its bytes come from and the one whose folder holds its
    // loose file. A patched file is read from the patch but stays at home in Data, while a file
    // found just in the patch has its home there.
    const SlfEntry& fact = map.at("databases\\fact.dbs");
    EXPECT_EQ(fact.readArchive, "\\patches\\patch.007");
    EXPECT_EQ(fact.homeArchive, "\\data\\data.slf");
    EXPECT_EQ(read("databases\\fact.dbs"), game.file(game.patch7, "Databases\\Fact.dbs"));
    EXPECT_EQ(map.at("only7.txt").homeArchive, "\\patches\\patch.007");

    // Written after load and in another case than the entry's name, so the loose file must be
    // looked for at read time and without regard to case.
    WriteFileBytes(path("game/Data/databases/FACT.dbs"), "loose fact");
    WriteFileBytes(path("game/Patches/Only7.TXT"), "loose seven");
    EXPECT_EQ(read("databases\\fact.dbs"), "loose fact");
    EXPECT_EQ(read("only7.txt"), "loose seven");
}

TEST_F(W8Test, OldAndDeletedEntriesAreSkippedAsTheGameSkipsThem)
{
    const QByteArray items = game.file(game.data, "databases\\items.dbs");
    const QByteArray old = PlainDatabase(1, QByteArray(300, 'o'));
    // The outdated copy goes in front of the current one, so taking the first entry of that name
    // without looking at its state would give the wrong bytes.
    game.data.insert(game.data.begin(),
                     {{"databases\\items.dbs", old, 1}, {"deleted.txt", "deleted", 0xFF}, {"gone.txt", "gone", 0xFE}});
    game.patch7.push_back({"databases\\items.dbs", old, 1}); // an old copy in the patch overrides nothing
    load(game);
    EXPECT_EQ(read("databases\\items.dbs"), items);
    // The item table is read during load, so this shows that loading skipped the old copies as
    // well.
    EXPECT_EQ(g_nItemCount, W8Installation::kItemCount);
    EXPECT_FALSE(read("deleted.txt"));
    EXPECT_FALSE(read("gone.txt"));
}

TEST_F(W8Test, NamesAreFoundInCapitalsButNotWithOtherSeparators)
{
    // Of two entries with one name in the same archive the first wins, and for a name in both
    // archives the Data copy wins over the Levels copy.
    game.data.push_back({"twice.txt", "first"});
    game.data.push_back({"twice.txt", "second"});
    game.data.push_back({"shared.txt", "data"});
    game.levels.push_back({"shared.txt", "levels"});
    load(game);
    EXPECT_EQ(read("TWICE.txt"), "first");
    EXPECT_EQ(read("Shared.TXT"), "data");
    EXPECT_EQ(read("speech\\hello.wav"), "RIFF");
    EXPECT_EQ(read("GOBLIN.mls"), "mls");
    EXPECT_TRUE(data->lookupArchiveEntry("DATABASES\\MISSILETABLES.DBS"));
    // Case is evened out in a lookup, but a forward slash is not turned into a backslash, so this
    // name matches no entry.
    EXPECT_FALSE(data->lookupArchiveEntry("databases/items.dbs"));
    EXPECT_FALSE(read("databases/items.dbs"));
}

TEST_F(W8Test, TheLooseFileWinsAtEveryReadAndItsLossBringsBackTheArchiveCopy)
{
    load(game);
    const QByteArray loose = game.loose[0].second; // Data/Databases/MONSTERS.DBS
    const QByteArray archived = game.file(game.data, "databases\\monsters.dbs");
    EXPECT_EQ(read("databases\\monsters.dbs"), loose);
    // The pointer is used again after the loose file is removed, since read updates this same
    // entry: offset 0 and the loose length first, then the archive's offset and length.
    const SlfEntry* entry = data->lookupArchiveEntry("databases\\monsters.dbs");
    EXPECT_EQ(entry->offset, 0);
    EXPECT_EQ(entry->length, loose.size());

    QFile::remove(path("game/Data/Databases/MONSTERS.DBS"));
    EXPECT_EQ(read("databases\\monsters.dbs"), archived);
    EXPECT_EQ(entry->offset, entry->archiveOffset);
    EXPECT_EQ(entry->length, archived.size());

    // A loose file made after start-up is read at the next read.
    WriteFileBytes(path("game/Data/ITEMS/Sword.Sti"), "new sword");
    EXPECT_EQ(read("items\\sword.sti"), "new sword");
}

// Without an archive entry nothing tells which folder to search. The fallback archive supplies it:
// kSoundSlf with "speech\new.wav" leads to Data/Sound/speech.
TEST_F(W8Test, ALooseOnlyFileNeedsAFallbackArchive)
{
    load(game);
    EXPECT_FALSE(read("items\\loose.sti"));
    EXPECT_EQ(read("items\\loose.sti", kDataSlf), game.loose[1].second);
    EXPECT_FALSE(read("items\\missing.sti", kDataSlf));
    WriteFileBytes(path("game/Data/Sound/speech/New.wav"), "speech");
    EXPECT_EQ(read("speech\\new.wav", kSoundSlf), "speech");
}

TEST_F(GameDataTest, ArchivesWrittenByAnotherProgramGiveTheirEntries)
{
    struct Sample {
        const char* file;
        const char* name;
        int offset, length;
        QByteArray content;
    };
    // Offset 532 is the first byte after the archive header, which Header below builds from 512, 4
    // and 16 bytes.
    for (const Sample& sample : {Sample{"one-entry-test-txt.slf", "test.txt", 532, 4, "test"},
                                 Sample{"one-entry-empty-txt.slf", "empty.txt", 532, 9, "empty.txt"}}) {
        const QString archive = QStringLiteral(QUILL_TESTDATA "/slf-sti/") + sample.file;
        CWizardryData wiz;
        SlfMap map;
        // The last argument is true with this complete path, and false in the calls that name an
        // archive below m_strWizPath.
        ASSERT_TRUE(wiz.readSlfDirectory(archive, map, false, true)) << sample.file;
        ASSERT_EQ(map.size(), 1u) << sample.file;
        const SlfEntry& entry = map.at(sample.name);
        EXPECT_EQ(entry.offset, sample.offset);
        EXPECT_EQ(entry.length, sample.length);
        EXPECT_EQ(entry.readArchive, archive);
        EXPECT_EQ(ReadFileBytes(archive).mid(entry.offset, entry.length), sample.content);
    }
}

// What the user is told of the archive, after "The game file <path> is ".
enum class Told { Nothing, NoDirectory, CutShort };

// The name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores. The entries are the full expected contents of the map, in lower case.
struct HostileArchive {
    const char* name;
    QByteArray bytes;
    std::vector<QString> entries;
    Told told = Told::Nothing;
};

class HostileArchiveTest : public GameDataTest, public ::testing::WithParamInterface<HostileArchive> {};

TEST_P(HostileArchiveTest, ReadingEndsWithTheEntriesThatFit)
{
    const HostileArchive& c = GetParam();
    WriteFileBytes(path("game/Hostile.SLF"), c.bytes);
    CWizardryData wiz;
    wiz.m_strWizPath = gameFolder();
    SlfMap map;
    if (c.told != Told::Nothing)
        seam.answerMessage(IDOK);
    // A damaged archive still returns true; the damage shows in the message and the entries left
    // out. The name differs in case from the file on disk.
    EXPECT_TRUE(wiz.readSlfDirectory("\\hostile.slf", map, false, false));
    const QString file = "The game file " + path("game/Hostile.SLF");
    if (c.told == Told::NoDirectory) {
        EXPECT_EQ(seam.messages(), QStringList{file + " is damaged and was not loaded."});
    } else if (c.told == Told::CutShort) {
        EXPECT_EQ(seam.messages(),
                  QStringList{file + " is damaged: 2 of the files it holds lie past its end and were not loaded."});
    }
    // Equal sizes together with each expected name being found leave no room for an unexpected
    // entry.
    ASSERT_EQ(map.size(), c.entries.size());
    for (const QString& name : c.entries)
        EXPECT_TRUE(map.contains(name)) << name.toStdString();
    EXPECT_EQ(ReadFileBytes(path("game/Hostile.SLF")), c.bytes) << "the archive is never changed";
}

// Builds a 532-byte header with the entry count at offset 512. The directory stands at the end of
// the file, after the data, so its start follows from the count and the file size.
QByteArray Header(quint32 count)
{
    return QByteArray(512, 'h') + U32(count) + QByteArray(16, '\0');
}

// The two rejected entries in DataPastTheEnd probe the range arithmetic. Offset 0xFFFFFFF0 is -16
// as a signed number, and 532 plus 0xFFFFFFFF wraps to 531 in 32 bits, so either could seem to
// fit. The entry "inside" ends exactly where the data ends. In Unterminated the name fills all 256
// bytes with no closing zero.
INSTANTIATE_TEST_SUITE_P(
    Archives, HostileArchiveTest,
    ::testing::Values(
        HostileArchive{"CountZero", Header(0), {}},
        HostileArchive{"ShorterThanTheCount", QByteArray(300, 'x'), {}, Told::NoDirectory},
        HostileArchive{
            "CountLargerThanTheFile", Header(0xFFFFFFFF) + SlfDirectoryEntry("a", 0, 1), {}, Told::NoDirectory},
        HostileArchive{"DirectoryOverlapsTheHeader", Header(2) + SlfDirectoryEntry("a", 0, 1), {}, Told::NoDirectory},
        HostileArchive{"DataPastTheEnd",
                       Header(3) + "data" + SlfDirectoryEntry("inside", 532, 4) +
                           SlfDirectoryEntry("far", 0xFFFFFFF0, 4) + SlfDirectoryEntry("long", 532, 0xFFFFFFFF),
                       {"inside"},
                       Told::CutShort},
        HostileArchive{"Unterminated", SlfArchive({{QByteArray(256, 'N'), "x"}}), {QString(256, 'n')}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameDataTest, AMissingArchiveLeavesItsMapAsItWas)
{
    CWizardryData wiz;
    wiz.m_strWizPath = gameFolder();
    // The map starts with an entry so that clearing it would show as well as adding to it.
    SlfMap map{{"kept", SlfEntry{}}};
    EXPECT_FALSE(wiz.readSlfDirectory("\\missing.slf", map, false, false));
    EXPECT_EQ(map.size(), 1u);
}

TEST_F(W8Test, NamesThatLeadOutsideTheGameFolderAreNeverUsedAsPaths)
{
    // These cover steps to the parent folder, rooted paths, drive letters and colons, and a name
    // longer than the usual limit of 255 characters.
    const QList<QByteArray> names{
        "..\\..\\outside.txt", "items\\..\\..\\..\\outside.txt", "\\rooted.txt", "/rooted.txt", "c:\\drive.txt", "a:b",
        QByteArray(256, 'n')};
    for (const QByteArray& name : names)
        game.data.push_back({name, "archived " + name});
    load(game);
    // The files a careless program would read or replace.
    WriteFileBytes(path("outside.txt"), "outside");
    // Listed after outside.txt is written, so that the comparison at the end shows just what the
    // calls under test add or remove.
    const QStringList before = QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    for (const QByteArray& name : names) {
        const QString key = QString::fromLatin1(name);
        EXPECT_EQ(read(key), "archived " + name) << "only the archive's copy is read: " << name.constData();
        // The log grows with each save, so it is emptied to compare the one line of this name.
        data->m_strSaveLog.clear();
        EXPECT_FALSE(data->saveArchiveFile(key, std::vector<uint8_t>(3, 'w'), 3));
        EXPECT_EQ(data->m_strSaveLog, "Refused to modify " + key + ": the name leads outside the game folder\r\n")
            << name.constData();
    }
    EXPECT_FALSE(data->writeArchiveTextFile("..\\outside.txt", kDataSlf, "text", false));
    EXPECT_EQ(ReadFileBytes(path("outside.txt")), "outside");
    EXPECT_EQ(QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(W8Test, SavingWritesTheLooseFileAndReportsIt)
{
    load(game);
    const QByteArray archive = ReadFileBytes(path("game/Data/data.slf"));
    const std::vector<uint8_t> bytes(5000, 'b');
    SlfEntry* entry = data->lookupArchiveEntry("only7.txt");
    // Without a size argument the entry's length decides how much is written, here 3 of the 5000
    // bytes.
    entry->length = 3;
    EXPECT_TRUE(data->saveArchiveFile("only7.txt", bytes));
    EXPECT_EQ(ReadFileBytes(path("game/Patches/only7.txt")), "bbb") << "the entry's length";
    EXPECT_TRUE(data->saveArchiveFile("databases\\items.dbs", bytes, 10));
    EXPECT_EQ(ReadFileBytes(path("game/Data/Databases/items.dbs")), QByteArray(10, 'b'));
    EXPECT_FALSE(data->saveArchiveFile("databases\\items.dbs", bytes, 5001)) << "more than the data holds";
    EXPECT_FALSE(data->saveArchiveFile("nowhere.txt", bytes, 1));
    const QString folder = gameFolder();
    // The lines stand in the order of the calls. The last names the key itself, as a file without
    // an entry has no path on disk.
    EXPECT_EQ(data->m_strSaveLog, "Successfully modified: " + folder +
                                      "/Patches/only7.txt\r\n"
                                      "Successfully modified: " +
                                      folder +
                                      "/Data/Databases/items.dbs\r\n"
                                      "Failed to modify: " +
                                      folder +
                                      "/Data/Databases/items.dbs\r\n"
                                      "Failed to modify: nowhere.txt (no archive holds this file)\r\n")
        << "each file named by its path on disk";
    EXPECT_EQ(ReadFileBytes(path("game/Data/data.slf")), archive);
}

TEST_F(W8Test, ATextFileIsWrittenLooseAndAnExistingOneOnlyWhenTheUserAgrees)
{
    load(game);
    // The name is in no archive and the fallback is empty, so there is no folder to write to.
    EXPECT_FALSE(data->writeArchiveTextFile("scripts\\new.msf", {}, "x", false)) << "no archive, no fallback";
    EXPECT_TRUE(data->writeArchiveTextFile("npc scripts\\npc_new.nsf", kDataSlf, QStringLiteral("Größe"), true));
    // The literal is split because the e would otherwise be read as another hex digit of the
    // escape before it.
    EXPECT_EQ(ReadFileBytes(path("game/Data/npc scripts/npc_new.nsf")), "Gr\xF6\xDF"
                                                                        "e");
    seam.answerMessage(IDNO);
    EXPECT_FALSE(data->writeArchiveTextFile("npc scripts\\npc_new.nsf", kDataSlf, "second", true));
    EXPECT_EQ(seam.asked()[0].text, "File already exists, overwrite?");
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(ReadFileBytes(path("game/Data/npc scripts/npc_new.nsf")), "Gr\xF6\xDF"
                                                                        "e");
    // A file only the archive holds asks nothing; the folder made before is found in its own case.
    EXPECT_TRUE(data->writeArchiveTextFile("NPC Scripts\\npc_vi.nsf", {}, "third", true));
    EXPECT_EQ(ReadFileBytes(path("game/Data/npc scripts/npc_vi.nsf")), "third");
    // The entry's length follows the new loose text, "third", at once.
    EXPECT_EQ(data->lookupArchiveEntry("npc scripts\\npc_vi.nsf")->length, 5);
    // Neither the written texts nor the refused ones add to the save log.
    EXPECT_TRUE(data->m_strSaveLog.isEmpty());
}

TEST_F(W8Test, ATextWithACharacterTheCodePageLacksIsNotWritten)
{
    load(game);
    const QString file = path("game/Data/npc scripts/npc_new.nsf");
    WriteFileBytes(file, "before");
    const QString text = QString::fromUtf8("line one\nsay \xD0\x9C\xD0\xB8\xD1\x80");
    // One answer for each of the two refused writes below.
    seam.answerMessage(IDOK).answerMessage(IDOK);
    EXPECT_FALSE(data->writeArchiveTextFile("npc scripts\\npc_new.nsf", kDataSlf, text, false));
    // Only the first character that cannot be written is named. Line and column count from one:
    // "say " takes four columns, so it stands in column 5.
    EXPECT_EQ(seam.messages().front(),
              QString{file + " was not saved: the game's code page has no character for \"" +
                      QString::fromUtf8("\xD0\x9C") + "\" (line 2, column 5). Replace it and save again."});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(ReadFileBytes(file), "before");
    // The text must be converted before any folder is made, or a refusal would leave an empty one
    // behind.
    EXPECT_FALSE(data->writeArchiveTextFile("fresh\\new.mls", kDataSlf, text, false));
    EXPECT_FALSE(QFile::exists(path("game/Data/fresh"))) << "no folder is made for a text that is refused";

    // The Russian game's texts are in its own code page.
    data->m_nLanguage = 2;
    EXPECT_TRUE(data->writeArchiveTextFile("npc scripts\\npc_new.nsf", kDataSlf, text, false));
    EXPECT_EQ(ReadFileBytes(file), "line one\nsay \xCC\xE8\xF0");
}

TEST_F(W8Test, LooseFilesAreFoundBelowTheArchiveFolder)
{
    load(game);
    std::set<QString> names;
    data->scanLooseFiles(kMonstersSlf, "scripts\\", ".msf", names);
    // The extension is matched in any case. The names come back in lower case, without the folder
    // prefix and the extension.
    data->scanLooseFiles(kDataSlf, "items\\", ".STI", names);
    EXPECT_EQ(names, (std::set<QString>{"loose"}));
    WriteFileBytes(path("game/Data/Items/Rapax/Chest2.sti"), "STCI");
    // Names are added to the set: "loose" is found again without being doubled, and the file in a
    // subfolder keeps that folder in its name.
    data->scanLooseFiles(kDataSlf, "items\\", ".sti", names);
    EXPECT_EQ(names, (std::set<QString>{"loose", "rapax\\chest2"}));
}

} // namespace
