#include "apptest.h"
#include "w8.h"

#include <QFile>

namespace {

QList<int> Commands(const std::vector<MenuItem>& items)
{
    QList<int> ids;
    for (const MenuItem& item : items)
        ids << (item.popup ? Commands(item.children) : QList<int>{item.id});
    return ids;
}

class W8AppTest : public AppTest {
protected:
    void SetUp() override
    {
        fixtures::W8Installation(gameFolder()).write();
        setProfile({}, gameFolder());
        ASSERT_TRUE(launch());
    }
    const QString question = QStringLiteral(
        "Scenario data has been changed but not saved. Do you want to save your changes before exiting?");
};

TEST_F(W8AppTest, AWizardry8FolderStartsInWizardry8Mode)
{
    const CWizardryData* wiz = GetWizData();
    EXPECT_TRUE(wiz->m_bW8);
    EXPECT_FALSE(wiz->m_bGold || wiz->m_bBane);
    ASSERT_TRUE(mainWindow());
    EXPECT_EQ(mainWindow()->windowTitle(), "*Vellumark* v 1.52 [Wizardry 8]");
    EXPECT_EQ(Commands(mainWindow()->GetMenu().items()), (QList<int>{ID_SETTINGS, ID_ABOUT}));
    EXPECT_EQ(wiz->getW8Strings().size(), 5) << "the string files are read at start-up";
}

TEST_F(W8AppTest, ASuccessfulSaveClosesTheWindowAndAFailedOneKeepsIt)
{
    CWizardryData* wiz = GetWizData();
    WriteFileBytes(path("game/Data/Databases/items.dbs"), "read-only");
    QFile::setPermissions(path("game/Data/Databases/items.dbs"), QFileDevice::ReadOwner);
    wiz->markModified(GameFile::Items);
    seam.answerMessage(IDYES).answerMessage(IDOK);
    mainWindow()->close();
    EXPECT_FALSE(mainWindow()->isDestroyed());
    EXPECT_EQ(seam.messages(),
              QStringList({question, "Failed to modify: " + gameFolder() + "/Data/Databases/items.dbs\r\n"}));
    EXPECT_TRUE(wiz->isModified());

    QFile::setPermissions(path("game/Data/Databases/items.dbs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    seam.answerMessage(IDYES).answerMessage(IDOK);
    mainWindow()->close();
    EXPECT_TRUE(mainWindow()->isDestroyed());
    const std::vector<uint8_t>& items = wiz->getW8Database(kItemsDbs)->image();
    EXPECT_EQ(ReadFileBytes(path("game/Data/Databases/items.dbs")),
              QByteArray(reinterpret_cast<const char*>(items.data()), qsizetype(items.size())));
}

}  // namespace
