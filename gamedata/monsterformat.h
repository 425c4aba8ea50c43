#pragma once

#include "recordlayouts.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

// Texts and pictures of monster records of the loaded edition.

// One of a monster's three attack slots by its number 1-3; null for another number.
const MonsterAttackLayout* GetMonsterAttack(int slot);
// Whether the slot holds an attack: on Wizardry 8 its in-use byte is set,
// elsewhere its action, modes or weapon is not 0.
bool IsMonsterAttackSlotUsed(const uint8_t* record, int slot);
// The action of a used slot: for action 1 the second names of its modes
// joined by "/", else the action's name.
QString FormatMonsterAttackAction(const uint8_t* record, int slot);
// The weapon of a used slot whose action is not 5.
QString FormatMonsterAttackWeapon(const uint8_t* record, int slot);
// "<action> <weapon>", the action alone without a weapon; empty without an action.
QString FormatMonsterAttack(const uint8_t* record, int slot);
// What modes 3 (x2) and 6 (+2) do to the damage of a used slot: "x2 always",
// "+2 (1/4)" and the like, of the modes the slot has; empty with neither.
QString FormatMonsterAttackMultiplier(const uint8_t* record, int slot);

// The label of the first monster, by index, that stands for NPC n (behaviour
// bit 0 and NPC id n); empty when none does.
QString FindNpcMonsterName(int npc);
// The monster's picture in the monster icon strip (bitmap 255 in Wizardry VI, 256 in VII).
int GetMonsterIconIndex(const uint8_t* record);
// That strip of the loaded edition as 16 x 16 images.
std::vector<QImage> GetMonsterGlyphs();
// The item glyph shown for a profession, -1 for a number beyond the professions.
int GetProfessionIconIndex(int profession);
