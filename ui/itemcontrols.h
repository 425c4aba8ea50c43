#pragma once

#include "platform/dialog.h"

#include <cstdint>

class CExtListCtrl;
class CPictureStatic;

// Item fields shown in an item dialog's controls. The dialog fills the combo
// boxes; these only select, check and enable.

// The check boxes of a race or profession list: row i = bit i of the mask,
// each row alone (the change is not spread over the selection).
void CheckItemRaceList(const uint8_t* item, Dialog* dialog, int id);
void CheckItemProfessionList(const uint8_t* item, Dialog* dialog, int id);
void CheckItemGenderBoxes(const uint8_t* item, Dialog* dialog, int maleId, int femaleId);
// Two-handed and primary/secondary, enabled only for weapons.
void SelectItemHandsCombos(const uint8_t* item, Dialog* dialog, int handsId, int primaryId);
void SelectItemRangeCombo(const uint8_t* item, Dialog* dialog, int id);
// Enabled only for armour.
void SelectItemArmorWeightCombo(const uint8_t* item, Dialog* dialog, int id);
void SelectItemInvokePowerCombo(const uint8_t* item, Dialog* dialog, int id);
// Readable items select their text; the combo is disabled for every other usage.
void SelectItemSpecialUsageCombo(const uint8_t* item, Dialog* dialog, int id);
// A skill or attribute index and its value: the value is clamped into the
// record first, then the combo selects index + 1 (entry 0 for no index) and
// the edit shows the value.
void ShowItemModifierControls(uint8_t* item, Dialog* dialog, int comboId, int editId, int indexOffset, int valueOffset,
                              bool isSigned);

// What both item editors make in their placeholders: the race and profession
// check lists, filled and fitted, and the frame of the item's picture.
CExtListCtrl* CreateItemRaceList(Dialog& dialog, int id);
CExtListCtrl* CreateItemProfessionList(Dialog& dialog, int id);
CPictureStatic* CreateItemPicture(Dialog& dialog, int id);
