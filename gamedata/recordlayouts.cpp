/*
 * Holds, for the three editions, where the fields of item, monster, incident, loot and character
 * save records lie, and reads and writes single fields by that description. Each table row pairs a
 * shared static layout field with its Bane, Wizardry VII and Wizardry 8 form. The Initialize
 * functions pick the column of the loaded edition and copy it into those statics, and ReadField,
 * WriteField and ReadText then work from the field they are handed. So the edition flags, and for
 * items the record size, must be set before the Initialize functions run, and these must run
 * before any layout field is used. The extent functions read the tables directly and need no
 * initialized layout.
 */
#include "recordlayouts.h"
#include "codepage.h"
#include "edition.h"
#include "editionconstants.h"
#include "gametext.h"
#include "globals.h"
#include "littleendian.h"
#include "wizardrydata.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace {

using enum FieldType;

using enum TextEncoding;

// The offset of a field an edition lacks.
constexpr int kNone = RecordField::kAbsent;

// One field's place and width in the three record forms.
struct FieldRow {
    // Points at a static layout member, so filling it changes the one layout that all users of the
    // field share, not a single record.
    RecordField* field;
    // A form whose offset is kNone, or that is written as {}, marks a field the edition lacks;
    // ReadField then gives 0, ReadText an empty string, and WriteField does nothing.
    RecordField bane, w7, w8;

    // The same width in every edition.
    constexpr FieldRow(RecordField* f, FieldType type, int baneOffset, int w7Offset, int w8Offset = kNone)
        : field(f), bane{baneOffset, type}, w7{w7Offset, type}, w8{w8Offset, type}
    {
    }
    // A width that differs by edition.
    constexpr FieldRow(RecordField* f, RecordField inBane, RecordField inW7, RecordField inW8)
        : field(f), bane(inBane), w7(inW7), w8(inW8)
    {
    }
};

// A plain number of a layout (a count, a size, a file offset) in Bane and Wizardry VII.
struct NumberRow {
    // Also a static layout member. There is no Wizardry 8 column: InitializeSaveFileLayout gives
    // every edition but Bane the w7 number.
    int* value;
    int bane;
    int w7;
};

// A text that runs to the end of its record, as long as the loaded records are.
constexpr int kToRecordEnd = 0;

// A monster name of Bane and Wizardry VII. The four names follow each other without a gap at 0,
// 16, 32 and 48, and the experience starts right behind them at 64.
constexpr RecordField MonsterName(int offset)
{
    return TextField(offset, 16, GameText);
}

// The length counts bytes, not characters: 48 bytes hold 24 UTF-16 units, and the four names lie
// 48 bytes apart at 0, 48, 96 and 144.
constexpr RecordField W8MonsterName(int offset)
{
    return TextField(offset, 48, Utf16);
}

