#pragma once

#include "recordlayouts.h"

#include <QString>
#include <cstdint>

// Item fields as display text, and questions about item types. Every function
// reads the record of the loaded edition through the item layout; the short
// form (list columns) leaves out units and words.

// Type predicates.
bool IsItemAttackType(int type); // has attack modes
bool IsItemWeaponType(int type); // hands and primary/secondary apply
bool IsItemStackType(int type);  // found in quantities
bool IsItemArmorType(int type);
// The weapon group of a Wizardry VI/VII type (0 none, 1 to 6).
int GetItemTypeGroup(int type);

bool HasItemFlag(const uint8_t* item, ItemFlag flag);
bool HasItemSpell(const uint8_t* item);
bool HasItemCombinationW8(const uint8_t* item);
// The item's usage skill, -1 for none.
int GetItemSkill(const uint8_t* item);
// The picture index of the item (0 without a record).
int GetItemAppearance(const uint8_t* item);
void SetItemAppearance(uint8_t* item, int appearance);
// Regeneration per turn, negative for a drain.
int GetItemRegeneration(const uint8_t* item);
void SetItemRegeneration(uint8_t* item, int value);

QString GetSpecialUsageName(int code);
QString GetChargeTypeName(int type);

QString FormatItemTypeName(const uint8_t* item);
QString FormatItemSkill(const uint8_t* item);
QString FormatItemWeaponEffects(const uint8_t* item);
QString FormatItemRaceMask(const uint8_t* item);
QString FormatItemProfessionMask(const uint8_t* item);
QString FormatItemGenderMask(const uint8_t* item);
QString FormatItemSpell(const uint8_t* item, bool shortForm);
QString FormatItemPrice(const uint8_t* item, bool shortForm);
QString FormatItemWeight(const uint8_t* item, bool shortForm);
QString FormatItemDamage(const uint8_t* item);
QString FormatItemCursed(const uint8_t* item);
QString FormatItemResistances(const uint8_t* item);
QString FormatItemRegeneration(const uint8_t* item, int* value = nullptr);
QString FormatItemPrimarySecondary(const uint8_t* item);
QString FormatItemHands(const uint8_t* item);
// The item's attack modes, bits 0-8, as the game reads them: on Wizardry VI/VII
// a missile weapon (type 3) without modes shoots (mode 8).
int GetItemAttackModes(const uint8_t* item);
QString FormatItemAttackModes(const uint8_t* item);
QString FormatItemIdentifySkill(const uint8_t* item);
QString FormatItemIdentifySpell(const uint8_t* item);
// The charges and the label that says what they count.
QString FormatItemCharges(const uint8_t* item, QString* label);
QString FormatItemRequirementsW8(const uint8_t* item);
QString FormatItemBonusesW8(const uint8_t* item);
QString FormatItemCombinationW8(const uint8_t* item);

// The Wizardry 8 icon and 3-D model names: the record's own, else the default
// of its appearance.
QString GetItemIconNameW8(const uint8_t* item);
QString GetItemModelNameW8(const uint8_t* item);
