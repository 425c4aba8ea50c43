/*
 * Drives the phrase and text dialogs through a scripted modal seam. Each test first queues a
 * lambda under the dialog's template id, then calls DoModal, which runs that lambda while the
 * dialog is open. The lambda plays the user with key clicks and commands, and its return value
 * comes back as the result of DoModal. The tests then compare the dialog's string member with what
 * OK or Cancel should have left in it.
 */
#include "resources/ids.h"
#include "ui/dlgmodifyphrase.h"
#include "ui/dlgmodifytext.h"
#include "uitest.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace {

class ModifyPhraseTest : public UiTest {};

TEST_F(ModifyPhraseTest, OkIsOnlyForAPhraseAndGivesItInUpperCase)
{
    seam.answerModal(IDD_MODIFY_PHRASE, [](QDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        auto* edit = dialog.item<QLineEdit>(IDC_EDIT_PHRASE);
        EXPECT_EQ(edit->text(), "HELLO");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled()) << "an empty phrase";
        // With the field empty and OK disabled, the result must still be 0 here, or the dialog
        // would already have ended before the phrase is typed.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(shown.result(), 0) << "Enter does nothing while OK is disabled";
        QTest::keyClicks(edit, "Where is the Rattkin Queen?");
        QTest::keyClick(edit, Qt::Key_Return);
        return shown.result();
    });
    CDlgModifyPhrase dialog;
    dialog.m_strPhrase = "HELLO";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strPhrase, "WHERE IS THE RATTKIN QUEEN?");

    seam.answerModal(IDD_MODIFY_PHRASE, [](QDialog& shown) {
        auto& opened = static_cast<Dialog&>(shown);
        EXPECT_FALSE(opened.GetDlgItem(IDOK)->isEnabled()) << "opened on no phrase";
        // Text is typed before Cancel so that a dialog which copied its field on every exit would
        // fail the check for an empty phrase.
        QTest::keyClicks(opened.GetDlgItem(IDC_EDIT_PHRASE), "bye");
        opened.sendCommand(IDCANCEL);
        return shown.result();
    });
    CDlgModifyPhrase empty;
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(empty.m_strPhrase, "") << "Cancel";
}

TEST_F(ModifyPhraseTest, TheTextDialogGivesBackItsLinesOnOkOnly)
{
    for (const int button : {IDOK, IDCANCEL}) {
        seam.answerModal(IDD_MODIFY_TEXT, [button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            auto* edit = dialog.item<QTextEdit>(IDC_EDIT_TEXT);
            EXPECT_EQ(edit->toPlainText(), "first line\nsecond");
            edit->setFocus();
            // The caret goes to the end first, because the Return and "third" are inserted where
            // it stands and must form a new last line.
            edit->moveCursor(QTextCursor::End);
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, "third");
            dialog.sendCommand(button);
            return shown.result();
        });
        CDlgModifyText dialog;
        dialog.m_strText = "first line\nsecond";
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_EQ(dialog.m_strText, button == IDOK ? "first line\nsecond\nthird" : "first line\nsecond");
    }
}

} // namespace