// A row with one type and only two offsets leaves the Wizardry 8 form absent, as for the
// parameter. Rows with braces differ in width as well as place: the race mask takes two bytes in
// Bane and Wizardry VII but four in Wizardry 8, from 120 up to the gender mask at 124. The order
// of rows doesn't matter for reading, since each row carries its own offsets.
const FieldRow kItemRows[] = {
    {&ItemLayout::name, TextField(0, 16, GameText), TextField(0, 21, GameText), TextField(0, 60, Utf16)},
    {&ItemLayout::price, I32, 16, 22, 134},
    {&ItemLayout::chargesModifier, I16, 20, 26, 103},
    {&ItemLayout::chargesRolls, U8, 22, 28, 105},
    {&ItemLayout::chargesDice, U8, 23, 29, 106},
    {&ItemLayout::damageModifier, I16, 24, 30, 74},
    {&ItemLayout::damageRolls, U8, 26, 32, 76},
    {&ItemLayout::damageDice, U8, 27, 33, 77},
    {&ItemLayout::spell, U8, 28, 34, 99},
    {&ItemLayout::spellLevel, U8, 29, 35, 100},
    {&ItemLayout::weight, I16, 30, 36, 138},
    {&ItemLayout::resistances, I8, 33, kNone, 111},
    {&ItemLayout::parameter, U16, kNone, 38},
    {&ItemLayout::resistancePair1, U8, kNone, 40},
    {&ItemLayout::resistancePair2, U8, kNone, 41},
    {&ItemLayout::attackEffects, U8, 46, 42, 80},
    {&ItemLayout::professionMask, U16, 54, 50, 118},
    {&ItemLayout::raceMask, {56, U16}, {52, U16}, {120, I32}},
    {&ItemLayout::genderMask, U8, 58, 54, 124},
    {&ItemLayout::flags, U8, 59, 55, 65},
    {&ItemLayout::type, U8, 60, 56, 62},
    {&ItemLayout::appearance, {61, U8}, {57, U8}, {63, U16}},
    {&ItemLayout::inventoryAction, U8, kNone, 58},
    {&ItemLayout::identifyComplexity, U8, kNone, 59, 133},
    {&ItemLayout::regeneration, U8, 66, 60},
    {&ItemLayout::cursed, U8, 63, 61, 140},
    {&ItemLayout::invokePower, U8, 68, 62, 101},
    {&ItemLayout::specialUsage, U8, 69, 63},
    {&ItemLayout::range, U8, 64, 68, 71},
    {&ItemLayout::armorClass, I8, 70, 64, 98},
    {&ItemLayout::effectStrength, U8, 65, 69, 96},
    {&ItemLayout::toHit, I8, 71, 65, 73},
    {&ItemLayout::initiative, I8, kNone, 66, 72},
    {&ItemLayout::slays, U8, kNone, 67, 97},
    {&ItemLayout::drain, U8, 67, kNone},
    {&ItemLayout::attackModes, U16, 72, 70, 78},
    {&ItemLayout::w7SourceId, I16, kNone, kNone, 60},
    {&ItemLayout::spellUsageType, U8, kNone, kNone, 66},
    {&ItemLayout::usageSkill, I8, kNone, kNone, 70},
    {&ItemLayout::chargeType, U8, kNone, kNone, 102},
    {&ItemLayout::maxPerSlot, U8, kNone, kNone, 107},
    {&ItemLayout::regenHp, I8, kNone, kNone, 108},
    {&ItemLayout::regenStamina, I8, kNone, kNone, 109},
    {&ItemLayout::regenMp, I8, kNone, kNone, 110},
    {&ItemLayout::armorWeight, U8, kNone, kNone, 117},
    {&ItemLayout::reqAttribute1, U8, kNone, kNone, 125},
    {&ItemLayout::reqAttribute1Value, U8, kNone, kNone, 126},
    {&ItemLayout::reqAttribute2, U8, kNone, kNone, 127},
    {&ItemLayout::reqAttribute2Value, U8, kNone, kNone, 128},
    {&ItemLayout::reqSkill1, U8, kNone, kNone, 129},
    {&ItemLayout::reqSkill1Value, U8, kNone, kNone, 130},
    {&ItemLayout::reqSkill2, U8, kNone, kNone, 131},
    {&ItemLayout::reqSkill2Value, U8, kNone, kNone, 132},
    {&ItemLayout::modelName, {}, {}, TextField(141, 32, Ansi)},
    {&ItemLayout::bonusSwings, I32, kNone, kNone, 173},
    {&ItemLayout::bonusSkill, U8, kNone, kNone, 177},
    {&ItemLayout::bonusSkillValue, I8, kNone, kNone, 178},
    {&ItemLayout::bonusAttribute, U8, kNone, kNone, 179},
    {&ItemLayout::bonusAttributeValue, I8, kNone, kNone, 180},
    {&ItemLayout::combineItem1, I32, kNone, kNone, 185},
    {&ItemLayout::combineItem2, I32, kNone, kNone, 189},
    {&ItemLayout::armorMatter, I32, kNone, kNone, 193},
    {&ItemLayout::weaponMatter, I32, kNone, kNone, 197},
    {&ItemLayout::combineSkill, U8, kNone, kNone, 201},
    {&ItemLayout::combineSkillValue, U8, kNone, kNone, 202},
    {&ItemLayout::missile, I8, kNone, kNone, 204},
    {&ItemLayout::iconName, {}, {}, TextField(205, 24, Ansi)},
    {&ItemLayout::usageSound, {}, {}, TextField(229, kToRecordEnd, Ansi)},
};

// A short name for the static attack array, so that the rows below can take the address of a field
// of one attack.
constexpr auto& kAttacks = MonsterLayout::attacks;

