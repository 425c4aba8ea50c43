/*
 * Tests the record editor base class through a small subclass that edits one string in a list
 * owned by the fixture. Typing changes a working copy and sets the modified flag; applyChanges
 * writes the copy back to the list, and loadRecord fetches it again. The tests press buttons and
 * keys, queue answers for the question asked on closing, and then look at the list, the flag and
 * the shared window list. Modeless editors live on the heap and delete themselves through a
 * deferred delete, so the fixture tracks them with guarded pointers. The modal test keeps its
 * editor on the stack instead.
 */
#include "ui/dlgrecordeditor.h"
#include "uitest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The default and close buttons carry the standard IDOK and IDCANCEL ids, so clicking them sends
// the same commands as Enter and Esc do in a dialog.
enum { kChooser = 1001, kName = 1002, kApply = 1222, kDiscard = 1224, kDefault = IDOK, kClose = IDCANCEL };

const DialogTemplate kTemplate{
    970,
    "Record editor",
    200,
    80,
    {
        {kChooser, ControlKind::ComboList, "", 7, 7, 100, 60},
        {kName, ControlKind::Edit, "", 7, 25, 100, 12},
        {kDefault, ControlKind::DefPushButton, "Default", 120, 7, 50, 14},
        {kApply, ControlKind::PushButton, "&Apply", 7, 60, 50, 14},
        {kDiscard, ControlKind::PushButton, "&Discard", 60, 60, 50, 14},
        {kClose, ControlKind::PushButton, "Close", 143, 60, 50, 14},
    },
};

const QString kQuestion = QStringLiteral("You have made changes to current entity. Save them to memory?");

// An editor of one name in a list of names that stands for the game data.
class TestEditor : public CDlgRecordEditor {
public:
    // The list is held by reference: a store is visible to the test at once, and the list must
    // outlive the editor.
    explicit TestEditor(QStringList& records, QWidget* parent = nullptr)
        : CDlgRecordEditor(kTemplate, parent), m_records(records)
    {
    }

    // Makes applyChanges report failure without touching the record, which is how the tests reach
    // the path where a save does not succeed.
    bool m_bFailStore = false;
    int applied = 0;

protected:
    bool OnInitDialog() override
    {
        CDlgRecordEditor::OnInitDialog();
        // The base class is told which buttons apply and discard, and which control takes the
        // focus afterwards. The ids are set before loadRecord, whose setModified call is what
        // brings Apply and Discard into their first state.
        m_nApplyId = kApply;
        m_nDiscardId = kDiscard;
        m_nFocusCtrlId = kChooser;
        item<QComboBox>(kChooser)->addItems(m_records);
        // textChanged also fires when the program sets the text. The m_bLoaded test keeps such a
        // fill from counting as an edit by the user.
        connect(item<QLineEdit>(kName), &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!m_bLoaded)
                return;
            m_working = text;
            setModified(true);
        });
        loadRecord(true);
        return true;
    }

    void loadRecord(bool reload) override
    {
        // The flag stays false while the controls are filled, so the textChanged handler ignores
        // SetDlgItemText. The modified state is cleared last, when the controls and the working
        // copy agree.
        m_bLoaded = false;
        // With reload the stored record replaces the working copy and edits are lost; without it
        // the controls are filled again from the edits in hand. The index must already be valid
        // here, as nothing in this method checks it.
        if (reload)
            m_working = m_records[m_nRecord];
        item<QComboBox>(kChooser)->setCurrentIndex(m_nRecord);
        SetDlgItemText(kName, m_working);
        m_bLoaded = true;
        setModified(false);
    }

    bool applyChanges() override
    {
        ++applied;
        // A failed store returns before the list is written and before the flag is cleared, so the
        // edit stays in the working copy and can be applied again.
        if (m_bFailStore)
            return false;
        m_records[m_nRecord] = m_working;
        setModified(false);
        return true;
    }

private:
    QStringList& m_records;
    QString m_working;
};

class RecordEditorTest : public UiTest {
protected:
    ~RecordEditorTest() override
    {
        // An editor that has already deleted itself leaves a null pointer here, and deleting null
        // does nothing. This body runs before the fixture's members are destroyed, so the list an
        // editor refers to still exists.
        for (const QPointer<TestEditor>& editor : m_editors)
            delete editor.data();
    }

    // A modeless editor as a main window opens it.
    TestEditor* open(QWidget* mainWindow = nullptr)
    {
        // The editor must come from the heap, because a modeless one deletes itself once its
        // window is gone.
        auto* editor = new TestEditor(records, mainWindow);
        m_editors << editor;
        editor->Create();
        return editor;
    }
    static void type(Dialog* editor, const QString& text) { QTest::keyClicks(editor->GetDlgItem(kName), text); }
    static void press(Dialog* editor, int id) { editor->item<QPushButton>(id)->click(); }
    // Returns the state of Apply, after checking that Discard has the same state, so one call
    // covers both buttons.
    static bool applyAndDiscardEnabled(Dialog* editor)
    {
        const bool apply = editor->GetDlgItem(kApply)->isEnabled();
        EXPECT_EQ(editor->GetDlgItem(kDiscard)->isEnabled(), apply) << "Apply and Discard go together";
        return apply;
    }

