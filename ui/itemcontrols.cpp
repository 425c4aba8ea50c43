/*
 * Shows the fields of an item record in the check boxes, lists and combo boxes of a dialog, and
 * creates the lists and the picture frame. The small helpers skip a control the dialog does not
 * have. Combos and lists must be filled before the record is shown, since their entries are
 * addressed by position or by attached data. Only the modifier controls write to the record.
 */
#include "itemcontrols.h"
#include "dialogfunctions.h"
#include "extlistctrl.h"
#include "fillers.h"
#include "picturestatic.h"

#include "gamedata/editionconstants.h"
#include "gamedata/itemformat.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

namespace {

constexpr int kReadable = 2;
constexpr int kNoIndex = 255;

void Check(Dialog* dialog, int id, bool checked)
{
    if (auto* box = dialog->item<QCheckBox>(id))
        box->setChecked(checked);
}

void Select(Dialog* dialog, int id, int index)
{
    if (auto* combo = dialog->item<QComboBox>(id))
        combo->setCurrentIndex(index);
}

void SelectByData(Dialog* dialog, int id, int data)
{
    Select(dialog, id, FindComboItemByData(dialog, id, data));
}

// Rows whose bit is clear are unchecked, so checks of an earlier item do not remain: mask 5 over 4
// rows checks rows 0 and 2 and clears 1 and 3.
void CheckMaskList(Dialog* dialog, int id, int mask, int rows)
{
    auto* list = dialog->item<CExtListCtrl>(id);
    for (int row = 0; list && row < rows; ++row)
        list->setItemCheck(row, mask & (1 << row));
}

} // namespace

void CheckItemRaceList(const uint8_t* item, Dialog* dialog, int id)
{
    CheckMaskList(dialog, id, ReadField(item, ItemLayout::raceMask), g_nRaceCount);
}

void CheckItemProfessionList(const uint8_t* item, Dialog* dialog, int id)
{
    CheckMaskList(dialog, id, ReadField(item, ItemLayout::professionMask), g_nProfessionCount);
}

void CheckItemGenderBoxes(const uint8_t* item, Dialog* dialog, int maleId, int femaleId)
{
    // Both boxes come from one field, bit 0 for male and bit 1 for female, so 3 checks both.
    Check(dialog, maleId, ReadField(item, ItemLayout::genderMask) & 1);
    Check(dialog, femaleId, ReadField(item, ItemLayout::genderMask) & 2);
}

void SelectItemHandsCombos(const uint8_t* item, Dialog* dialog, int handsId, int primaryId)
{
    Select(dialog, handsId, HasItemFlag(item, kItemFlagTwoHanded) ? 1 : 0);
    Select(dialog, primaryId, HasItemFlag(item, kItemFlagPrimarySecondary) ? 1 : 0);
    const bool weapon = IsItemWeaponType(ReadField(item, ItemLayout::type));
    EnableDlgItem(dialog, handsId, weapon);
    EnableDlgItem(dialog, primaryId, weapon);
}

void SelectItemRangeCombo(const uint8_t* item, Dialog* dialog, int id)
{
    Select(dialog, id, ReadField(item, ItemLayout::range));
}

void SelectItemArmorWeightCombo(const uint8_t* item, Dialog* dialog, int id)
{
    Select(dialog, id, ReadField(item, ItemLayout::armorWeight));
    EnableDlgItem(dialog, id, IsItemArmorType(ReadField(item, ItemLayout::type)));
}

void SelectItemInvokePowerCombo(const uint8_t* item, Dialog* dialog, int id)
{
    // The match is on the entry's data, so the order of the combo need not follow the stored
    // values.
    SelectByData(dialog, id, ReadField(item, ItemLayout::invokePower));
}

void SelectItemSpecialUsageCombo(const uint8_t* item, Dialog* dialog, int id)
{
    const bool readable = ReadField(item, ItemLayout::specialUsage) == kReadable;
    // The parameter is looked up among the entries only for a readable item; any other item shows
    // entry 0.
    if (readable)
        SelectByData(dialog, id, ReadField(item, ItemLayout::parameter));
    else
        Select(dialog, id, 0);
    EnableDlgItem(dialog, id, readable);
}

void ShowItemModifierControls(uint8_t* item, Dialog* dialog, int comboId, int editId, int indexOffset, int valueOffset,
                              bool isSigned)
{
    // The byte is taken as signed: 130 is -126, becomes -125 and is stored as 131. With isSigned
    // false, 200 is -56 and becomes 0. The result is stored even when there is no index, and
    // before FormatSignedByte reads it from the record.
    int value = std::clamp<int>(int8_t(item[valueOffset]), -125, 125);
    if (!isSigned && value < 0)
        value = 0;
    item[valueOffset] = uint8_t(value);
    const int index = item[indexOffset];
    Select(dialog, comboId, index == kNoIndex ? 0 : index + 1);
    dialog->SetDlgItemText(
        editId, index == kNoIndex
                    ? QString()
                    : FormatSignedByte(item, valueOffset, kNumberShowZero | (isSigned ? kNumberShowSign : 0)));
}

CExtListCtrl* CreateItemRaceList(Dialog& dialog, int id)
{
    CExtListCtrl* list = CreateListCtrl(dialog, id, true);
    // CheckItemRaceList finds rows by position, so their order has to follow the bits of the race
    // mask.
    FillRaceList(list);
    list->fitColumns(0, true);
    return list;
}

CExtListCtrl* CreateItemProfessionList(Dialog& dialog, int id)
{
    CExtListCtrl* list = CreateListCtrl(dialog, id, true);
    // The same holds here for CheckItemProfessionList and the profession mask.
    FillProfessionList(list);
    list->fitColumns(0, true);
    return list;
}

CPictureStatic* CreateItemPicture(Dialog& dialog, int id)
{
    auto* picture = new CPictureStatic;
    picture->createFromPlaceholder(dialog, id, true, true);
    picture->setBackColor(QColor(80, 96, 128));
    return picture;
}