// The attacks repeat at a fixed distance: 16 bytes in Bane (damage at 68, 84, 100), 18 in Wizardry
// VII (68, 86, 104) and 34 in Wizardry 8 (254, 288, 322). Wizardry VII needs two more than Bane
// because its modes take two bytes and a slays byte follows. The level and the hit point rolls
// name the same byte in all three forms, so writing one changes the other.
const FieldRow kMonsterRows[] = {
    {&MonsterLayout::name1, MonsterName(0), MonsterName(0), W8MonsterName(0)},
    {&MonsterLayout::name2, MonsterName(16), MonsterName(16), W8MonsterName(48)},
    {&MonsterLayout::name3, MonsterName(32), MonsterName(32), W8MonsterName(96)},
    {&MonsterLayout::name4, MonsterName(48), MonsterName(48), W8MonsterName(144)},
    {&MonsterLayout::experience, I32, 64, 64, 385},
    {&kAttacks[0].damageModifier, I16, 68, 68, 254},
    {&kAttacks[0].damageRolls, U8, 70, 70, 256},
    {&kAttacks[0].damageDice, U8, 71, 71, 257},
    {&kAttacks[0].effects, U8, 72, 72, 236},
    {&kAttacks[0].effectStrength, U8, 80, 80, 258},
    {&kAttacks[0].range, U8, 81, 81, 234},
    {&kAttacks[0].thac0, U8, 82, 82, 235},
    {&kAttacks[0].modes, {83, U8}, {83, U16}, {252, U16}},
    {&kAttacks[1].damageModifier, I16, 84, 86, 288},
    {&kAttacks[0].slays, U8, kNone, 85},
    {&kAttacks[1].damageRolls, U8, 86, 88, 290},
    {&kAttacks[1].damageDice, U8, 87, 89, 291},
    {&kAttacks[1].effects, U8, 88, 90, 270},
    {&kAttacks[1].effectStrength, U8, 96, 98, 292},
    {&kAttacks[1].range, U8, 97, 99, 268},
    {&kAttacks[1].thac0, U8, 98, 100, 269},
    {&kAttacks[1].modes, {99, U8}, {101, U16}, {286, U16}},
    {&kAttacks[2].damageModifier, I16, 100, 104, 322},
    {&kAttacks[2].damageRolls, U8, 102, 106, 324},
    {&kAttacks[2].damageDice, U8, 103, 107, 325},
    {&kAttacks[1].slays, U8, kNone, 103},
    {&kAttacks[2].effects, U8, 104, 108, 304},
    {&kAttacks[2].effectStrength, U8, 112, 116, 326},
    {&kAttacks[2].range, U8, 113, 117, 302},
    {&kAttacks[2].thac0, U8, 114, 118, 303},
    {&kAttacks[2].modes, {115, U8}, {119, U16}, {320, U16}},
    {&MonsterLayout::groupSizeModifier, I16, 116, 122, 193},
    {&MonsterLayout::groupSizeRolls, U8, 118, 124, 195},
    {&MonsterLayout::groupSizeDice, U8, 119, 125, 196},
    {&MonsterLayout::hitPointModifier, I16, 120, 126, 214},
    {&kAttacks[2].slays, U8, kNone, 121},
    {&MonsterLayout::hitPointRolls, U8, 122, 128, 216},
    {&MonsterLayout::level, U8, 122, 128, 216},
    {&MonsterLayout::hitPointDice, U8, 123, 129, 217},
    {&MonsterLayout::staminaModifier, I16, 124, 130, 218},
    {&MonsterLayout::staminaRolls, U8, 126, 132, 220},
    {&MonsterLayout::staminaDice, U8, 127, 133, 221},
    {&kAttacks[0].action, U8, 128, 134, 233},
    {&kAttacks[1].action, U8, 129, 135, 267},
    {&kAttacks[2].action, U8, 130, 136, 301},
    {&kAttacks[0].weapon, U8, 131, 137, 232},
    {&kAttacks[1].weapon, U8, 132, 138, 266},
    {&kAttacks[2].weapon, U8, 133, 139, 300},
    {&MonsterLayout::attribute0, U8, 134, 140, 209},
    {&MonsterLayout::attribute1, U8, 135, 141, 210},
    {&MonsterLayout::attribute4, U8, 136, 142, 211},
    {&MonsterLayout::attribute5, U8, 137, 143, 212},
    {&MonsterLayout::spells, U8, 138, 144, 333},
    {&MonsterLayout::resistances, U8, 149, 155, 374},
    {&MonsterLayout::loot, U8, 162, 169},
    {&MonsterLayout::companion1, {164, U8}, {170, U8}, {197, I16}},
    {&MonsterLayout::companion2, {165, U8}, {171, U8}, {200, I16}},
    {&MonsterLayout::companion1Chance, U8, 166, 172, 199},
    {&MonsterLayout::companion2Chance, U8, 167, 173, 202},
    {&MonsterLayout::spellChance, U8, 168, 174, 224},
    {&MonsterLayout::specialChance, U8, 170, 176, 225},
    {&MonsterLayout::fleeChance, U8, 172, 178, 226},
    {&MonsterLayout::bodyPartHitChances, U8, 175, 181, 351},
    {&MonsterLayout::targetChances[0], U8, 185, 191, 343},
    {&MonsterLayout::targetChances[1], U8, 186, 192, 344},
    {&MonsterLayout::targetChances[2], U8, 187, 193, 345},
    {&MonsterLayout::targetChances[3], U8, 188, 194, 346},
    {&MonsterLayout::targetChances[4], U8, 189, 195, 347},
    {&MonsterLayout::evasionAc, I8, 190, 196, 349},
    {&MonsterLayout::bodyPartArmor, I8, 191, 197, 358},
    {&MonsterLayout::type, U8, 208, 214, 203},
    {&MonsterLayout::picture, U8, 209, 215},
    {&MonsterLayout::sound, U8, 210, 216},
    {&MonsterLayout::speed, U8, 211, 217, 228},
    {&MonsterLayout::swings, U8, 212, 218, 230},
    {&MonsterLayout::attacksPerRound, U8, 213, 219, 229},
    {&MonsterLayout::sex, U8, 214, 220, 204},
    {&MonsterLayout::specialAttack, U8, 216, 222, 227},
    {&MonsterLayout::effect5Code, U8, 217, 223},
    {&MonsterLayout::npcId, U8, 218, 224, 205},
    {&MonsterLayout::behaviour, U8, 220, 226, 208},
    {&MonsterLayout::wanderNpc, U8, kNone, 228},
    {&MonsterLayout::alliance, {kNone, I8}, {229, I8}, {607, I32}},
    {&MonsterLayout::damageResistance, U8, kNone, kNone, 207},
    {&MonsterLayout::attribute2, U8, kNone, kNone, 213},
    {&kAttacks[0].inUse, U8, kNone, kNone, 231},
    {&kAttacks[0].weaponMatter, I8, kNone, kNone, 259},
    {&kAttacks[0].missile, I8, kNone, kNone, 260},
    {&kAttacks[1].inUse, U8, kNone, kNone, 265},
    {&kAttacks[1].weaponMatter, I8, kNone, kNone, 293},
    {&kAttacks[1].missile, I8, kNone, kNone, 294},
    {&kAttacks[2].inUse, U8, kNone, kNone, 299},
    {&kAttacks[2].weaponMatter, I8, kNone, kNone, 327},
    {&kAttacks[2].missile, I8, kNone, kNone, 328},
    {&MonsterLayout::constitution, U8, kNone, kNone, 350},
    {&MonsterLayout::hitPointRegeneration, I8, kNone, kNone, 380},
    {&MonsterLayout::monsterId, U16, kNone, kNone, 391},
    {&MonsterLayout::modelScript, {}, {}, TextField(393, 48, Ansi)},
    {&MonsterLayout::prefersRanged, U8, kNone, kNone, 441},
    {&MonsterLayout::secondText, {}, {}, TextField(451, 48, Ansi)},
    {&MonsterLayout::lootEntries, {}, {}, EntryArray(499, 8, 10)},
    {&MonsterLayout::goldModifier, I16, kNone, kNone, 579},
    {&MonsterLayout::goldRolls, U8, kNone, kNone, 581},
    {&MonsterLayout::goldDice, U8, kNone, kNone, 582},
    {&MonsterLayout::camouflage, U8, kNone, kNone, 584},
    {&MonsterLayout::levels, U8, kNone, kNone, 591},
    {&MonsterLayout::material, I32, kNone, kNone, 611},
    {&MonsterLayout::castingPower, I32, kNone, kNone, 623},
};

