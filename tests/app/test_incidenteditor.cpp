#include "apptest.h"
#include "demo.h"
#include "editors67/dlgincidenteditor.h"
#include "platform/updown.h"
#include "recordtables.h"
#include "resources/ids_editors67.h"
#include "ui/extlistctrl.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

using fixtures::Edition;
using fixtures::Table;

class IncidentEditorAppTest : public AppTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Answers the next modal dialog of the id: the steps, then OK.
    void answer(int dialogId, std::function<void(Dialog&)> steps)
    {
        seam.answerModal(dialogId, [steps = std::move(steps)](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            steps(dialog);
            dialog.sendCommand(IDOK);
            return shown.result();
        });
    }

    static void doubleClick(CExtListCtrl& list, int row)
    {
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
    }
};

// The main window's button opens the editor; a command, a reaction and a text
// id of the demo's first incident are edited, applied and saved from the main
// window, and the scenario file changes in those bytes only.
TEST_P(IncidentEditorAppTest, EditsReachTheScenarioFileAtTheirBytesOnly)
{
    fixtures::Installation game(gameFolder(), GetParam());
    fixtures::AddDemoContent(game);
    game.write();
    setProfile({}, gameFolder());
    ASSERT_TRUE(launch());
    mainWindow()->item<CImageButton>(IDC_BUTTON_INCIDENT_EDITOR)->click();
    const auto editors = mainWindow()->findChildren<CDlgIncidentEditor*>();
    ASSERT_EQ(editors.size(), 1);
    CDlgIncidentEditor& editor = *editors[0];
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.GetDlgItemText(IDC_INCIDENT_NAME), "OLD HERMIT");

    // Slot 0 runs block 1: its second command shows the greeting and waits for a button.
    answer(IDD_SCRIPT_COMMAND, [](Dialog& dialog) {
        auto* delay = dialog.item<QComboBox>(IDC_COMMAND_DELAY_KIND);
        delay->setFocus();
        QTest::keyClick(delay, Qt::Key_Home);
    });
    doubleClick(*editor.item<CExtListCtrl>(IDC_INCIDENT_BLOCK), 1);
    // Reaction 1: FIGHT calls slot 4; now slot 5.
    answer(IDD_INCIDENT_REACTION,
           [](Dialog& dialog) { dialog.item<UpDownControl>(IDC_REACTION_SLOT_SPIN)->pressUp(); });
    doubleClick(*editor.item<CExtListCtrl>(IDC_INCIDENT_REACTIONS), 1);
    auto* intro = editor.item<QComboBox>(IDC_INCIDENT_INTRO_GROUP);
    intro->setFocus();
    QTest::keyClick(intro, Qt::Key_Down); // the next text's group
    editor.item<QAbstractButton>(IDC_INCIDENT_APPLY)->click();

    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(IDC_BUTTON_SAVE);
    EXPECT_EQ(seam.messages(), QStringList{"Scenario data has been saved successfully!"});

    const int command = fixtures::RecordOffset(GetParam(), Table::ScriptBlocks, 1) + 4 * 1;
    const int incident = fixtures::RecordOffset(GetParam(), Table::Incidents, 0);
    const std::vector<std::pair<int, int>> expected = {
        {incident + 16 + 6 + 5, 5}, // the reaction's slot
        {incident + 106, 0x8E},     // the introductory text 9100 -> 9102
        {command + 2, 0},           // no delay
    };
    QFile file(gameFolder() + "/" + game.scenarioName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    ASSERT_EQ(saved.size(), game.scenario.size());
    std::vector<std::pair<int, int>> changed;
    for (int i = 0; i < saved.size(); ++i)
        if (saved[i] != game.scenario[i])
            changed.emplace_back(i, uint8_t(saved[i]));
    std::ranges::sort(changed);
    EXPECT_EQ(changed, expected);
}

INSTANTIATE_TEST_SUITE_P(Editions, IncidentEditorAppTest,
                         ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

} // namespace
