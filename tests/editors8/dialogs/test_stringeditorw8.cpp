/*
 * Drives the Wizardry 8 string editor through its own controls and checks the list, the role table
 * and the saved string file. A test calls open() first, which writes the demo game, loads it and
 * creates the editor. Answers for popups, dialogs and messages are queued on the seam before the
 * action that raises them. The role table is global, so the fixture copies it on construction and
 * puts it back on destruction. The save test compares the archived file with the written one
 * record by record.
 */
#include "demo.h"
#include "editors8/dlgstringeditorw8.h"
#include "gamedata/stringroles.h"
#include "resources/ids_editors8.h"
#include "ui/extlistctrl.h"
#include "uitest.h"
#include "w8.h"

#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QtEndian>

namespace {

// The records of "strings\stringdata.dat", each with its length field, as stored.
QList<QByteArray> StringRecords(const QByteArray& file)
{
    QList<QByteArray> records;
    // The first record starts behind a four-byte field at the head of the file.
    qsizetype at = 4;
    while (at + 4 <= file.size()) {
        const auto length = qsizetype(qFromLittleEndian<quint32>(file.constData() + at));
        // The slice keeps the length field, so a comparison also catches a changed length. mid()
        // stops at the end of the file, so an overlong length yields a short last record instead
        // of a read past the end.
        records << file.mid(at, 4 + length);
        at += 4 + length;
    }
    return records;
}

class StringEditorTest : public LoadedGameTest {
protected:
    // A copy of the table, taken before a test can reassign a role in it.
    StringEditorTest() : roles(W8StringRoleTable) {}
    ~StringEditorTest() override
    {
        // The QPointer is null if the editor has already deleted itself, and deleting null does
        // nothing.
        delete editor;
        W8StringRoleTable = roles;
    }

    void open()
    {
        // The installation must be on disk before start() loads it, and the game loaded before the
        // editor lists its strings.
        fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::W8);
        start(gameFolder());
        editor = new CDlgStringEditorW8;
        editor->Create();
    }
    CExtListCtrl* list() const { return editor->item<CExtListCtrl>(IDC_STRINGS_LIST); }
    QString role(int row) const { return list()->getItemText(row, 1); }
    // A negative row leaves nothing selected.
    void selectOnly(int row)
    {
        list()->clearSelection();
        if (row >= 0)
            list()->setItemSelected(row, true);
    }
    void doubleClick(int row)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        // The click goes to a point in the viewport, so the row has to be scrolled into view
        // before its rectangle is taken.
        list()->scrollToItem(item);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }
    void ctrlN() { QTest::keyClick(list(), Qt::Key_N, Qt::ControlModifier); }
    // Answers the Modify text dialog with the text typed over the string it shows.
    void answerModifyText(const QString& typed, QString* offered)
    {
        // The handler runs later, when the dialog opens: typed is captured by value, while offered
        // must still exist then.
        seam.answerModal(IDD_MODIFY_TEXT, [typed, offered](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            *offered = dialog.GetDlgItemText(IDC_EDIT_TEXT);
            // A null string stands for pressing OK with the text untouched; an empty one would be
            // typed.
            if (!typed.isNull())
                dialog.SetDlgItemText(IDC_EDIT_TEXT, typed);
            dialog.sendCommand(IDOK);
            return shown.result();
        });
    }

    const std::array<W8StringRole, kW8StringRoleCount> roles;
    QPointer<CDlgStringEditorW8> editor; // deletes itself when closed
};

TEST(StringDisplayTest, AStringIsShownWholeUpTo100Characters)
{
    EXPECT_EQ(CDlgStringEditorW8::DisplayText(QString(100, 'a')), QString(100, 'a'));
    // 101 characters become the first 100 and three dots, 103 in all.
    EXPECT_EQ(CDlgStringEditorW8::DisplayText(QString(101, 'a')), QString(100, 'a') + "...");
    EXPECT_EQ(CDlgStringEditorW8::DisplayText(""), "");
}

TEST_F(StringEditorTest, EveryStringIsListedWithTheRolesAtTheirFirstStrings)
{
    open();
    ASSERT_EQ(list()->getItemCount(), data->getW8Strings().size());
    EXPECT_EQ(list()->getItemText(644, 0), "Human");
    EXPECT_EQ(role(644), "Races First String");
    EXPECT_EQ(role(766), "Magic Spheres");
    // Row 645 follows the first race, 644, but the role column marks just the string where a role
    // begins.
    EXPECT_EQ(role(645), "");
    EXPECT_EQ(list()->getColumnTitle(0), "String");
    EXPECT_EQ(list()->getColumnTitle(1), "Role");
    EXPECT_TRUE(editor->GetDlgItemText(IDC_STRINGS_NOTE).startsWith("Note: Those strings are used"));
    EXPECT_EQ(windows.windowCount(), 1);
}

