/*
 * Edits one phrase, keeping the OK button in step with the edit and upper-casing the text on OK.
 */
#include "dlgmodifyphrase.h"
#include "dialogfunctions.h"

#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

CDlgModifyPhrase::CDlgModifyPhrase(QWidget* parent) : Dialog(DialogResource(IDD_MODIFY_PHRASE), parent)
{
    onEditChange(IDC_EDIT_PHRASE, [this] { OnChangeEditPhrase(); });
}

bool CDlgModifyPhrase::OnInitDialog()
{
    SetDlgItemText(IDC_EDIT_PHRASE, m_strPhrase);
    // Called directly so that an empty phrase starts with OK disabled even if the fill reports no
    // change.
    OnChangeEditPhrase();
    return true;
}

void CDlgModifyPhrase::OnChangeEditPhrase()
{
    EnableDlgItem(this, IDOK, !GetDlgItemText(IDC_EDIT_PHRASE).isEmpty());
}

void CDlgModifyPhrase::OnOK()
{
    m_strPhrase = GetDlgItemText(IDC_EDIT_PHRASE).toUpper();
    EndDialog(IDOK);
}
