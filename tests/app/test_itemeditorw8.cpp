/*
 * Opens the Wizardry 8 item editor in its two ways: as a window from the main window's button, and
 * modally on a given item through OpenItemEditor. The first test applies and saves one changed
 * flag and compares both the set of files on disk and the bytes of the database. The second reads
 * the index shown in the dialog before cancelling it.
 */
#include "apptest.h"
#include "editors8/dlgitemeditorw8.h"
#include "resources/ids_editors8.h"
#include "ui/imagebutton.h"
#include "ui/launchers.h"
#include "w8.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <set>

namespace {

class ItemEditorW8AppTest : public AppTest {
protected:
    void launchGame()
    {
        // Item 0 names no skill or attribute, so that showing it changes nothing.
        for (const int index : {125, 127, 129, 131, 177, 179, 201})
            game.file(game.data, "databases\\items.dbs").replace(4 + index, 2, QByteArray("\xFF\x00", 2));
        game.write();
        setProfile({}, gameFolder());
        ASSERT_TRUE(launch());
    }
    std::set<QString> files() const
    {
        std::set<QString> found;
        for (QDirIterator it(gameFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            found.insert(it.next());
        return found;
    }

    fixtures::W8Installation game{gameFolder()};
};

// Item 0 changed in the editor the main window's button opened, applied, then saved.
TEST_F(ItemEditorW8AppTest, AnAppliedItemIsSavedAsTheLooseItemsDatabaseAlone)
{
    launchGame();
    // Listed after the launch, so a file the launch itself creates is not taken for one the save
    // wrote.
    const std::set<QString> before = files();
    mainWindow()->item<CImageButton>(IDC_BUTTON_ITEM_EDITOR)->click();
    const auto editors = mainWindow()->findChildren<CDlgItemEditorW8*>();
    ASSERT_EQ(editors.size(), 1);
    CDlgItemEditorW8& editor = *editors[0];
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.GetDlgItemText(IDC_W8ITEM_NAME), "Item 0");
    // The state before the click decides which way the flag goes in the expected bytes.
    const bool critical = editor.item<QCheckBox>(IDC_W8ITEM_CRITICAL)->isChecked();
    editor.item<QCheckBox>(IDC_W8ITEM_CRITICAL)->click();
    editor.item<QPushButton>(IDC_W8ITEM_APPLY)->click();

    seam.answerMessage(IDOK);
    mainWindow()->sendCommand(IDC_BUTTON_SAVE);
    const QString items = gameFolder() + "/Data/Databases/items.dbs";
    EXPECT_EQ(seam.messages(), QStringList{"Successfully modified: " + items + "\r\n"});
    std::set<QString> expected = before;
    expected.insert(items);
    EXPECT_EQ(files(), expected) << "no other file is written";

    QByteArray database = game.file(game.data, "databases\\items.dbs");
    constexpr int kFlags = 4 + 65;
    // The click turned the flag over: a box that was checked clears bit 0x02, an unchecked one
    // sets it. The other bits of the byte stay.
    database[kFlags] = char(critical ? database[kFlags] & ~0x02 : database[kFlags] | 0x02);
    EXPECT_EQ(ReadFileBytes(items), database);
}

TEST_F(ItemEditorW8AppTest, OpenItemEditorRunsTheWizardry8EditorModallyOnTheItem)
{
    launchGame();
    QString shownIndex;
    // The index is copied out while the dialog is open, as its label is checked only after
    // OpenItemEditor has returned.
    seam.answerModal(IDD_ITEM_EDITOR_W8, [&shownIndex](QDialog& shown) {
        shownIndex = static_cast<Dialog&>(shown).GetDlgItemText(IDC_W8ITEM_INDEX);
        return IDCANCEL;
    });
    OpenItemEditor(3, mainWindow());
    EXPECT_TRUE(seam.allAnswered());
    EXPECT_EQ(shownIndex, "3");
}

} // namespace
