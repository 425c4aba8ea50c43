/*
 * Shows the caller's text in an edit; only OnOK reads it back into the same member.
 */
#include "dlgmodifytext.h"

#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

CDlgModifyText::CDlgModifyText(QWidget* parent) : Dialog(DialogResource(IDD_MODIFY_TEXT), parent) {}

bool CDlgModifyText::OnInitDialog()
{
    SetDlgItemText(IDC_EDIT_TEXT, m_strText);
    return true;
}

void CDlgModifyText::OnOK()
{
    m_strText = GetDlgItemText(IDC_EDIT_TEXT);
    EndDialog(IDOK);
}
