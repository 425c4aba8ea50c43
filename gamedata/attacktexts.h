#pragma once

#include "recordlayouts.h"

#include <QString>
#include <cstdint>

// The attack effects of items, monster attacks, Wizardry 8 missiles and
// save-file characters as text and icons, the names of attack actions and the
// labels of a character's conditions.

// Whose effect chances a record holds.
enum AttackEffectOwner : int {
    kEffectOwnerSecondWeapon = -2, // of a save-file character
    kEffectOwnerFirstWeapon = -1,
    kEffectOwnerItem = 0,    // also any value not listed
    kEffectOwnerAttack1 = 1, // monster attacks 1 to 3
    kEffectOwnerAttack3 = 3,
    kEffectOwnerMissile = 4, // Wizardry 8
};

// The owner's chance array (one byte per effect) and, through the out
// argument, its effect-strength byte.
RecordField GetAttackEffectOffsets(int owner, RecordField* strength);
// The effect's picture in the small character-state images.
int GetAttackEffectIcon(int effect);
// "Poison 25%", "Drain 10% (Str 3)" and the like; empty, with the icon left as
// it was, when the effect has no chance.
QString FormatAttackEffect(int effect, const uint8_t* record, int owner, int* icon);
// The name of a monster's attack action code.
QString GetAttackActionName(int code);

// A save-file character's condition 0-9: its picture in the large
// character-state images (-1 for another number) and its label.
int MapSaveSheetIndex(int condition);
QString GetSaveSheetLabel(int condition);
