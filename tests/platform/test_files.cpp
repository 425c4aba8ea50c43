#include "platform/gamefiles.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>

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
    EXPECT_EQ(ReadWholeFile(folder + "\\Scenario.Dbs"), QByteArray("s"));
    EXPECT_FALSE(ReadWholeFile(folder + "\\missing.dbs"));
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
    SetWriteFaultForTesting({});
    EXPECT_EQ(ReadFileBytes(path("game/msg.dbs")), QByteArray("old bytes"));
    EXPECT_EQ(QDir(gameFolder()).entryList(QDir::Files), QStringList{"msg.dbs"});
}

TEST_F(GameFilesTest, AReadOnlyFileIsNotReplaced)
{
    WriteFileBytes(path("game/scenario.dbs"), "old");
    QFile::setPermissions(path("game/scenario.dbs"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(WriteWholeFile(gameFolder() + "\\scenario.dbs", "new"), WriteResult::CannotOpen);
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), QByteArray("old"));
    QDir(gameFolder()).mkdir("folder.dbs");
    EXPECT_EQ(WriteWholeFile(gameFolder() + "\\folder.dbs", "new"), WriteResult::CannotOpen);
}

}  // namespace
