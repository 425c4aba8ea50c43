#include "apptest.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The program's folder is read-only once installed: the loot names of a run
// go to the user's config folder.
TEST_F(AppTest, TheUserFilesAreWrittenToTheUsersConfigFolder)
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/lootnames.usr";
    const bool wasBesideProgram = QFile::exists(besideProgram);
    ASSERT_TRUE(start(fixtures::Edition::Dos));
    exit();
    const QString first = QStringLiteral("0th loot entry");
    const QByteArray wide(reinterpret_cast<const char*>(first.utf16()), first.size() * 2);
    EXPECT_TRUE(ReadFileBytes(path("config/quillmere/lootnames.usr")).startsWith(wide));
    EXPECT_EQ(QFile::exists(besideProgram), wasBesideProgram);
}

} // namespace