    QStringList records{"Long Sword", "Dagger", "Mace"};

private:
    QList<QPointer<TestEditor>> m_editors;
};

TEST_F(RecordEditorTest, AnEditEnablesApplyAndDiscardAndApplyStoresTheRecord)
{
    TestEditor* editor = open();
    EXPECT_FALSE(applyAndDiscardEnabled(editor)) << "filling the controls changes nothing";
    type(editor, "!");
    EXPECT_TRUE(applyAndDiscardEnabled(editor));
    EXPECT_TRUE(editor->isModified());

    press(editor, kApply);
    EXPECT_EQ(records[0], "Long Sword!");
    EXPECT_FALSE(applyAndDiscardEnabled(editor));
    EXPECT_EQ(editor->focusedControlId(), kChooser);

    type(editor, "?");
    press(editor, kDiscard);
    EXPECT_EQ(editor->GetDlgItemText(kName), "Long Sword!") << "the stored record is shown again";
    EXPECT_EQ(records[0], "Long Sword!");
    EXPECT_FALSE(applyAndDiscardEnabled(editor));
    EXPECT_EQ(editor->focusedControlId(), kChooser);

    editor->m_bFailStore = true;
    // The focus is put on the name field by hand, because the Discard before it moved it to the
    // chooser. Only then does the last check show that a failed Apply leaves the focus alone.
    editor->GetDlgItem(kName)->setFocus();
    type(editor, "#");
    press(editor, kApply);
    EXPECT_EQ(records[0], "Long Sword!");
    EXPECT_TRUE(applyAndDiscardEnabled(editor)) << "a failed store keeps the changes";
    EXPECT_EQ(editor->focusedControlId(), kName);
}

TEST_F(RecordEditorTest, ClosingAModifiedEditorAsksAndTheAnswerDecides)
{
    // Each row gives the answer to the question, whether the store fails, whether the editor then
    // closes and what the list holds afterwards. Yes with a failing store must keep the editor
    // open, since closing would lose the edit.
    const struct {
        int answer;
        bool failStore;
        bool closes;
        const char* stored;
    } cases[] = {
        {IDYES, false, true, "Long Sword!"},
        {IDYES, true, false, "Long Sword"},
        {IDNO, false, true, "Long Sword"},
        {IDCANCEL, false, false, "Long Sword"},
    };
    // Esc, the close box and a button that sends the cancel command alike.
    const std::function<void(TestEditor*)> closers[] = {
        [](TestEditor* editor) { QTest::keyClick(editor->GetDlgItem(kName), Qt::Key_Escape); },
        [](TestEditor* editor) { editor->close(); },
        [](TestEditor* editor) { press(editor, kClose); },
    };
    for (const auto& c : cases) {
        for (const auto& closeEditor : closers) {
            // The record is reset for each of the twelve runs (four answers by three ways of
            // closing), because a Yes in an earlier run has changed it.
            records[0] = "Long Sword";
            TestEditor* editor = open();
            editor->m_bFailStore = c.failStore;
            type(editor, "!");
            seam.answerMessage(c.answer);
            closeEditor(editor);
            ASSERT_FALSE(seam.asked().empty());
            EXPECT_EQ(seam.asked().back().text, kQuestion);
            EXPECT_EQ(seam.asked().back().style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
            EXPECT_EQ(editor->isDestroyed(), c.closes) << "answer " << c.answer;
            EXPECT_EQ(records[0], c.stored) << "answer " << c.answer;
            // The flag is cleared only by a successful store. After Yes with a good store it is
            // false; after No the editor closes with the flag still set; after Cancel or a failed
            // store it is open and still modified.
            EXPECT_EQ(editor->isModified(), !c.closes || c.answer == IDNO) << "an editor kept open stays as it was";
            // Ends the editors that the answer kept open, so that no window is carried into the
            // next run.
            editor->DestroyWindow();
        }
    }
}

TEST_F(RecordEditorTest, AnEditorWithoutChangesClosesWithoutAQuestionAndEnterNeverClosesOne)
{
    TestEditor* editor = open();
    type(editor, "!");
    // Enter is tried on a modified editor, where a close would also raise the question; the empty
    // list of questions shows that no close was even attempted.
    QTest::keyClick(editor->GetDlgItem(kName), Qt::Key_Return);
    press(editor, kDefault);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isDestroyed());
    EXPECT_TRUE(seam.asked().empty());

    // Discard clears the modified flag, and that is why the Esc after it closes without asking.
    press(editor, kDiscard);
    QTest::keyClick(editor->GetDlgItem(kName), Qt::Key_Escape);
    EXPECT_TRUE(editor->isDestroyed());
    EXPECT_TRUE(seam.asked().empty());
}