// No row has a Wizardry 8 form. The reactions fill 8 times 6, or 48 bytes, from 16 up to the
// script slots at 64. From the start order on, the Wizardry VII offsets lie further back than
// Bane's, by four bytes at first and by six from the loot on.
const FieldRow kIncidentRows[] = {
    {&IncidentLayout::name, TextField(0, 16, GameText), TextField(0, 16, GameText), {}},
    {&IncidentLayout::reactions, EntryArray(16, 8, 6), EntryArray(16, 8, 6), {}},
    {&IncidentLayout::scriptSlots, I16, 64, 64},
    {&IncidentLayout::questionsText, U16, 104, 104},
    {&IncidentLayout::introText, U16, 106, 106},
    {&IncidentLayout::greetingText, U16, 108, 108},
    {&IncidentLayout::farewellText, U16, 110, 110},
    {&IncidentLayout::rumourText, U16, 112, 112},
    {&IncidentLayout::sellPercent, U16, 114, 114},
    {&IncidentLayout::buyPercent, U16, 116, 116},
    {&IncidentLayout::startOrder[0], U8, 126, 130},
    {&IncidentLayout::startOrder[1], U8, 127, 131},
    {&IncidentLayout::startOrder[2], U8, 128, 132},
    {&IncidentLayout::startOrder[3], U8, 129, 133},
    {&IncidentLayout::startOrder[4], U8, 130, 134},
    {&IncidentLayout::startOrder[5], U8, 131, 135},
    {&IncidentLayout::startOrder[6], U8, 132, 136},
    {&IncidentLayout::startOrder[7], U8, 133, 137},
    {&IncidentLayout::monster, U8, 134, 138},
    {&IncidentLayout::picture, U8, 135, 139},
    {&IncidentLayout::creatureLevel, U8, 137, 141},
    {&IncidentLayout::wanderNpc, I8, kNone, 142},
    {&IncidentLayout::alliance, I8, kNone, 143},
    {&IncidentLayout::loot, U8, 139, 145},
    {&IncidentLayout::tradeFlags, U8, 141, 147},
};

