#include "dlgrecordeditor.h"
#include "dialogfunctions.h"

#include "gamedata/globals.h"
#include "gamedata/wndmgr.h"
#include "platform/messagebox.h"

#include <QEvent>

CDlgRecordEditor::CDlgRecordEditor(const DialogTemplate& dialogTemplate, QWidget* parent)
    : Dialog(dialogTemplate, parent)
{
}

void CDlgRecordEditor::setModified(bool modified)
{
    m_bModified = modified;
    EnableDlgItemPair(this, m_nApplyId, m_nDiscardId, modified);
}

QString CDlgRecordEditor::getChangesPrompt() const
{
    return QStringLiteral("You have made changes to current entity. Save them to memory?");
}

bool CDlgRecordEditor::querySaveChanges()
{
    if (!m_bModified)
        return true;
    switch (MessageBox(this, getChangesPrompt(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES: return applyChanges();
    case IDNO: return true;
    default: return false;
    }
}

bool CDlgRecordEditor::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (!m_bModal)
        GetWndMgr()->addWindow(this);
    ApplyDialogFont(this);
    if (!m_hSmallIcon.isNull())
        setWindowIcon(m_hSmallIcon);
    if (m_nRecord < 0)
        m_nRecord = 0;
    return true;
}

void CDlgRecordEditor::OnCancel()
{
    if (!querySaveChanges())
        return;
    if (m_bModal)
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}

bool CDlgRecordEditor::OnCommand(int id)
{
    if (id == m_nApplyId) {
        onApply();
        return true;
    }
    if (id == m_nDiscardId) {
        onDiscard();
        return true;
    }
    return Dialog::OnCommand(id);
}

void CDlgRecordEditor::onApply()
{
    if (applyChanges())
        FocusDlgItem(this, m_nFocusCtrlId);
}

void CDlgRecordEditor::onDiscard()
{
    setModified(false);
    FocusDlgItem(this, m_nFocusCtrlId);
    loadRecord(true);
}

void CDlgRecordEditor::OnDestroy()
{
    if (!m_bModal)
        GetWndMgr()->removeWindow(this);
    Dialog::OnDestroy();
}

void CDlgRecordEditor::PostNcDestroy()
{
    if (m_bModal)
        return;  // the launcher's object goes out of scope
    // The window's handle is cleared by now, so this removes nothing; it only
    // moves the list's current position past its end, and the next Ctrl+Tab
    // starts again at the first window.
    GetWndMgr()->removeWindow(nullptr);
    deleteLater();
}

bool CDlgRecordEditor::event(QEvent* event)
{
    const bool handled = Dialog::event(event);
    // Ctrl+Tab goes on from the editor the user worked in last.
    if (event->type() == QEvent::WindowActivate && !m_bModal)
        GetWndMgr()->setCurrentWindow(this);
    return handled;
}
