#include "dlgitemresistances.h"
#include "dialogfunctions.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QComboBox>
#include <algorithm>

namespace {

constexpr int kMaxStrength = 120; // percent, in steps of 10
constexpr int kMaxValue = 125;

struct PairControls {
    const RecordField& field;
    int comboId;
    int editId;
    int spinId;
};

const PairControls& Pair(int side)
{
    static const PairControls pairs[] = {
        {ItemLayout::resistancePair1, IDC_RESISTANCE_COMBO_1, IDC_RESISTANCE_EDIT_1, IDC_RESISTANCE_SPIN_1},
        {ItemLayout::resistancePair2, IDC_RESISTANCE_COMBO_2, IDC_RESISTANCE_EDIT_2, IDC_RESISTANCE_SPIN_2},
    };
    return pairs[side];
}

} // namespace

CDlgItemResistances::CDlgItemResistances(QWidget* parent) : Dialog(DialogResource(IDD_ITEM_RESISTANCES), parent)
{
    for (const int side : {0, 1}) {
        const PairControls& pair = Pair(side);
        onSelEndOk(pair.comboId, [this] { enableStrengths(); });
        onDeltaPos(pair.spinId,
                   [this, &pair](int delta) { SpinDeltaDlgItemInt(this, pair.editId, delta, 0, kMaxStrength, -10); });
    }
}

bool CDlgItemResistances::OnInitDialog()
{
    ApplyDialogFont(this);
    if (!m_pItem)
        return true;
    for (const int side : {0, 1}) {
        const PairControls& pair = Pair(side);
        auto* combo = item<QComboBox>(pair.comboId);
        combo->addItem(QStringLiteral("<none>"));
        for (int n = 1; n <= g_nResistanceCount; ++n)
            combo->addItem(GetTextHelper()->getResistanceName(n));
        const int stored = ReadField(m_pItem, pair.field);
        combo->setCurrentIndex(std::min(stored >> 4, combo->count() - 1));
        SetDlgItemInt(pair.editId, (stored & 0x0F) * 10);
    }
    enableStrengths();
    return true;
}

void CDlgItemResistances::enableStrengths()
{
    for (const int side : {0, 1})
        EnableDlgItem(this, Pair(side).editId, item<QComboBox>(Pair(side).comboId)->currentIndex() > 0);
}

void CDlgItemResistances::OnOK()
{
    if (!m_pItem) {
        EndDialog(IDOK);
        return;
    }
    int bytes[2] = {};
    for (const int side : {0, 1}) {
        const int resistance = item<QComboBox>(Pair(side).comboId)->currentIndex();
        const int strength = GetDlgItemSignedInt(this, Pair(side).editId) / 10;
        bytes[side] = resistance > 0 && strength != 0 ? resistance * 16 + strength : 0;
    }
    if (item<QComboBox>(Pair(0).comboId)->currentIndex() == item<QComboBox>(Pair(1).comboId)->currentIndex()) {
        MessageBox(this, QStringLiteral("Please, select different resistances..."), MB_ICONINFORMATION);
        return;
    }
    // A single resistance sits in the first byte.
    if (bytes[0] == 0)
        std::swap(bytes[0], bytes[1]);
    WriteField(m_pItem, ItemLayout::resistancePair1, bytes[0]);
    WriteField(m_pItem, ItemLayout::resistancePair2, bytes[1]);
    EndDialog(IDOK);
}

CDlgResistanceValues::CDlgResistanceValues(QWidget* parent) : Dialog(DialogResource(IDD_RESISTANCE_VALUES), parent)
{
    for (int row = 0; row < kResistanceRows; ++row)
        onDeltaPos(IDC_RESISTANCE_SPIN_1 + row, [this, row](int delta) {
            const int min = IsW8() ? -kMaxValue : 0;
            SpinDeltaDlgItemInt(this, IDC_RESISTANCE_EDIT_1 + row, delta, min, kMaxValue, -1);
            enableLabel(row);
        });
}

int CDlgResistanceValues::rows() const
{
    return std::clamp(g_nResistanceCount, 0, int(kResistanceRows));
}

bool CDlgResistanceValues::OnInitDialog()
{
    ApplyDialogFont(this);
    if (!m_pItem)
        return true;
    for (int row = 0; row < rows(); ++row) {
        SetDlgItemText(IDC_RESISTANCE_LABEL_1 + row,
                       GetTextHelper()->getResistanceName(row + 1) + QStringLiteral(": "));
        SetDlgItemInt(IDC_RESISTANCE_EDIT_1 + row, ReadField(m_pItem, ItemLayout::resistances.at(row)));
        enableLabel(row);
    }
    if (rows() == kResistanceRows)
        return true;
    for (int row = rows(); row < kResistanceRows; ++row)
        for (const int id : {IDC_RESISTANCE_LABEL_1, IDC_RESISTANCE_EDIT_1, IDC_RESISTANCE_SPIN_1})
            ShowDlgItem(this, id + row, false);
    RaiseButtonsToRow(this, IDC_RESISTANCE_EDIT_1 + rows());
    return true;
}

void CDlgResistanceValues::enableLabel(int row)
{
    EnableDlgItem(this, IDC_RESISTANCE_LABEL_1 + row, GetDlgItemSignedInt(this, IDC_RESISTANCE_EDIT_1 + row) != 0);
}

void CDlgResistanceValues::OnOK()
{
    for (int row = 0; m_pItem && row < rows(); ++row)
        WriteField(m_pItem, ItemLayout::resistances.at(row), GetDlgItemSignedInt(this, IDC_RESISTANCE_EDIT_1 + row));
    EndDialog(IDOK);
}

bool ModifyItemResistances(QWidget* parent, uint8_t* item)
{
    if (IsBane() || IsW8()) {
        CDlgResistanceValues dialog(parent);
        dialog.m_pItem = item;
        return dialog.DoModal() == IDOK;
    }
    CDlgItemResistances dialog(parent);
    dialog.m_pItem = item;
    return dialog.DoModal() == IDOK;
}
