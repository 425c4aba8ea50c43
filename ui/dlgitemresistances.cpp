/*
 * Edits an item's resistances in one of two forms, chosen by edition in ModifyItemResistances. One
 * dialog handles two bytes that each pack a resistance number with a strength, and tidies them on
 * OK; the other handles one plain value per resistance. Both take their copy in setItem, which
 * must come before DoModal. The packed dialog binds its rows in the constructor, while the other
 * binds them in setItem, where the limits are worked out.
 */
#include "dlgitemresistances.h"
#include "dialogfunctions.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/ids.h"

#include <QComboBox>
#include <algorithm>

namespace {

constexpr int kRows = 1;
// The low four bits could hold up to 15, but the spin button stops at 12, shown as 120.
constexpr int kMaxStrength = 12; // tens of percent
constexpr int kMaxValue = 125;

struct PairControls {
    const RecordField& field;
    int comboId;
    int editId;
    int spinId;
};

const PairControls kPairs[] = {
    {ItemLayout::resistancePair1, IDC_RESISTANCE_COMBO_1, IDC_RESISTANCE_EDIT_1, IDC_RESISTANCE_SPIN_1},
    {ItemLayout::resistancePair2, IDC_RESISTANCE_COMBO_2, IDC_RESISTANCE_EDIT_2, IDC_RESISTANCE_SPIN_2},
};

int Resistance(int pair)
{
    // The number sits in the upper four bits: 0x35 is resistance 3 with strength 5, shown as 50.
    return pair >> 4;
}

int Strength(int pair)
{
    return pair & 0x0F;
}

} // namespace

CDlgItemResistances::CDlgItemResistances(QWidget* parent) : CDlgRecordPart(IDD_ITEM_RESISTANCES, parent)
{
    std::vector<Binding> rows;
    // The lambdas keep a reference to the pair, which works because kPairs is static and outlives
    // every dialog.
    for (const PairControls& pair : kPairs) {
        // The entry's position is the resistance number, "<none>" 0; a number
        // beyond the game's resistances shows no entry.
        const auto hasResistance = [&pair](const uint8_t* item) {
            return Resistance(ReadField(item, pair.field)) != 0;
        };
        // The combo is bound to the upper half of the byte and the spin button below to the lower
        // half, so the two controls share one field.
        rows.push_back(ComboIndex(pair.comboId, BoundValue::Bits(pair.field, 4, 4)).in(kRows));
        rows.push_back(
            Text(pair.editId,
                 [&pair](const uint8_t* item) { return QString::number(Strength(ReadField(item, pair.field)) * 10); })
                .in(kRows)
                .enabledWhile(hasResistance));
        // Up raises the strength by ten percent.
        rows.push_back(Spin(pair.spinId, BoundValue::Bits(pair.field, 0, 4), -1, 0, kMaxStrength)
                           .in(kRows)
                           .enabledWhile(hasResistance));
    }
    setRows(std::move(rows));
}

void CDlgItemResistances::setItem(uint8_t* item)
{
    setRecordCopy(item, FieldsExtent({kPairs[0].field, kPairs[1].field}));
}

void CDlgItemResistances::initControls()
{
    for (const PairControls& pair : kPairs) {
        auto* combo = item<QComboBox>(pair.comboId);
        combo->addItem(QStringLiteral("<none>"));
        for (int n = 1; n <= g_nResistanceCount; ++n)
            combo->addItem(GetTextHelper()->getResistanceName(n));
    }
}