// The trap mask is two bytes in Bane and four in Wizardry VII, so the trap level follows it
// directly in both, at 38 and at 52.
const FieldRow kLootRows[] = {
    {&LootLayout::trapMask, {36, U16}, {48, I32}, {}},
    {&LootLayout::trapLevel, U8, 38, 52},
    {&LootLayout::explosion, U8, 39, 53},
};

// Offsets common to both editions are the same in both columns.
const FieldRow kSaveFileRows[] = {
    {&SaveFileLayout::age, I32, 8, 8},
    {&SaveFileLayout::experience, I32, 12, 12},
    {&SaveFileLayout::kills, I32, 16, 16},
    {&SaveFileLayout::gold, I32, 20, 20},
    {&SaveFileLayout::hitPoints, U16, 24, 24},
    {&SaveFileLayout::hitPointsMax, U16, 26, 26},
    {&SaveFileLayout::stamina, U16, 28, 28},
    {&SaveFileLayout::staminaMax, U16, 30, 30},
    {&SaveFileLayout::load, U16, 32, 32},
    {&SaveFileLayout::capacity, U16, 34, 34},
    {&SaveFileLayout::level, I16, 36, 36},
    {&SaveFileLayout::lives, I16, 38, 38},
    {&SaveFileLayout::spellPoints, U16, 40, 40},
    {&SaveFileLayout::spellPointsMax, U16, 42, 42},
    {&SaveFileLayout::inventory, U8, 64, 64},
    {&SaveFileLayout::primaryDamageModifier, I16, 240, 304},
    {&SaveFileLayout::primaryDamageRolls, U8, 242, 306},
    {&SaveFileLayout::primaryDamageDice, U8, 243, 307},
    {&SaveFileLayout::primaryEffects, U8, 244, 308},
    {&SaveFileLayout::primaryEffectStrength, U8, 252, 316},
    {&SaveFileLayout::primaryMissChance, I8, 254, 318},
    {&SaveFileLayout::primaryAttackModes, U8, 255, 319},
    {&SaveFileLayout::primaryInitiative, I8, kNone, 320},
    {&SaveFileLayout::secondaryDamageModifier, I16, 256, 322},
    {&SaveFileLayout::secondaryDamageRolls, U8, 258, 324},
    {&SaveFileLayout::secondaryDamageDice, U8, 259, 325},
    {&SaveFileLayout::secondaryEffects, U8, 260, 326},
    {&SaveFileLayout::secondaryEffectStrength, U8, 268, 334},
    {&SaveFileLayout::secondaryMissChance, I8, 270, 336},
    {&SaveFileLayout::secondaryAttackModes, U8, 271, 337},
    {&SaveFileLayout::secondaryInitiative, I8, kNone, 338},
    {&SaveFileLayout::equipped, I8, 272, 340},
    {&SaveFileLayout::spellPointRegeneration, U8, 284, 352},
    {&SaveFileLayout::conditions, U8, 290, 358},
    {&SaveFileLayout::attributes, U8, 300, 368},
    {&SaveFileLayout::skills, U8, 308, 376},
    {&SaveFileLayout::resistances, U8, 339, 411},
    {&SaveFileLayout::finalResistances, U8, kNone, 425},
    {&SaveFileLayout::baseArmorClass, I8, 352, 438},
    {&SaveFileLayout::shieldArmorClass, I8, 353, 439},
    {&SaveFileLayout::miscArmorClass, I8, 354, 440},
    {&SaveFileLayout::bodyPartArmorClass, I8, 355, 441},
    {&SaveFileLayout::npcAttitudes, U8, 360, 446},
    {&SaveFileLayout::learnedSpells, U8, 392, 542},
    {&SaveFileLayout::portrait, U8, 412, 566},
    {&SaveFileLayout::race, U8, 413, 567},
    {&SaveFileLayout::gender, U8, 414, 568},
    {&SaveFileLayout::profession, U8, 415, 569},
    {&SaveFileLayout::rank, U8, 416, 570},
    {&SaveFileLayout::state, U8, 417, 571},
    {&SaveFileLayout::hitPointRegeneration, I8, 418, 572},
    {&SaveFileLayout::hitPointDrain, I8, 419, 573},
    {&SaveFileLayout::condition5Strength, U8, 420, 574},
    {&SaveFileLayout::swings, U8, 425, 579},
    {&SaveFileLayout::attacksPerRound, U8, 426, 580},
    {&SaveFileLayout::baseInitiative, I8, 427, 581},
    {&SaveFileLayout::itemsListedFirst, U8, 428, kNone},
    {&SaveFileLayout::itemsListedSecond, U8, 429, kNone},
    {&SaveFileLayout::baseMissChance, I8, 430, 582},
    {&SaveFileLayout::maxPreviousLevel, U8, 431, 583},
};

