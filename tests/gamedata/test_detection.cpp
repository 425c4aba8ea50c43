/*
 * Runs whole start-ups over small game folders and checks which edition is recognised, which
 * constants follow from it, and how missing, short or oversized files are handled. A test writes
 * the files, points the profile at the folder and calls start(), or has load() do this. Answers to
 * message boxes are queued on seam before the call that raises them, and the texts are read back
 * afterwards.
 */
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedatatest.h"

#include <QFile>

namespace {

using fixtures::Edition;
using fixtures::Installation;

// The scenario file's size decides bane and its name decides gold, so both can be true:
// SCENARIO.GLD with 200000 bytes gives Gold file names but the edition Bane.
struct DetectionCase {
    const char* name;
    std::vector<std::pair<const char*, int>> files;
    bool detected;
    bool bane, gold;
    int itemCount;
    GameEdition edition = GameEdition::Dos;
};

class DetectionTest : public GameDataTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionTest, TheEditionFollowsTheScenarioFileNameAndSize)
{
    const DetectionCase& c = GetParam();
    for (const auto& [name, size] : c.files)
        fixtures::WriteFile(gameFolder(), name, fixtures::PatternBytes(size, 3));
    // The flag and the database name part ways for a Bane-sized game under Gold names: it passes
    // false here, yet its database is still called msg.gld.
    fixtures::TextDatabase text(c.gold && !c.bane);
    text.databaseName = c.gold ? "msg.gld" : "msg.dbs";
    text.write(gameFolder());
    setProfile(gameFolder());
    if (!c.detected) {
        // A failed detection opens the settings once more; a second failure ends start-up.
        seam.answerMessage(IDOK);
        // The callback returns IDOK without changing the folder, so the second attempt fails like
        // the first. A count of 1 shows that start-up does not keep asking.
        int shown = 0;
        start([&shown] {
            ++shown;
            return IDOK;
        });
        EXPECT_FALSE(data->m_bInitialized);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(seam.messages()[0].contains(gameFolder())) << "the failure names the folder";
        return;
    }
    const CWizardryData& wiz = start();
    ASSERT_TRUE(wiz.m_bInitialized);
    EXPECT_EQ(wiz.m_bBane, c.bane);
    EXPECT_EQ(wiz.m_bGold, c.gold);
    EXPECT_FALSE(wiz.m_bW8);
    EXPECT_EQ(g_nItemCount, c.itemCount);
    EXPECT_EQ(LoadedEdition(), c.edition);
    EXPECT_EQ(HasGoldFileNames(), c.gold);
}

