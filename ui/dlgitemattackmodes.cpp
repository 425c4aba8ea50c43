#include "dlgitemattackmodes.h"
#include "dialogfunctions.h"
#include "extlistctrl.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

namespace {

constexpr int kModeCount = 9;
constexpr int kMissileType = 3; // on Wizardry VI/VII an empty mask of a missile weapon reads as mode 8
constexpr int kTextGroup = 1;

} // namespace

CDlgItemAttackModes::CDlgItemAttackModes(QWidget* parent)
    : Dialog(DialogResource(IDD_ITEM_ATTACK_MODES), parent), m_work(std::size_t(std::max(g_nItemSize, 0))),
      m_modes(*this,
              {CheckList(IDC_ATTACK_MODE_LIST, BoundValue::Field(ItemLayout::attackModes)).refreshes(kTextGroup),
               Text(IDC_ATTACK_MODE_TEXT, FormatItemAttackModes).in(kTextGroup)},
              {})
{
    m_modes.setRecord(m_work.data());
}

bool CDlgItemAttackModes::OnInitDialog()
{
    ApplyDialogFont(this);
    CExtListCtrl* list = CreateListCtrl(*this, IDC_ATTACK_MODE_LIST, true);
    for (int mode = 0; mode < kModeCount; ++mode)
        list->insertItem(mode, GetTextHelper()->getAttackModeName(mode));
    list->fitColumns(0, true);
    if (!m_pItem)
        return true;
    WriteField(m_work.data(), ItemLayout::type, ReadField(m_pItem, ItemLayout::type));
    int modes = ReadField(m_pItem, ItemLayout::attackModes);
    if (!IsW8() && ReadField(m_pItem, ItemLayout::type) == kMissileType && modes == 0)
        modes = 1 << (kModeCount - 1);
    WriteField(m_work.data(), ItemLayout::attackModes, modes);
    list->setEnabled(IsItemAttackType(ReadField(m_pItem, ItemLayout::type)));
    m_modes.load();
    return true;
}

void CDlgItemAttackModes::OnOK()
{
    // The ticked modes are bits 0 to 8; the item's other bits stay.
    if (m_pItem) {
        const int mask = (1 << kModeCount) - 1;
        const int modes = ReadField(m_pItem, ItemLayout::attackModes);
        WriteField(m_pItem, ItemLayout::attackModes,
                   (modes & ~mask) | (ReadField(m_work.data(), ItemLayout::attackModes) & mask));
    }
    EndDialog(IDOK);
}

bool ModifyItemAttackModes(QWidget* parent, uint8_t* item)
{
    CDlgItemAttackModes dialog(parent);
    dialog.m_pItem = item;
    return dialog.DoModal() == IDOK;
}