// The plain numbers of the save-file layout: counts, sizes and file offsets.
const NumberRow kSaveFileNumbers[] = {
    {&SaveFileLayout::inventoryCount, 22, 20},     {&SaveFileLayout::inventorySize, 8, 12},
    {&SaveFileLayout::npcStateBits, 160, 512},     {&SaveFileLayout::minutesToEffects, 8, 8},
    {&SaveFileLayout::partyToMinutes, 14, 24},     {&SaveFileLayout::levelSkip, 0, 256},
    {&SaveFileLayout::worldSkip, 86, 124},         {&SaveFileLayout::worldItemSize, 0, 8},
    {&SaveFileLayout::skippedRecordSize, 0, 6},    {&SaveFileLayout::worldItemCountOffset, 0, 718},
    {&SaveFileLayout::skippedCountOffset, 0, 716}, {&SaveFileLayout::worldStart, 328, 720},
};

// Global skills a game lacks; the others take the game's bit numbers in order.
constexpr int kSkillsBaneLacks[] = {11, 18, 19, 20, 21, 22, 23, 31, 33, 39};
// Used for Wizardry VII and Wizardry 8 alike, since only Bane has a list of its own.
constexpr int kSkillsOthersLack[] = {24, 25, 26, 27, 28, 39};

// The record forms follow the edition flags in the order every branch tests them.
ConstantSet LoadedSet()
{
    // Bane is tested first and so wins over the other test; Wizardry VII is what remains when
    // neither holds.
    if (IsBane())
        return ConstantSet::Bane;
    return IsW8() ? ConstantSet::W8 : ConstantSet::W7;
}

