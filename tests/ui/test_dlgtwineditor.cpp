/*
 * Runs a record editor with two chooser combos over a small dialog whose records are plain
 * strings. NameEditor supplies the hooks the base class calls to name, count, load and apply
 * records, and the tests drive it through combos, edits and button commands. Message boxes take
 * their answers from seam, so an answer has to be queued before the action that asks. The fixture
 * owns the list of names and the editor changes it in place, so the tests check the list as well
 * as the controls.
 */
#include "resources/ids.h"
#include "ui/dlgtwineditor.h"
#include "uitest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

enum : int { kShown = 10, kMask = 1000, kFind = 1004, kNext = 1031, kPrev = 1032, kSwap = 1232 };

// 1991 keeps record order while 1992 has CS_SORT, so an index in one is not an index in the other:
// Dagger is 1 in the first and 0 in the second.
const DialogTemplate kTwin{
    904,
    "Twin",
    240,
    120,
    {
        {1991, ControlKind::ComboList, "", 5, 5, 100, 80},
        {1992, ControlKind::ComboList, "", 110, 5, 100, 80, CS_SORT},
        {kMask, ControlKind::Edit, "", 5, 25, 60, 14},
        {kFind, ControlKind::PushButton, "&Find", 70, 25, 40, 14},
        {kNext, ControlKind::PushButton, "Find &Next", 115, 25, 40, 14},
        {kPrev, ControlKind::PushButton, "Find &Prev", 160, 25, 40, 14},
        {kShown, ControlKind::Edit, "", 5, 45, 100, 14},
        {kSwap, ControlKind::PushButton, "&Swap", 110, 45, 40, 14},
        {1234, ControlKind::PushButton, "&Apply", 5, 100, 40, 14},
        {1235, ControlKind::PushButton, "&Discard", 50, 100, 40, 14},
    },
};

// An editor of names kept in a list: the working copy is the text of kShown.
class NameEditor : public CDlgTwinEditor {
public:
    // Keeps a reference to the list, which must outlive the editor.
    explicit NameEditor(QStringList& names) : CDlgTwinEditor(kTwin, nullptr, kItemCombos, "item"), m_names(names)
    {
        m_bModal = true;
        bindNameSearch(kMask, kFind, kNext, kPrev, 38);
        bindSwap(kSwap, false, [this](int a, int b) { m_names.swapItemsAt(a, b); });
        onEditChange(kShown, [this] {
            // loadRecord lowers this flag while it writes the text, so filling the edit is not
            // taken for a change by the user.
            if (m_bLoaded)
                setModified(true);
        });
    }

    using CDlgRecordEditor::isModified;
    int record() const { return m_nRecord; }
    QStringList loads;

protected:
    QString recordName(int n) const override { return m_names.value(n); }
    int recordCount() const override { return int(m_names.size()); }
    bool OnInitDialog() override
    {
        CDlgTwinEditor::OnInitDialog();
        m_nApplyId = 1234;
        m_nDiscardId = 1235;
        // The combos need their entries before ChooseRecord can select one in them; the first test
        // expects the whole start to load the record just once.
        FillRecordCombos();
        ChooseRecord(m_nRecord);
        return true;
    }
    void loadRecord(bool) override
    {
        m_bLoaded = false;
        loads << m_names[m_nRecord];
        SetDlgItemText(kShown, m_names[m_nRecord]);
        m_bLoaded = true;
        setModified(false);
    }
    // Takes the text into the list first, then renames the entry in both combos, which hold names
    // of their own. It cannot fail, so it returns true.
    bool applyChanges() override
    {
        m_names[m_nRecord] = GetDlgItemText(kShown);
        RenameRecordCombos(m_nRecord, m_names[m_nRecord]);
        setModified(false);
        return true;
    }

private:
    QStringList& m_names;
};

class TwinEditorTest : public UiTest {
protected:
    TwinEditorTest() { editor.Create(); }

    QComboBox* combo(int id) { return editor.item<QComboBox>(id); }
    void choose(int id, int index) { ChooseComboEntry(combo(id), index); }
    void edit(const QString& name) { editor.SetDlgItemText(kShown, name); }
    void search(const QString& mask, int button)
    {
        editor.SetDlgItemText(kMask, mask);
        editor.sendCommand(button);
    }

    // Declared before the editor, so the list exists when the editor binds to it and is destroyed
    // after it.
    QStringList names{"Long Sword", "Dagger", "Potion", "Short Sword"};
    NameEditor editor{names};
};

