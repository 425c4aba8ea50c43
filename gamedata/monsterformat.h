#pragma once

#include "recordlayouts.h"

#include <QImage>
#include <QString>
#include <QStringList>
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

// Dice ranges of the hit points, stamina and group size.
QString FormatMonsterHitPoints(const uint8_t* record);
QString FormatMonsterStamina(const uint8_t* record);
QString FormatMonsterGroupSize(const uint8_t* record);
// The experience in groups of three digits.
QString FormatMonsterExperience(const uint8_t* record);

// A spell of the ten slots and its share: 10 per slot that holds it.
struct MonsterSpellShare {
    int spell;
    int share;
};
// The distinct spells of the slots in the order they first appear.
std::vector<MonsterSpellShare> CountMonsterSpells(const uint8_t* record);
// "Name (30%)" per distinct spell, empty for a monster that casts none.
QStringList FormatMonsterSpellList(const uint8_t* record);
// That list joined by ", ".
QString FormatMonsterSpells(const uint8_t* record);
// The spell levels a caster reaches and their shares: "1-4 (1/4)", or beyond
// the top spell level "1-6 (1/9), 7 (3/9)"; empty for a monster that casts none.
QString FormatMonsterCastLevel(const uint8_t* record);

// Fields of a used attack slot; empty for a slot not in use.
QString FormatMonsterAttackDamage(const uint8_t* record, int slot);
QString FormatMonsterAttackThac0(const uint8_t* record, int slot);
QString FormatMonsterAttackEffects(const uint8_t* record, int slot);

// "40% Head +2   60% Body -1" of the body parts with a hit chance.
QString FormatMonsterBodyPartArmor(const uint8_t* record);
// The special attack code and its chance are both set.
bool HasMonsterSpecialAttack(const uint8_t* record);
// What the special attack does; empty for none.
QString FormatMonsterSpecialAttack(const uint8_t* record);
// "25%" for a monster with a special attack.
QString FormatMonsterSpecialChance(const uint8_t* record);
// "1d3" of the swings per attack.
QString FormatMonsterSwings(const uint8_t* record);
// Wizardry 8: "Loot name 30% 1d4, Item name 5%" of the loot entries in use.
QString FormatMonsterLoot(const uint8_t* record);
// The faction: -1 on Wizardry VI, which has none.
int GetMonsterAlliance(const uint8_t* record);

// The label of the first monster, by index, that stands for NPC n (behaviour
// bit 0 and NPC id n); empty when none does.
QString FindNpcMonsterName(int npc);
// The monster's picture in the monster icon strip (bitmap 255 in Wizardry VI, 256 in VII).
int GetMonsterIconIndex(const uint8_t* record);
// That strip of the loaded edition as 16 x 16 images.
std::vector<QImage> GetMonsterGlyphs();
// The item glyph shown for a profession, -1 for a number beyond the professions.
int GetProfessionIconIndex(int profession);