TEST_F(StringEditorTest, CtrlNGoesToTheNextRoleInTableOrder)
{
    open();
    // Magic Spheres begins at row 766, between 738 and 1066, so a search by nearest row would stop
    // there. The expected step from 738 to 1066 pins the order of the table instead.
    const struct {
        int from;
        int to;
    } steps[] = {
        {-1, 39},    // no selection: role 0
        {39, 628},   // Resistances to Attributes
        {738, 1066}, // Skills to Character Body Parts, not to Magic Spheres
        {766, 1066}, // a row between roles
        {2298, 39},  // past every first string: back to role 0
    };
    for (const auto& step : steps) {
        selectOnly(step.from);
        ctrlN();
        EXPECT_EQ(list()->getSelectedRows(), std::vector<int>{step.to}) << step.from;
        // The focus has to move along with the selection, so both are checked.
        EXPECT_EQ(list()->getFocusedItem(), step.to) << step.from;
    }
}

TEST_F(StringEditorTest, ARoleIsReassignedFromTheMenuToTheSelectedString)
{
    open();
    selectOnly(1066); // role 7's first string
    seam.answerPopup([](QMenu& menu) {
        const QList<QAction*> actions = menu.actions();
        EXPECT_EQ(actions.size(), kW8StringRoleCount);
        EXPECT_EQ(actions[3]->text(), "Assign string to   \"Professions First String\" role");
        // The answer is the action's index plus one, which leaves 0 for a menu closed without a
        // choice.
        return 4; // role 3
    });
    // The signal is raised directly; the string assigned is the selected row 1066, whatever lies
    // at the position given.
    emit list()->customContextMenuRequested({5, 5});
    // Roles 3 and 7 now both start at row 1066, and the column shows role 3. Row 676, where role 3
    // began before, loses its label.
    EXPECT_EQ(role(1066), "Professions First String");
    EXPECT_EQ(role(676), "");
    EXPECT_EQ(W8StringRoleTable[3].first, 1066);
    EXPECT_EQ(W8StringRoleTable[7].first, 1066) << "role 7 still starts there";

    seam.answerPopup(0);
    selectOnly(2298);
    emit list()->customContextMenuRequested({5, 5});
    EXPECT_EQ(role(2298), "Cursed String");
    selectOnly(-1);
    emit list()->customContextMenuRequested({5, 5}); // no menu without a selected row
    EXPECT_TRUE(seam.allAnswered());
}

TEST_F(StringEditorTest, AStringChangedOnADoubleClickIsSavedAndEveryOtherStaysAsItWas)
{
    open();
    const QString file = gameFolder() + "/Data/strings/stringdata.dat";
    // Read before the edit, as the reference for the records that must not change.
    const QByteArray archived = [this] {
        std::vector<uint8_t> bytes;
        data->readArchiveFile("strings\\stringdata.dat", bytes);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }();
    // Characters of the game's code page beyond ASCII.
    const QString changed = QString::fromUtf8("Fl\xC3\xBCgel der G\xC3\xB6tter \xE2\x80\x93 caf\xC3\xA9 \xC2\xA9");
    QString offered;
    answerModifyText(changed, &offered);
    doubleClick(645);
    EXPECT_EQ(offered, "Elf");
    EXPECT_EQ(list()->getItemText(645, 0), changed);
    EXPECT_TRUE(data->isModified());

    // Saving raises one message, so its answer must be queued before saveAllData().
    seam.answerMessage(IDOK);
    ASSERT_TRUE(data->saveAllData());
    // Loading the folder again makes the next check read the saved string and not the one still in
    // memory.
    start(gameFolder());
    EXPECT_EQ(data->getW8Strings()[645], changed);
    const QList<QByteArray> before = StringRecords(archived), after = StringRecords(ReadFileBytes(file));
    // Stops the test on unequal counts, since the loop indexes both lists by n.
    ASSERT_EQ(after.size(), before.size());
    for (int n = 0; n < before.size(); ++n) {
        if (n != 645) {
            EXPECT_EQ(after[n], before[n]) << n;
        }
    }
}

TEST_F(StringEditorTest, AnUnchangedStringStillMarksTheGameDataAndEscClosesAtOnce)
{
    open();
    QString offered;
    // The null text makes the dialog close with OK and no change, which still counts as a
    // modification.
    answerModifyText(QString(), &offered);
    doubleClick(39);
    EXPECT_EQ(offered, "None");
    EXPECT_TRUE(data->isModified());
    editor->show();
    // No message answer is queued here: Escape has to close the editor without a question although
    // the data is modified.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(windows.windowCount(), 0);
    EXPECT_TRUE(seam.allAnswered());
}

TEST_F(StringEditorTest, TheDemoStringsAreShownWhole)
{
    open();
    editor->show();
    selectOnly(34);
    // Row 30 at the top brings row 34, with its accented text, and the role at row 39 into the
    // picture.
    list()->scrollToItem(list()->topLevelItem(30), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(role(39), "Resistances First String");
    EXPECT_EQ(list()->getItemText(34, 0),
              QString::fromUtf8("Caf\xC3\xA9 of the Tr\xC3\xB6ll \xE2\x80\x93 Arnika's tavern"));
    // Saving an image does not create folders, so the target folder is made first.
    QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
    editor->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/strings-editor-w8.png"));
    EXPECT_FALSE(editor->windowIcon().isNull()) << "a letter of the button font";
}

} // namespace