// The sizes sit at the boundary: a scenario of 368320 bytes is Dos, one byte less is Bane, and
// 188979 is too small to be accepted. When scenario.dbs and scenario.gld are both present, the
// .dbs name wins. Letter case in the names does not matter.
INSTANTIATE_TEST_SUITE_P(
    Editions, DetectionTest,
    ::testing::Values(
        DetectionCase{
            "Dos", {{"scenario.dbs", 368320}, {"newgame.dbs", 10720}, {"palette.def", 768}}, true, false, false, 600},
        DetectionCase{
            "Bane", {{"scenario.dbs", 368319}, {"newgame.dbs", 49856}}, true, true, false, 500, GameEdition::Bane},
        DetectionCase{
            "BothFilesMeanDos",
            {{"scenario.dbs", 368320}, {"scenario.gld", 368320}, {"newgame.dbs", 10720}, {"palette.def", 768}},
            true,
            false,
            false,
            600},
        DetectionCase{"Gold",
                      {{"scenario.gld", 368320}, {"newgame.gld", 10720}, {"palette.def", 768}},
                      true,
                      false,
                      true,
                      600,
                      GameEdition::Gold},
        DetectionCase{"BaneFromGoldNames",
                      {{"SCENARIO.GLD", 200000}, {"NewGame.gld", 49856}},
                      true,
                      true,
                      true,
                      500,
                      GameEdition::Bane},
        DetectionCase{"TooSmall", {{"scenario.dbs", 188979}}, false, false, false, 0},
        DetectionCase{"NoScenario", {{"newgame.dbs", 10720}}, false, false, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameDataTest, EditionConstantsAreSetForTheLoadedGame)
{
    load(Installation(gameFolder(), Edition::Bane));
    EXPECT_EQ(g_nMonsterOffset, 87272);
    EXPECT_EQ(g_nEventIdCount, 80);
    EXPECT_EQ(g_byTransparentIndex, 8);
    EXPECT_EQ(g_nSkillGroup3First, 17);
    EXPECT_EQ(g_nArmorClassMin, -30);
    EXPECT_EQ(data->getGameExeName(), "\\wroot.exe");

    // The constants are globals, so the second load has to overwrite them. The monster offset and
    // the transparent index differ between the two games, and a value left over from Bane would
    // fail below.
    data.reset();
    load(Installation(path("gold"), Edition::Gold));
    EXPECT_EQ(g_nMonsterOffset, 225344);
    EXPECT_EQ(g_nLootEntryCount, 8);
    EXPECT_EQ(g_byTransparentIndex, 255);
    EXPECT_EQ(g_nSpecialAttackCount, 12);
    EXPECT_EQ(data->getGameExeName(), "\\wizard.exe");
}

TEST_F(GameDataTest, TheDosProgramFollowsTheLanguage)
{
    load(Installation(gameFolder(), Edition::Dos));
    EXPECT_EQ(data->getGameExeName(), "\\ds.exe");
    // The name is worked out at each call from the current language, so no reload is needed
    // between the two checks.
    data->m_nLanguage = 2;
    EXPECT_EQ(data->getGameExeName(), "\\ds.ovr");
}

// A file longer than its kind can be was made by no game: it is refused with a
// message, as the game reads no more of it and a save would write it back cut short.
TEST_F(GameDataTest, AFileLongerThanItsKindCanBeIsRefusedAndLeftAsItIs)
{
    Installation installation(gameFolder(), Edition::Dos);
    installation.newGame = fixtures::PatternBytes(10721, 6); // one byte longer than the game's
    seam.answerMessage(IDOK);
    CWizardryData& wiz = load(installation);
    ASSERT_TRUE(wiz.m_bInitialized);
    const QString refused = " is larger than a file of its kind can be (%1 bytes at the most). It was not read, "
                            "and it will not be written.";
    EXPECT_EQ(seam.messages(), QStringList{"The game file " + gameFolder() + "/newgame.dbs" + refused.arg(10720)});
    EXPECT_EQ(wiz.getNewGameLength(), 0);
    // Marking the items gives the save something to write. The refused file must still hold its
    // 10721 bytes afterwards, although its length in memory is 0.
    wiz.markModified(GameFile::Items);
    seam.answerMessage(IDOK);
    EXPECT_TRUE(wiz.saveAllData());
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame);

    // The scenario file has its own limit, 400000 bytes. Unlike a refused newgame.dbs, a refused
    // scenario leaves nothing to start with, so initialisation fails once the settings are
    // cancelled.
    installation.scenario = fixtures::PatternBytes(400001, 5);
    installation.write();
    seam.answerMessage(IDOK);
    EXPECT_FALSE(start([] { return IDCANCEL; }).m_bInitialized);
    EXPECT_EQ(seam.messages().last(), "The game file " + gameFolder() + "/scenario.dbs" + refused.arg(400000));
}

TEST_F(GameDataTest, AMissingNewGameFileIsReportedAndStartUpGoesOn)
{
    Installation installation(gameFolder(), Edition::Dos);
    installation.write();
    QFile::remove(path("game/newgame.dbs"));
    setProfile(gameFolder());
    seam.answerMessage(IDOK);
    const CWizardryData& wiz = start();
    EXPECT_TRUE(wiz.m_bInitialized);
    EXPECT_EQ(wiz.getNewGameLength(), 0);
    ASSERT_EQ(seam.asked().size(), 1u);
    EXPECT_EQ(seam.asked()[0].text, "Error while opening file " + gameFolder() +
                                        "/newgame.dbs\nMain information cannot be accessed!\nMake sure you "
                                        "supplied the correct path to Wizardry installation folder.");
    // The whole style is compared, so the box has the error icon and no button but OK.
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
}

TEST_F(GameDataTest, AShortNewGameFileIsReportedAndTheGameStillStarts)
{
    Installation installation(gameFolder(), Edition::Bane);
    // The length is then reported as 0, not 3000: a short file counts as not loaded instead of
    // being used in part.
    installation.newGame.truncate(3000);
    seam.answerMessage(IDOK);
    const CWizardryData& wiz = load(installation);
    EXPECT_TRUE(wiz.m_bInitialized);
    EXPECT_EQ(wiz.getNewGameLength(), 0);
}

} // namespace
