/*
 * Runs the life of a record editor around hooks that the derived class fills. Edits reach
 * setModified, which switches Apply and Discard; closing goes through querySaveChanges, which may
 * store through applyChanges or keep the editor open. A modeless editor also registers itself at
 * initialisation, unregisters on destruction and is released last, steps that a modal one skips.
 */
#include "dlgrecordeditor.h"
#include "dialogfunctions.h"
#include "modelesswindow.h"

#include "platform/messagebox.h"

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
    // The third button, Cancel, is the default, so a stray Enter neither stores nor drops the
    // changes.
    switch (MessageBox(this, getChangesPrompt(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
        // A failed store returns false, which keeps the editor open with its changes.
        return applyChanges();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDlgRecordEditor::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (!m_bModal)
        RegisterModelessWindow(this);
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
    // No question is asked here: the reload replaces the working copy with the game data.
    setModified(false);
    FocusDlgItem(this, m_nFocusCtrlId);
    loadRecord(true);
}

void CDlgRecordEditor::OnDestroy()
{
    if (!m_bModal)
        UnregisterModelessWindow(this);
    Dialog::OnDestroy();
}

void CDlgRecordEditor::PostNcDestroy()
{
    // A launcher's object goes out of scope after its modal run.
    if (!m_bModal)
        ReleaseModelessWindow(this);
}

bool CDlgRecordEditor::event(QEvent* event)
{
    // Before the base: a deferred delete ends this object inside it.
    if (!m_bModal)
        ReportModelessActivation(this, event);
    return Dialog::event(event);
}