// Returns a copy, so that Apply can fill in a text's length without touching the constant table.
RecordField Pick(const FieldRow& row, ConstantSet set)
{
    switch (set) {
    case ConstantSet::Bane:
        return row.bane;
    case ConstantSet::W7:
        return row.w7;
    case ConstantSet::W8:
        return row.w8;
    }
    // Reached only with a value outside the cases above.
    return {};
}

// A text that runs to the end of the record takes its length from recordSize.
template <std::size_t N> void Apply(const FieldRow (&rows)[N], ConstantSet set, int recordSize = 0)
{
    // Every row is assigned, absent forms included, so nothing of a previously loaded edition
    // stays behind when the layouts are set up again.
    for (const FieldRow& row : rows) {
        RecordField field = Pick(row, set);
        // With a record size of 261, a text at offset 229 gets the length 32. A size at or below
        // the offset gives 0, never a negative length, and ReadText returns an empty string for
        // it.
        if (field.present() && field.type == Text && field.length == kToRecordEnd)
            field.length = std::max(recordSize - field.offset, 0);
        *row.field = field;
    }
}

// The bytes a field takes: its width, a text's length (at least a
// character) or all entries of an entry array.
int FieldBytes(const RecordField& field)
{
    // A text that runs to the record's end still has length 0 in the table, so it counts as one
    // byte here and a record must reach at least its first character.
    if (field.type == Text)
        return std::max(field.length, 1);
    // Counts the whole array, so 8 entries of 10 bytes take 80.
    if (field.type == Entries)
        return field.count * field.stride;
    // A number counts for its own width only, even where a layout field marks the first of several
    // values.
    return FieldWidth(field.type);
}

// The bytes a record of the form needs for every field of the rows.
template <std::size_t N> int Extent(const FieldRow (&rows)[N], ConstantSet set)
{
    // The furthest end of any field, not the sum of widths: fields may overlap or leave gaps, and
    // the rows are not sorted by offset, so all of them have to be looked at.
    int extent = 0;
    for (const FieldRow& row : rows) {
        const RecordField field = Pick(row, set);
        // Absent fields are skipped, as their offset is a marker and not a place in the record.
        if (field.present())
            extent = std::max(extent, field.offset + FieldBytes(field));
    }
    return extent;
}

// Record kinds Wizardry 8 lacks take the Wizardry VII column, which nothing reads.
template <std::size_t N> void ApplyWithoutW8(const FieldRow (&rows)[N])
{
    // Passes no record size, so a text that runs to the record's end would get length 0 here; the
    // tables used with it must give their texts a fixed length.
    const ConstantSet set = LoadedSet();
    Apply(rows, set == ConstantSet::W8 ? ConstantSet::W7 : set);
}

} // namespace

// Gives 230 with the present rows: the usage sound starts at 229 and counts one byte. It always
// takes the Wizardry 8 column, whichever edition is loaded.
int W8ItemRecordExtent()
{
    return Extent(kItemRows, ConstantSet::W8);
}

// Gives 627 with the present rows: the casting power starts at 623 and takes four bytes. Like the
// item extent, it does not depend on the loaded edition.
int W8MonsterRecordExtent()
{
    return Extent(kMonsterRows, ConstantSet::W8);
}

// Gives 432 bytes for Bane and 584 for the other editions, one past the maximum previous level at
// 431 and 583. It depends on the edition flags but not on InitializeSaveFileLayout.
int SaveRecordExtent()
{
    return Extent(kSaveFileRows, LoadedSet() == ConstantSet::Bane ? ConstantSet::Bane : ConstantSet::W7);
}

// Sets both the record fields and the plain numbers, from the same column, so the two always
// describe the same edition.
void InitializeSaveFileLayout()
{
    ApplyWithoutW8(kSaveFileRows);
    // Wizardry 8 falls to the Wizardry VII numbers, matching what ApplyWithoutW8 does for the
    // fields.
    const bool bane = LoadedSet() == ConstantSet::Bane;
    for (const NumberRow& row : kSaveFileNumbers)
        *row.value = bane ? row.bane : row.w7;
}

