/*
 * Runs the game file functions against real files in a sandbox folder. The tests create files
 * under one spelling, ask for them by backslash paths in another, and compare what comes back with
 * the disk. NativePath shows which name a path resolves to, the read functions give a false result
 * on failure and GameFileLength gives -1, and WriteWholeFile reports a WriteResult. Lookups have
 * to follow changes on disk, so some tests change a folder between two lookups of the same name.
 */
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <array>
#include <ctime>
#include <utime.h>

namespace {

class GameFilesTest : public SandboxTest {};

TEST_F(GameFilesTest, NamesResolveWhateverTheCaseOnDisk)
{
    WriteFileBytes(path("game/SCENARIO.DBS"), "s");
    WriteFileBytes(path("game/Data/Monsters/monsters.SLF"), "m");
    const QString folder = gameFolder();

    EXPECT_EQ(NativePath(folder + "\\scenario.dbs"), path("game/SCENARIO.DBS"));
    EXPECT_EQ(NativePath(folder + "\\data\\monsters\\Monsters.slf"), path("game/Data/Monsters/monsters.SLF"));
    // A name that exists nowhere keeps its spelling, below the folders that do exist.
    EXPECT_EQ(NativePath(folder + "\\DATA\\new\\File.dbs"), path("game/Data/new/File.dbs"));
    EXPECT_EQ(ReadWholeFile(folder + "\\Scenario.Dbs", 100), QByteArray("s"));
    EXPECT_FALSE(ReadWholeFile(folder + "\\missing.dbs", 100));
}

TEST_F(GameFilesTest, ReadsStopAtTheEndOfTheFileAndAFolderIsNoFile)
{
    WriteFileBytes(path("game/MSG.HDR"), "0123456789");
    const QString file = gameFolder() + "\\msg.hdr";
    EXPECT_EQ(GameFileLength(file), 10);
    // Offset first, then count: 5 bytes asked for at offset 8 of 10 give the 2 that are left, and
    // a read at offset 10 succeeds with no bytes, whereas a negative offset fails.
    EXPECT_EQ(ReadFilePart(file, 4, 3), QByteArray("456"));
    EXPECT_EQ(ReadFilePart(file, 8, 5), QByteArray("89"));
    EXPECT_EQ(ReadFilePart(file, 10, 5), QByteArray());
    EXPECT_FALSE(ReadFilePart(file, -1, 5));
    std::array<uint8_t, 4> bytes{};
    // The array must be filled whole: offset 6 leaves exactly four bytes, offset 7 three, and a
    // short read is a failure here, unlike in ReadFilePart.
    EXPECT_TRUE(ReadFilePartInto(file, 6, bytes));
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{'6', '7', '8', '9'}));
    EXPECT_FALSE(ReadFilePartInto(file, 7, bytes)) << "three bytes are left";

    ASSERT_TRUE(QDir().mkpath(path("game/Data")));
    EXPECT_EQ(GameFileLength(gameFolder() + "\\data"), -1);
    EXPECT_FALSE(ReadWholeFile(gameFolder() + "\\data", 100));
    EXPECT_FALSE(ReadFilePart(gameFolder() + "\\data", 0, 1));
}

// Sets a folder's time of change an hour back, as in an installation of long ago.
void AgeFolder(const QString& folder)
{
    const time_t hourAgo = time(nullptr) - 3600;
    const utimbuf times{hourAgo, hourAgo};
    ASSERT_EQ(utime(QFile::encodeName(folder).constData(), &times), 0);
}

TEST_F(GameFilesTest, FilesMadeRenamedOrRemovedAfterALookupAreFoundAsTheyAreNow)
{
    WriteFileBytes(path("game/SCENARIO.DBS"), "s");
    // Aged after the file is written, since adding a file renews the folder's time; the rename
    // below then moves that time by an hour, however coarse the file system's clock.
    AgeFolder(gameFolder());
    const QString scenario = gameFolder() + "\\scenario.dbs";
    EXPECT_EQ(NativePath(scenario), path("game/SCENARIO.DBS"));
    ASSERT_TRUE(QFile::rename(path("game/SCENARIO.DBS"), path("game/Scenario.Dbs")));
    EXPECT_EQ(NativePath(scenario), path("game/Scenario.Dbs"));
    WriteFileBytes(path("game/NEWGAME.DBS"), "n");
    EXPECT_EQ(NativePath(gameFolder() + "\\newgame.dbs"), path("game/NEWGAME.DBS"));
    // With no match left on disk, the lookup gives back the spelling asked for.
    ASSERT_TRUE(QFile::remove(path("game/Scenario.Dbs")));
    EXPECT_EQ(NativePath(scenario), path("game/scenario.dbs"));
}

