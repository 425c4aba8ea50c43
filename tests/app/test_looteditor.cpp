#include "apptest.h"
#include "demo.h"
#include "editors67/dlglooteditor.h"
#include "gamedata/wndmgr.h"
#include "recordtables.h"
#include "resources/ids_editors67.h"
#include "ui/imagebutton.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

using fixtures::Edition;
using fixtures::Table;

class LootEditorAppTest : public AppTest, public ::testing::WithParamInterface<Edition> {
protected:
    // The demo installation of the edition, started as the program starts.
    bool startDemo()
    {
        fixtures::AddDemoContent(game);
        game.write();
        setProfile({}, gameFolder());
        return launch();
    }

    // Every file of the game folder with its contents.
    std::map<QString, QByteArray> gameFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(gameFolder()).entryList(QDir::Files))
            files[name] = ReadFileBytes(gameFolder() + "/" + name);
        return files;
    }

    fixtures::Installation game{gameFolder(), GetParam()};
};

// Loot 0 edited and applied, then saved from the main window; its new name
// reaches the user's loot names when the program ends, and no game file.
TEST_P(LootEditorAppTest, AnEditedLootReachesTheScenarioFileAndItsNameTheUsersFile)
{
    ASSERT_TRUE(startDemo());
    mainWindow()->item<CImageButton>(IDC_BUTTON_LOOT_EDITOR)->click();
    const auto editors = mainWindow()->findChildren<CDlgLootEditor*>();
    ASSERT_EQ(editors.size(), 1);
    CDlgLootEditor& editor = *editors[0];
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.item<QComboBox>(IDC_LOOT_COMBO)->currentIndex(), 0);

    auto* max = editor.item<QLineEdit>(LootEntryControlIds(0).max);
    max->selectAll();
    max->insert("900");
    editor.item<QPushButton>(IDC_LOOT_APPLY)->click();
    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(IDC_BUTTON_SAVE);
    EXPECT_EQ(seam.messages(), QStringList{"Scenario data has been saved successfully!"});

    // The largest amount of the first entry, a signed 16-bit value at the loot's start.
    QByteArray expected = game.scenario;
    const int loot = fixtures::RecordOffset(GetParam(), Table::Loot, 0);
    expected.replace(loot, 2, QByteArray("\x84\x03", 2));
    EXPECT_EQ(ReadFileBytes(path(GetParam() == Edition::Gold ? "game/scenario.gld" : "game/scenario.dbs")), expected);

    seam.answerModal(IDD_MODIFY_NAME, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        dialog.item<QLineEdit>(IDC_EDIT_NAME)->setText("Rapax chest");
        dialog.sendCommand(IDOK);
        return shown.result();
    });
    editor.item<QPushButton>(IDC_LOOT_NAME)->click();
    const auto saved = gameFiles();
    exit();
    const QString name = QStringLiteral("Rapax chest");
    const QByteArray wide(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    EXPECT_TRUE(ReadFileBytes(path("config/quillmere/lootnames.usr")).startsWith(wide));
    EXPECT_EQ(gameFiles(), saved) << "a rename writes no game file";
}

TEST_P(LootEditorAppTest, EveryPressOpensAnotherModelessEditorInTheWindowList)
{
    ASSERT_TRUE(startDemo());
    mainWindow()->sendCommand(ID_LOOT_EDITOR);
    mainWindow()->sendCommand(IDC_BUTTON_LOOT_EDITOR);
    EXPECT_EQ(mainWindow()->findChildren<CDlgLootEditor*>().size(), 2);
    EXPECT_EQ(GetWndMgr()->windowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Editions, LootEditorAppTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

} // namespace
