/*
 * Checks how CWizardryData takes its settings from the profile, updates them from the file and
 * folder dialogs, and writes them back when it is destroyed. A test queues its answers on seam
 * before the call that asks for them; they are used up in order, and the requests can be read
 * afterwards from seam.asked() or seam.messages(). Tests that look at the written profile must
 * reset data first.
 */
#include "gamedatatest.h"

namespace {

using fixtures::Edition;
using fixtures::Installation;

TEST_F(GameDataTest, ANewProfileAsksForTheLanguageThenForTheFolder)
{
    seam.answerMessage(IDOK);
    int dialogs = 0;
    start([&dialogs] {
        ++dialogs;
        return IDCANCEL;
    });
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(data->m_bInitialized);
    EXPECT_TRUE(seam.messages()[0].startsWith(
        "Language is not defined. Using default setting for Game Language: English.\nIf you view"));
    // Settings are written when the object goes away, so the profile is read only after this.
    data.reset();
    EXPECT_EQ(profileValue("wizlang"), "") << "a start that did not complete writes no settings";
    EXPECT_EQ(profileValue("wizpath"), "");
}

TEST_F(GameDataTest, SettingsOfAnyLengthAreReadAndWrittenBackAtExit)
{
    const QString folder = path("game/" + QString(150, 'd'));
    Installation installation(folder, Edition::Dos);
    installation.write();
    setProfile(folder, 1);
    CWizardryData& wiz = start();
    ASSERT_TRUE(wiz.m_bInitialized) << "a folder name longer than 129 characters is read back";
    EXPECT_EQ(wiz.m_nLanguage, 1);
    EXPECT_EQ(wiz.getFontName(), "Ms Sans Serif");
    wiz.m_strSaveExt = "end";
    wiz.m_strSavePath = path("saves/");
    wiz.setFontName("Arial");
    data.reset();
    EXPECT_EQ(profileValue("wizpath"), folder);
    EXPECT_EQ(profileValue("wizlang"), "1");
    EXPECT_EQ(profileValue("wizsavepath"), path("saves/"));
    EXPECT_EQ(profileValue("wizsaveext"), "end");
    EXPECT_EQ(profileValue("wizfont"), "Arial");
    EXPECT_EQ(profileValue("bmpsavepath"), "");
}

TEST_F(GameDataTest, ChoosersRememberTheirFolderAndTheLatestType)
{
    CWizardryData wiz;
    seam.answerFile("/saves/game/SAVEGAME.END").answerFile("/saves/other/noext").answerFile("");
    EXPECT_EQ(wiz.chooseSaveGameFile(nullptr, true), "/saves/game/SAVEGAME.END");
    EXPECT_EQ(wiz.m_strSavePath, "/saves/game/");
    EXPECT_EQ(wiz.m_strSaveExt, "END");
    wiz.chooseSaveGameFile(nullptr, true);
    EXPECT_EQ(wiz.m_strSaveExt, "*") << "a name without an extension makes every type the latest";
    wiz.chooseSaveGameFile(nullptr, true);

    // The third request shows what the first two choices left behind: the folder of the second
    // file and its type "*". Its own empty answer stands for a cancelled dialog.
    const auto& third = seam.asked()[2].file;
    EXPECT_EQ(third.title, "Select Wizardry 7 save file to view");
    EXPECT_EQ(third.initialFolder, "/saves/other/");
    ASSERT_EQ(third.filters.size(), 3);
    EXPECT_EQ(third.filters[0].text, "Latest file type used (*.*)");
    EXPECT_EQ(third.filters[0].pattern, "*.*");
    EXPECT_EQ(third.filters[1].pattern, "*.dbs;*.end");
    EXPECT_FALSE(third.save);
    EXPECT_EQ(wiz.m_strSaveExt, "*") << "a cancelled choice changes nothing";

    seam.answerFile("/pictures/monster.bmp").answerFile("");
    wiz.chooseBitmapSaveFile(nullptr);
    // The second call is there to show the folder remembered by the first. It is request 4 because
    // three save game requests and the first bitmap request come before it.
    wiz.chooseBitmapSaveFile(nullptr);
    EXPECT_EQ(seam.asked()[4].file.initialFolder, "/pictures/");
    EXPECT_TRUE(seam.asked()[4].file.save);
    EXPECT_EQ(seam.asked()[4].file.defaultExtension, "bmp");
}

TEST_F(GameDataTest, ADotInAFolderNameIsNoExtension)
{
    CWizardryData wiz;
    // Searching the whole path for the last dot would give "7/SAVEGAME" as the extension.
    seam.answerFile("/games/wiz.7/SAVEGAME");
    wiz.chooseSaveGameFile(nullptr, true);
    EXPECT_EQ(wiz.m_strSaveExt, "*");
}

TEST_F(GameDataTest, TheGameFolderComesFromTheBrowser)
{
    CWizardryData wiz;
    wiz.m_strWizPath = "/old";
    // The empty answer is a cancelled dialog, which must return false and leave the old path.
    seam.answerFolder("").answerFolder("/new");
    EXPECT_FALSE(wiz.chooseGameFolder());
    EXPECT_EQ(wiz.m_strWizPath, "/old");
    EXPECT_TRUE(wiz.chooseGameFolder());
    EXPECT_EQ(wiz.m_strWizPath, "/new");
    EXPECT_EQ(seam.asked()[0].text,
              "Select Wizardy Installation Path.\n*Vellumark* requires access to Game Installation Path.");
}

} // namespace