TEST_F(GameFilesTest, AFolderThereAsWrittenIsTakenBesideOneInAnotherCase)
{
    WriteFileBytes(path("game/Data/Databases/MONSTERS.DBS"), "m");
    WriteFileBytes(path("game/Data/databases/FACT.dbs"), "f");
    // Only the lower-case folder holds FACT.dbs, so taking the other one would miss it; the file
    // name itself is still matched without regard to case.
    EXPECT_EQ(NativePath(gameFolder() + "\\data\\databases\\fact.dbs"), path("game/Data/databases/FACT.dbs"));
    EXPECT_EQ(NativePath(gameFolder() + "\\data\\Databases\\monsters.dbs"), path("game/Data/Databases/MONSTERS.DBS"));
}

TEST_F(GameFilesTest, AFolderIsNoFileToRead)
{
    WriteFileBytes(path("game/Data/Items/SWORD.STI"), "s");
    const QString folder = gameFolder() + "\\data\\items";
    std::array<uint8_t, 1> byte{};
    EXPECT_EQ(GameFileLength(folder), -1);
    EXPECT_FALSE(ReadWholeFile(folder, 100));
    EXPECT_FALSE(ReadFilePart(folder, 0, 1));
    EXPECT_FALSE(ReadFilePartInto(folder, 0, byte));
}

TEST_F(GameFilesTest, AHoldFindsWhatTheProgramWritesAndWhatChangedWhileTheUserWasAsked)
{
    WriteFileBytes(path("game/Data/Items/SWORD.STI"), "s");
    const QString items = gameFolder() + "\\data\\items\\";
    const FolderHold hold;
    EXPECT_EQ(ReadWholeFile(items + "sword.sti", 100), QByteArray("s"));
    EXPECT_EQ(ReadFilePart(items + "Sword.sti", 0, 1), QByteArray("s"));
    // Both names are looked for before they exist, so a miss remembered by the hold would show in
    // the reads further down.
    EXPECT_FALSE(ReadWholeFile(items + "axe.sti", 100));
    EXPECT_EQ(GameFileLength(gameFolder() + "\\levels\\levels.slf"), -1);

    ASSERT_EQ(WriteWholeFile(items + "axe.sti", "a"), WriteResult::Ok);
    EXPECT_EQ(ReadWholeFile(items + "axe.sti", 100), QByteArray("a")) << "looked for before it was written";
    EXPECT_EQ(ReadWholeFile(items + "AXE.sti", 100), QByteArray("a"));
    EXPECT_EQ(NativePath(items + "axe.sti"), path("game/Data/Items/axe.sti"));
    ASSERT_EQ(WriteWholeFile(items + "sword.sti", "t"), WriteResult::Ok);
    EXPECT_EQ(ReadFileBytes(path("game/Data/Items/SWORD.STI")), QByteArray("t"));
    EXPECT_FALSE(QFile::exists(path("game/Data/Items/sword.sti"))) << "the file found was replaced";

    // Written past WriteWholeFile, as another program would do it; after the message box both must
    // be found, the length going from -1 to 1.
    WriteFileBytes(path("game/Data/Items/BOW.STI"), "b");
    WriteFileBytes(path("game/Levels/LEVELS.SLF"), "l");
    seam.answerMessage(IDOK);
    AppMessageBox(QStringLiteral("Go on?"), MB_OK);
    EXPECT_EQ(ReadWholeFile(items + "bow.sti", 100), QByteArray("b"));
    EXPECT_EQ(GameFileLength(gameFolder() + "\\levels\\levels.slf"), 1);
}

TEST_F(GameFilesTest, AWriteReplacesTheFileFoundInAnotherCase)
{
    WriteFileBytes(path("game/NEWGAME.DBS"), "old");
    EXPECT_EQ(WriteWholeFile(gameFolder() + "\\newgame.dbs", "new"), WriteResult::Ok);
    EXPECT_EQ(ReadFileBytes(path("game/NEWGAME.DBS")), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(path("game/newgame.dbs")));
}

TEST_F(GameFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    WriteFileBytes(path("game/msg.dbs"), "old bytes");
    SetWriteFaultForTesting([](const QString&) { return true; });
    EXPECT_EQ(WriteWholeFile(gameFolder() + "\\msg.dbs", "new"), WriteResult::WriteFailed);
    // Cleared at once so that later writes work again; the EXPECT above, unlike an ASSERT, lets
    // this line run even when its check fails.
    SetWriteFaultForTesting({});
    EXPECT_EQ(ReadFileBytes(path("game/msg.dbs")), QByteArray("old bytes"));
    // A temporary file left behind would appear as a second name.
    EXPECT_EQ(QDir(gameFolder()).entryList(QDir::Files), QStringList{"msg.dbs"});
}

TEST_F(GameFilesTest, AReadOnlyFileIsNotReplaced)
{
    WriteFileBytes(path("game/scenario.dbs"), "old");
    QFile::setPermissions(path("game/scenario.dbs"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(WriteWholeFile(gameFolder() + "\\scenario.dbs", "new"), WriteResult::CannotOpen);
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), QByteArray("old"));
    // A folder in the target's place is refused with the same result as a read-only file.
    QDir(gameFolder()).mkdir("folder.dbs");
    EXPECT_EQ(WriteWholeFile(gameFolder() + "\\folder.dbs", "new"), WriteResult::CannotOpen);
}

} // namespace