TEST_F(TwinEditorTest, EitherChooserShowsTheRecordAndTheOtherFollows)
{
    EXPECT_EQ(editor.loads, QStringList{"Long Sword"});
    EXPECT_EQ(combo(1992)->currentText(), "Long Sword");
    EXPECT_EQ(combo(1992)->itemText(0), "Dagger") << "sorted by name";
    choose(1991, 2);
    EXPECT_EQ(editor.record(), 2);
    EXPECT_EQ(combo(1992)->currentText(), "Potion");
    choose(1992, 3); // "Short Sword"
    EXPECT_EQ(editor.record(), 3);
    EXPECT_EQ(combo(1991)->currentIndex(), 3);
}

TEST_F(TwinEditorTest, ACancelledQuestionKeepsTheRecordAndPutsTheChooserBack)
{
    // The text arrives while m_bLoaded is true, so it marks the record modified as typing would.
    edit("Blade");
    seam.answerMessage(IDCANCEL);
    choose(1991, 1);
    EXPECT_EQ(editor.record(), 0);
    EXPECT_EQ(combo(1991)->currentIndex(), 0);
    EXPECT_EQ(editor.GetDlgItemText(kShown), "Blade");
    ASSERT_EQ(seam.asked().size(), 1u);
    EXPECT_EQ(seam.asked()[0].text, "You have made changes to current item. Save them to memory?");
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));

    seam.answerMessage(IDYES);
    choose(1991, 1);
    EXPECT_EQ(names[0], "Blade");
    EXPECT_EQ(combo(1991)->itemText(0), "Blade") << "applied names show in both choosers";
    EXPECT_GE(combo(1992)->findText("Blade"), 0);
}

TEST_F(TwinEditorTest, FindSearchesNamesWithoutCaseAndReportsRunningOffAnEnd)
{
    search("sword", kFind);
    EXPECT_EQ(editor.record(), 0);
    search("sword", kNext);
    EXPECT_EQ(editor.record(), 3);
    search("", kPrev);
    EXPECT_EQ(editor.record(), 2) << "an empty mask matches every name";
    seam.answerMessage(IDOK);
    // The search starts after record 2 and does not wrap, so Dagger at record 1 is not found.
    search("dagger", kNext);
    EXPECT_EQ(seam.messages(), QStringList{"Item not found."});
    EXPECT_EQ(editor.record(), 2);

    // Find goes back from record 2 to record 0, so it searches from the start and not from the
    // current record.
    search("", kFind);
    seam.answerMessage(IDOK);
    search("", kPrev);
    EXPECT_EQ(editor.record(), 0) << "Find Prev on the first record";
}

TEST_F(TwinEditorTest, SwapAsksAboutUnappliedChangesAfterItsOwnQuestion)
{
    choose(1991, 1);
    edit("Knife");
    AnswerModifyNumber(seam, "3");
    // The first answer is for the swap question, the second for the unapplied change.
    seam.answerMessage(IDYES).answerMessage(IDCANCEL);
    editor.sendCommand(kSwap);
    EXPECT_EQ(seam.messages(),
              QStringList({"Do you really want to swap item Dagger {id 1} with item Short Sword {id 3}?",
                           "You have made changes to current item. Save them to memory?"}));
    EXPECT_EQ(names, QStringList({"Long Sword", "Dagger", "Potion", "Short Sword"})) << "Cancel swaps nothing";
    EXPECT_EQ(editor.GetDlgItemText(kShown), "Knife");
    EXPECT_TRUE(editor.isModified());

    AnswerModifyNumber(seam, "3");
    // Yes to both stores Knife in record 1 and then exchanges 1 and 3; the editor follows its
    // record to 3.
    seam.answerMessage(IDYES).answerMessage(IDYES);
    editor.sendCommand(kSwap);
    EXPECT_EQ(names, QStringList({"Long Sword", "Short Sword", "Potion", "Knife"})) << "applied, then swapped";
    EXPECT_EQ(editor.record(), 3);
    EXPECT_EQ(editor.GetDlgItemText(kShown), "Knife");
    EXPECT_EQ(combo(1991)->itemText(1), "Short Sword");
    EXPECT_EQ(combo(1992)->currentText(), "Knife");

    choose(1991, 0);
    editor.sendCommand(kSwap); // the first record stays where it is, without a dialog
}

} // namespace
