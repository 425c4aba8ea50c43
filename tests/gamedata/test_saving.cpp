#include "gamedatatest.h"
#include "platform/gamefiles.h"

#include <QFile>

namespace {

using fixtures::Edition;
using fixtures::Installation;

class SavingTest : public GameDataTest {
protected:
    void SetUp() override
    {
        installation.write();
        setProfile(gameFolder());
        start();
        ASSERT_TRUE(data->m_bInitialized);
        data->m_pScenarioData[0] ^= 0xFF;
        data->m_pNewGameData[0] ^= 0xFF;
        data->m_bModified = true;
    }
    void TearDown() override
    {
        SetWriteFaultForTesting({});
        GameDataTest::TearDown();
    }

    Installation installation{gameFolder(), Edition::Dos};
};

TEST_F(GameDataTest, NothingToSave)
{
    load(Installation(gameFolder(), Edition::Gold));
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{"Nothing to save!"});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
}

TEST_F(SavingTest, AReadOnlyNewGameFileStopsTheSaveAfterTheScenario)
{
    QFile::setPermissions(path("game/newgame.dbs"), QFileDevice::ReadOwner);
    seam.answerMessage(IDOK);
    EXPECT_FALSE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{"Cannot open Newgame Database File to write down the data!"});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
    EXPECT_NE(ReadFileBytes(path("game/scenario.dbs")), installation.scenario) << "the scenario was written";
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame);
    EXPECT_TRUE(data->m_bModified);
}

TEST_F(SavingTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas)
{
    SetWriteFaultForTesting([](const QString& file) { return file.endsWith("scenario.dbs"); });
    seam.answerMessage(IDOK);
    EXPECT_FALSE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{"Error occured while writing data into Scenario File. Scenario File is "
                                           "corrupted. You can try to delete the file and save again."});
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), installation.scenario);
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame) << "the save stopped there";
    EXPECT_TRUE(data->m_bModified);
}

}  // namespace