bool CDlgItemResistances::acceptCopy()
{
    int bytes[2] = {ReadField(copy(), kPairs[0].field), ReadField(copy(), kPairs[1].field)};
    // Compares the numbers only, so the same resistance with two different strengths is refused as
    // well.
    if (Resistance(bytes[0]) == Resistance(bytes[1])) {
        MessageBox(this, QStringLiteral("Please, select different resistances..."), MB_ICONINFORMATION);
        return false;
    }
    // Bytes the user did not touch are kept exactly as stored, even if they are not in the tidy
    // form made below.
    if (!changed(kPairs[0].field) && !changed(kPairs[1].field))
        return true;
    // A side without a resistance or without strength holds none, and a single
    // resistance sits in the first byte.
    for (int& byte : bytes)
        if (Resistance(byte) == 0 || Strength(byte) == 0)
            byte = 0;
    // With 0x40 and 0x35 the first byte has no strength and becomes 0, so the swap stores 0x35 and
    // 0x00. If both are 0 it changes nothing.
    if (bytes[0] == 0)
        std::swap(bytes[0], bytes[1]);
    WriteField(copy(), kPairs[0].field, bytes[0]);
    WriteField(copy(), kPairs[1].field, bytes[1]);
    return true;
}

CDlgResistanceValues::CDlgResistanceValues(QWidget* parent) : CDlgRecordPart(IDD_RESISTANCE_VALUES, parent) {}

int CDlgResistanceValues::rowCount() const
{
    // Limits the global count to the rows in the template, since control ids are formed by adding
    // the row to the first id.
    return std::clamp(g_nResistanceCount, 0, int(kResistanceRows));
}

void CDlgResistanceValues::setItem(uint8_t* item)
{
    // The last value shown decides the length of the copy. Without rows there is no last value, so
    // the length is 0 instead of a lookup at -1.
    setRecordCopy(item, rowCount() > 0 ? FieldsExtent({ItemLayout::resistances.at(rowCount() - 1)}) : 0);
    // Wizardry 8 allows values from -125 to 125, the other editions 0 to 125.
    const int min = IsW8() ? -kMaxValue : 0;
    std::vector<Binding> rows;
    for (int row = 0; row < rowCount(); ++row) {
        const RecordField value = ItemLayout::resistances.at(row);
        // A row's label is greyed while its value is 0.
        rows.push_back(Shown(IDC_RESISTANCE_LABEL_1 + row).in(kRows).enabledWhile([value](const uint8_t* copy) {
            return ReadField(copy, value) != 0;
        }));
        // The number is bound as a text made from the copy; the spin button is the row that writes
        // it.
        rows.push_back(Text(IDC_RESISTANCE_EDIT_1 + row, [value](const uint8_t* copy) {
                           return QString::number(ReadField(copy, value));
                       }).in(kRows));
        // Up raises the value by one.
        rows.push_back(Spin(IDC_RESISTANCE_SPIN_1 + row, BoundValue::Copied(value), -1, min, kMaxValue).in(kRows));
    }
    setRows(std::move(rows));
}

void CDlgResistanceValues::initControls()
{
    // Rows count from 0 but resistance names from 1, hence row + 1.
    for (int row = 0; row < rowCount(); ++row)
        SetDlgItemText(IDC_RESISTANCE_LABEL_1 + row,
                       GetTextHelper()->getResistanceName(row + 1) + QStringLiteral(": "));
    // With every row in use there is nothing to hide, and the id passed to RaiseButtonsToRow would
    // lie beyond the last edit.
    if (rowCount() == kResistanceRows)
        return;
    for (int row = rowCount(); row < kResistanceRows; ++row)
        for (const int id : {IDC_RESISTANCE_LABEL_1, IDC_RESISTANCE_EDIT_1, IDC_RESISTANCE_SPIN_1})
            ShowDlgItem(this, id + row, false);
    RaiseButtonsToRow(this, IDC_RESISTANCE_EDIT_1 + rowCount());
}

bool ModifyItemResistances(QWidget* parent, uint8_t* item)
{
    // These editions get the dialog with a value for each resistance; the remaining one uses the
    // two packed bytes.
    if (IsBane() || IsW8()) {
        CDlgResistanceValues dialog(parent);
        dialog.setItem(item);
        return dialog.DoModal() == IDOK;
    }
    CDlgItemResistances dialog(parent);
    dialog.setItem(item);
    return dialog.DoModal() == IDOK;
}