TEST_F(RecordEditorTest, AModelessEditorIsInTheWindowListUntilItsWindowIsGone)
{
    QPointer<TestEditor> first = open();
    QPointer<TestEditor> second = open();
    EXPECT_EQ(windows.windowCount(), 2);
    // The activation is sent straight to each editor, so the current position in the window list
    // does not depend on whether the platform really activates test windows.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(second, &activate);
    EXPECT_EQ(windows.currentIndex(), 1);
    QApplication::sendEvent(first, &activate);
    EXPECT_EQ(windows.currentIndex(), 0);

    QTest::keyClick(first->GetDlgItem(kName), Qt::Key_Escape);
    EXPECT_EQ(windows.windowCount(), 1);
    EXPECT_EQ(windows.currentIndex(), 1) << "the second removal finds nothing and leaves the position past the end";
    // Deferred deletes wait for an event loop, and the test runs none at this point, so they are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the editor deletes itself after its window is gone";
    EXPECT_FALSE(second.isNull());
}

TEST_F(RecordEditorTest, ClosingTheMainWindowDropsAnEditorsChangesWithoutAQuestion)
{
    // The scripted seam fails the test on any question.
    Dialog mainWindow(kTemplate);
    mainWindow.Create();
    // The main window is the editor's parent, so destroying it takes the editor's window along.
    // That path must not go through the closing question.
    QPointer<TestEditor> editor = open(&mainWindow);
    type(editor, "!");
    ASSERT_TRUE(editor->isModified());

    mainWindow.DestroyWindow();
    EXPECT_TRUE(editor->isDestroyed());
    EXPECT_TRUE(seam.asked().empty());
    EXPECT_EQ(records[0], "Long Sword") << "the changes not applied are dropped";
    EXPECT_EQ(windows.windowCount(), 0);
    // The deferred delete is delivered while the main window object is still alive, so the editor
    // is gone before its parent leaves scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(RecordEditorTest, AModalEditorFollowsTheSameRulesOutsideTheWindowList)
{
    TestEditor editor(records);
    // A negative index would be out of range in loadRecord, so the base class has to replace it
    // before the subclass uses it as a subscript.
    editor.m_nRecord = -3;
    editor.m_bModal = true;
    int listed = -1;
    QString shown;
    bool stayedAfterCancel = false;
    // The lambda runs inside DoModal and captures by reference, so it can note the state of the
    // open dialog in locals that are checked after the run.
    seam.answerModal(970, [&](QDialog& dialog) {
        listed = windows.windowCount();
        shown = editor.GetDlgItemText(kName);
        type(&editor, "!");
        QTest::keyClick(editor.GetDlgItem(kName), Qt::Key_Return);
        QTest::keyClick(editor.GetDlgItem(kName), Qt::Key_Escape); // Cancel: stays
        stayedAfterCancel = dialog.result() == 0 && editor.isModified();
        QTest::keyClick(editor.GetDlgItem(kName), Qt::Key_Escape); // No: ends
        return dialog.result();
    });
    // The answers are used in the order queued: the first Esc gets Cancel and the editor stays,
    // the second gets No and it ends.
    seam.answerMessage(IDCANCEL).answerMessage(IDNO);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, 0) << "a modal editor is not in the window list";
    EXPECT_EQ(shown, "Long Sword") << "a negative record index shows record 0";
    EXPECT_TRUE(stayedAfterCancel);
    EXPECT_EQ(seam.messages(), QStringList({kQuestion, kQuestion}));
    EXPECT_EQ(records[0], "Long Sword");

    seam.answerModal(970, [&](QDialog& dialog) {
        type(&editor, "!");
        press(&editor, kClose);
        return dialog.result();
    });
    seam.answerMessage(IDYES);
    // Even after Yes has stored the record, the run ends with IDCANCEL, so callers cannot tell
    // from the result whether something was saved. The record gains one "!" and not two, because
    // the second run loads the stored name again and the edit dropped by No is gone.
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(records[0], "Long Sword!");
    EXPECT_EQ(windows.windowCount(), 0);
    EXPECT_EQ(windows.currentIndex(), -1) << "nothing was removed either";
}

TEST_F(RecordEditorTest, TheDialogFontReachesTheEditorAndEveryControl)
{
    // The font is set before the editor is created, as the test looks at what a new dialog and its
    // child widgets receive.
    wiz.m_font = QFont("Courier New", 14);
    TestEditor* editor = open();
    EXPECT_EQ(editor->font(), *wiz.m_font);
    for (const QWidget* control : editor->findChildren<QWidget*>())
        EXPECT_EQ(control->font(), *wiz.m_font) << control->metaObject()->className();
}

} // namespace
