/*
 * Shows the map event types in a list and keeps the picked one. OnInitDialog fills the list and
 * selects its first row; a double click on a row or OK ends in OnOK, which stores the type in
 * m_nType before it closes the dialog.
 */
#include "dlgselecteventtype.h"

#include "mapdata.h"
#include "maplegendlist.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"

CDlgSelectEventType::CDlgSelectEventType(QWidget* parent)
    : Dialog(DialogResource(IDD_SELECT_EVENT_TYPE), parent), m_listTypes(new CExtListCtrl(this))
{
    onDblClk(IDC_EVENT_TYPE_LIST, [this](int row) {
        if (row >= 0)
            OnOK();
    });
}

bool CDlgSelectEventType::OnInitDialog()
{
    Dialog::OnInitDialog();
    ApplyDialogFont(this);
    m_listTypes->createFromPlaceholder(*this, IDC_EVENT_TYPE_LIST);
    SetupListCtrl(m_listTypes, false, nullptr);
    m_listTypes->setImageList(&GetWizData()->getMapEventIcons());
    FillMapLegendRows(m_listTypes, kEventTeleporter);
    m_listTypes->fitColumns(0, false);
    if (m_listTypes->getItemCount()) {
        m_listTypes->setItemSelected(0, true);
        m_listTypes->setFocusedItem(0);
    }
    m_listTypes->setFocus();
    return true;
}

void CDlgSelectEventType::OnOK()
{
    const int row = m_listTypes->getFirstSelectedItem();
    // Without a selection the dialog stays open and m_nType keeps its value.
    if (row < 0) {
        MessageBox(this, QStringLiteral("Please, select a type!"), MB_ICONINFORMATION);
        return;
    }
    // The type comes from the row's item data, so the row's place in the list does not matter.
    m_nType = m_listTypes->getItemData(row);
    EndDialog(IDOK);
}
