/*
 * Checks the file helpers against a real folder tree in a sandbox, where paths are given with
 * backslashes and in any letter case but must reach the files as they are spelled on disk.
 */
#include "gamedata/filefunctions.h"
#include "sandbox.h"

#include <QDir>
#include <QFileInfo>

namespace {

class FileFunctionsTest : public SandboxTest {};

TEST_F(FileFunctionsTest, LengthOfMissingAndEmptyFiles)
{
    WriteFileBytes(path("game/empty.dbs"), "");
    WriteFileBytes(path("game/Four.DBS"), "four");
    EXPECT_EQ(GetFileLength(gameFolder() + "\\missing.dbs"), -1);
    EXPECT_EQ(GetFileLength(gameFolder() + "\\empty.dbs"), 0);
    // The file on disk is Four.DBS; the lookup ignores case.
    EXPECT_EQ(GetFileLength(gameFolder() + "\\four.dbs"), 4);
    EXPECT_EQ(GetCurrentFolder(), QFileInfo(path("current")).canonicalFilePath());
}

TEST_F(FileFunctionsTest, FoldersAreMadeOnTheWayToTheFileInTheCaseFoundOnDisk)
{
    QDir(gameFolder()).mkdir("Data");
    QSet<QString> made;
    // The existing Data folder is reused, so no second folder named data appears. The set records
    // the path as it was asked for, not as spelled on disk.
    CreatePathFolders(gameFolder() + "\\data\\databases\\sub\\items.dbs", &made);
    EXPECT_TRUE(QFileInfo(path("game/Data/databases/sub")).isDir());
    EXPECT_FALSE(QFileInfo(path("game/data")).exists());
    EXPECT_EQ(made, QSet<QString>{gameFolder() + "\\data\\databases\\sub"});

    // A folder in the set is taken as made.
    CreatePathFolders(gameFolder() + "\\other\\x.dbs", &made);
    made.insert(gameFolder() + "\\known");
    CreatePathFolders(gameFolder() + "\\known\\x.dbs", &made);
    EXPECT_TRUE(QFileInfo(path("game/other")).isDir());
    EXPECT_FALSE(QFileInfo(path("game/known")).exists());

    // Without a backslash there is no folder part, so nothing is made, and a null set is accepted.
    CreatePathFolders("no-backslash.dbs", nullptr);
    EXPECT_TRUE(QDir(path("current")).isEmpty());
}

TEST_F(FileFunctionsTest, ScanningAFolderTreeGivesLowerCaseNamesWithoutTheExtension)
{
    WriteFileBytes(path("game/items/Sword.STI"), "s");
    WriteFileBytes(path("game/items/old/Axe.sti"), "a");
    WriteFileBytes(path("game/items/old/readme.txt"), "r");
    WriteFileBytes(path("game/items/.sti"), "too short");
    const QString folder = gameFolder() + "\\items\\";
    std::set<QString> names{"kept"};
    // The first argument is the number of leading characters to cut from each path, which leaves
    // old\axe. Names already in the set stay, and a file named only .sti is passed over.
    ScanFolder(int(folder.size()), folder, ".sti", names);
    EXPECT_EQ(names, (std::set<QString>{"kept", "old\\axe", "sword"}));

    ScanFolder(0, gameFolder() + "\\missing\\", ".sti", names);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(LowerCaseAscii("ItEmS\\ÄXE.STI"), "items\\Äxe.sti") << "only A to Z";
}

} // namespace
