/*
 * Edits an item of the Wizardry VII demo the way a user would, by clicks and keys, and compares
 * the saved scenario file byte by byte with an expected copy. The fixture keeps the installation
 * it wrote, whose scenario bytes serve as the starting point of that copy. Changes pass from the
 * controls through Apply to the program's data and reach the disk only with the main window's save
 * command. A second test checks that editors open side by side.
 */
#include "apptest.h"
#include "demo.h"
#include "editors67/dlgitemeditor.h"
#include "gamedata/wndmgr.h"
#include "platform/updown.h"
#include "recordtables.h"
#include "resources/ids_editors67.h"
#include "ui/extlistctrl.h"
#include "ui/imagebutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using fixtures::Edition;
using fixtures::Table;

class ItemEditorAppTest : public AppTest {
protected:
    // The demo installation of Wizardry VII, started as the program starts.
    bool startDemo()
    {
        // The content has to be in the installation before write() puts it on disk, and the files
        // have to be there before the launch.
        fixtures::AddDemoContent(game);
        game.write();
        setProfile({}, gameFolder());
        return launch();
    }

    // Answers the next modal dialog of the id: types the text into the edit and presses OK.
    void typeInto(int dialogId, int editId, const QString& text)
    {
        // The id and the text are captured by value, because this function has returned by the
        // time the dialog opens.
        seam.answerModal(dialogId, [editId, text](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            auto* edit = dialog.item<QLineEdit>(editId);
            // With the old text selected, the first key replaces it instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, text);
            dialog.sendCommand(IDOK);
            return shown.result();
        });
    }

    fixtures::Installation game{gameFolder(), Edition::Dos};
};

// Item 0 edited through a control of every kind, applied, then saved from the main window.
TEST_F(ItemEditorAppTest, AnEditedItemReachesTheScenarioFileAtItsOffsetsOnly)
{
    ASSERT_TRUE(startDemo());
    mainWindow()->item<CImageButton>(IDC_BUTTON_ITEM_EDITOR)->click();
    const auto editors = mainWindow()->findChildren<CDlgItemEditor*>();
    ASSERT_EQ(editors.size(), 1);
    CDlgItemEditor& editor = *editors[0];
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.GetDlgItemText(IDC_ITEM_NAME), "DAGGER");

    typeInto(IDD_MODIFY_NUMBER, IDC_EDIT_NUMBER, "1234");
    editor.item<QPushButton>(IDC_ITEM_CHANGE_PRICE)->click();
    editor.item<UpDownControl>(IDC_ITEM_SPIN_AC)->pressUp();
    editor.item<QCheckBox>(IDC_ITEM_CRITICAL)->click();
    auto* type = editor.item<QComboBox>(IDC_ITEM_TYPE);
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    auto* races = editor.item<CExtListCtrl>(IDC_ITEM_RACES);
    // Clicks the check box of row 2, which is bit 2 of the race mask, 0x04 in the expected bytes
    // below.
    QTest::mouseClick(races->viewport(), Qt::LeftButton, {}, races->stateImageRect(2).center());
    // The '=' is stored as typed but shown as " of ", so the label and the file differ.
    typeInto(IDD_MODIFY_NAME, IDC_EDIT_NAME, "KNIFE=DOOM");
    editor.item<QPushButton>(IDC_ITEM_RENAME)->click();
    EXPECT_EQ(editor.GetDlgItemText(IDC_ITEM_NAME), "KNIFE of DOOM");
    editor.item<QPushButton>(IDC_ITEM_APPLY)->click();
    EXPECT_EQ(editor.item<QComboBox>(IDC_ITEM_BY_INDEX)->itemText(0), "KNIFE of DOOM");

    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(IDC_BUTTON_SAVE);
    EXPECT_EQ(seam.messages(), QStringList{"Scenario data has been saved successfully!"});

    // Wizardry VII's item record: name at 0, price at 22, races at 52, flags at 55, type at 56, AC at 64.
    QByteArray expected = game.scenario;
    const int item = fixtures::RecordOffset(Edition::Dos, Table::Items, 0);
    // Ten characters and the closing zero; the explicit length keeps that zero in the array.
    expected.replace(item, 11, QByteArray("KNIFE=DOOM\0", 11));
    // 1234 is 0x04D2, stored with the low byte first in four bytes.
    expected.replace(item + 22, 4, QByteArray("\xD2\x04\x00\x00", 4));
    // A click turns the race's bit over, whatever it was, hence the exclusive or. The flag, type
    // and AC lines state the direction of their change: bit set, one up, one up.
    expected[item + 52] = char(expected[item + 52] ^ 0x04);
    expected[item + 55] = char(expected[item + 55] | 0x02);
    expected[item + 56] = char(expected[item + 56] + 1);
    expected[item + 64] = char(expected[item + 64] + 1);
    const QByteArray written = ReadFileBytes(path("game/scenario.dbs"));
    ASSERT_EQ(written.size(), expected.size());
    for (int i = 0; i < written.size(); ++i)
        ASSERT_EQ(uint8_t(written[i]), uint8_t(expected[i])) << "at item offset " << i - item;
}

TEST_F(ItemEditorAppTest, EveryPressOpensAnotherModelessEditorInTheWindowList)
{
    ASSERT_TRUE(startDemo());
    // The menu's command and the button's command must both open an editor, and the second must
    // not reuse the first's window.
    mainWindow()->sendCommand(ID_ITEM_EDITOR);
    mainWindow()->sendCommand(IDC_BUTTON_ITEM_EDITOR);
    EXPECT_EQ(mainWindow()->findChildren<CDlgItemEditor*>().size(), 2);
    EXPECT_EQ(GetWndMgr()->windowCount(), 2);
}

} // namespace
