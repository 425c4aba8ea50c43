/*
 * Checks that editors and the settings dialog are reached through registered callbacks, chosen for
 * editors by record kind and by the generation of the loaded game.
 */
#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "gamedatatest.h"

namespace {

class LauncherTest : public GameDataTest {
protected:
    // Registrations outlive a test, and these callbacks hold a reference to its local list.
    // Registering an empty function removes them before a later test can call one.
    ~LauncherTest() override
    {
        RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, {});
        RegisterEditorLauncher(kRecordItem, Generation::Wizardry8, {});
    }
};

TEST_F(LauncherTest, AnEditorIsFoundByKindAndTheLoadedGamesGeneration)
{
    CWizardryData& wiz = bare();
    QStringList opened;
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry67, [&opened](const EditorLaunch& launch) {
        opened << QStringLiteral("VI/VII item %1").arg(launch.record);
    });
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry8, [&opened](const EditorLaunch& launch) {
        // The launches below give no extra values, so the -1 in the expected text is the default.
        opened << QStringLiteral("8 item %1 %2").arg(launch.record).arg(launch.extra[0]);
    });
    EXPECT_TRUE(LaunchEditor(kRecordItem, {12, nullptr}));
    wiz.m_bW8 = true;
    EXPECT_TRUE(LaunchEditor(kRecordItem, {3, nullptr}));
    EXPECT_FALSE(LaunchEditor(kRecordMonster, {3, nullptr})) << "no monster editor is registered";
    RegisterEditorLauncher(kRecordItem, Generation::Wizardry8, {});
    EXPECT_FALSE(LaunchEditor(kRecordItem, {4, nullptr}));
    EXPECT_EQ(opened, QStringList({"VI/VII item 12", "8 item 3 -1"}));
}

TEST_F(LauncherTest, WithoutASettingsDialogTheAnswerIsCancel)
{
    // This must run before a dialog is registered, since the registration changes the answer.
    EXPECT_EQ(RunSettingsDialog(), IDCANCEL);
    RegisterSettingsDialog([] { return IDOK; });
    EXPECT_EQ(RunSettingsDialog(), IDOK);
}

} // namespace