// Numbers the skills the game has without gaps, stepping over those it lacks. In Bane skills 0 to
// 10 get bits 0 to 10, 11 is absent, 12 to 17 get bits 11 to 16, 18 to 23 are absent, and 24 gets
// bit 17. In the other games 0 to 23 keep their own number, 24 to 28 are absent, and 29 gets bit
// 24.
void InitializeGlobalSkillsLayout()
{
    // The two lists differ in length, so a span lets the loop below search either one.
    const std::span<const int> lacking =
        IsBane() ? std::span<const int>(kSkillsBaneLacks) : std::span<const int>(kSkillsOthersLack);
    uint8_t bit = 0;
    for (int skill = 0; skill < GlobalSkillsLayout::kCount; ++skill) {
        const bool absent = std::find(lacking.begin(), lacking.end(), skill) != lacking.end();
        // The counter moves on only for a skill that is present, because the conditional evaluates
        // just one side; that keeps the bits gapless.
        GlobalSkillsLayout::bits[skill] = absent ? GlobalSkillsLayout::kAbsent : bit++;
    }
}

// g_nItemSize must already hold the loaded record size, because the Wizardry 8 usage sound takes
// its length from it. If the size changes, this has to run again.
void InitializeItemLayout()
{
    Apply(kItemRows, LoadedSet(), g_nItemSize);
}

// The present monster rows all have fixed lengths, so the size passed on matters only once a row
// has a text that runs to the record's end.
void InitializeMonsterLayout()
{
    Apply(kMonsterRows, LoadedSet(), g_nMonsterSize);
}

void InitializeIncidentLayout()
{
    ApplyWithoutW8(kIncidentRows);
}

void InitializeLootLayout()
{
    ApplyWithoutW8(kLootRows);
}

// The type decides the sign: a byte FF reads as 255 in a U8 field and as -1 in an I8 field. A
// result of 0 can mean a stored zero, a field the edition lacks, or a text or entry array, so a
// caller that must tell them apart has to test the field first. The record must reach to the end
// of the field, which is not checked here.
int ReadField(const uint8_t* record, RecordField field)
{
    if (!field.present())
        return 0;
    const uint8_t* at = record + field.offset;
    switch (field.type) {
    case U8:
        return at[0];
    case I8:
        return int8_t(at[0]);
    case U16:
        // The multi-byte fields are stored low byte first; the cast in the signed cases turns FFFE
        // into -2.
        return ReadU16(at);
    case I16:
        return int16_t(ReadU16(at));
    case I32:
        return int32_t(ReadU32(at));
    case Text:
    case Entries:
        return 0;
    }
    return 0;
}

// Stores only the low bytes that fit the field, without clamping: 300 in a U8 field becomes 44. A
// caller has to keep the value in the field's range for ReadField to return the same number.
void WriteField(uint8_t* record, RecordField field, int value)
{
    // Texts and entry arrays are left alone, as a single number cannot stand for them.
    if (!field.present() || field.type == Text || field.type == Entries)
        return;
    uint8_t* at = record + field.offset;
    // Writes the low byte first, so -2 in an I16 field is stored as FE FF. The cast to unsigned
    // lets a negative value be shifted as its plain bit pattern.
    for (int i = 0; i < FieldWidth(field.type); ++i)
        at[i] = uint8_t(uint32_t(value) >> (8 * i));
}

// The encoding belongs to the field and not to the edition as a whole: a Wizardry 8 item has a
// UTF-16 name but an Ansi model name.
QString ReadText(const uint8_t* record, RecordField field)
{
    // Also covers a text to the record's end whose length came out as 0, so none of the decoders
    // is called with an empty range.
    if (!field.present() || field.type != Text || field.length <= 0)
        return {};
    const uint8_t* text = record + field.offset;
    switch (field.encoding) {
    case GameText:
        return GameTextToString(QByteArrayView(text, field.length));
    case Ansi:
        return AnsiToString(reinterpret_cast<const char*>(text), field.length);
    case Utf16:
        return ReadWideText(text, field.length);
    }
    return {};
}

// Numbers without a case, such as 2, 5 and 8, give an empty string, so a caller can tell an action
// without a name by testing for that.
QString GetNpcActionName(int action)
{
    switch (action) {
    case 1:
        return QStringLiteral("GIVE");
    case 3:
        return QStringLiteral("SELL");
    case 4:
        return QStringLiteral("BUY");
    case 6:
        return QStringLiteral("FIGHT");
    case 7:
        return QStringLiteral("LEAVE");
    case 9:
        return QStringLiteral("USE");
    case 10:
        return QStringLiteral("STEAL");
    default:
        return {};
    }
}
