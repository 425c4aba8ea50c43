/*
 * Asks for one signed number. setValue stores the start and both bounds before the run, the change
 * handler clamps what is typed, and OnOK stores the result.
 */
#include "dlgmodifynumber.h"
#include "dialogfunctions.h"

#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

CDlgModifyNumber::CDlgModifyNumber(QWidget* parent) : Dialog(DialogResource(IDD_MODIFY_NUMBER), parent)
{
    // Every change is clamped at once, the number first shown included.
    onEditChange(IDC_EDIT_NUMBER, [this] { OnChangeEditNumber(); });
}

// Both bounds start at 0, and the clamp uses whatever they hold when the number is first shown.
void CDlgModifyNumber::setValue(int value, int minimum, int maximum)
{
    m_nValue = value;
    m_nMin = minimum;
    m_nMax = maximum;
}

bool CDlgModifyNumber::OnInitDialog()
{
    ApplyDialogFont(this);
    SetDlgItemInt(IDC_EDIT_NUMBER, m_nValue);
    return true;
}

void CDlgModifyNumber::OnChangeEditNumber()
{
    ClampDlgItemInt(this, IDC_EDIT_NUMBER, m_nMin, m_nMax);
}

void CDlgModifyNumber::OnOK()
{
    m_nValue = GetDlgItemSignedInt(this, IDC_EDIT_NUMBER);
    EndDialog(IDOK);
}
