#include "recordlayouts.h"
#include "editionconstants.h"
#include "globals.h"
#include "wizardrydata.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace {

// One field's offset in the three record forms; 0 where the edition lacks it.
struct OffsetRow {
    int* offset;
    int bane;
    int w7;
    int w8 = 0;
};

const OffsetRow kItemRows[] = {
    {&ItemLayout::price, 16, 22, 134},
    {&ItemLayout::chargesModifier, 20, 26, 103},
    {&ItemLayout::chargesRolls, 22, 28, 105},
    {&ItemLayout::chargesDice, 23, 29, 106},
    {&ItemLayout::damageModifier, 24, 30, 74},
    {&ItemLayout::damageRolls, 26, 32, 76},
    {&ItemLayout::damageDice, 27, 33, 77},
    {&ItemLayout::spell, 28, 34, 99},
    {&ItemLayout::spellLevel, 29, 35, 100},
    {&ItemLayout::weight, 30, 36, 138},
    {&ItemLayout::resistances, 33, 0, 111},
    {&ItemLayout::parameter, 0, 38},
    {&ItemLayout::resistancePair1, 0, 40},
    {&ItemLayout::resistancePair2, 0, 41},
    {&ItemLayout::attackEffects, 46, 42, 80},
    {&ItemLayout::professionMask, 54, 50, 118},
    {&ItemLayout::raceMask, 56, 52, 120},
    {&ItemLayout::genderMask, 58, 54, 124},
    {&ItemLayout::flags, 59, 55, 65},
    {&ItemLayout::type, 60, 56, 62},
    {&ItemLayout::appearance, 61, 57, 63},
    {&ItemLayout::inventoryAction, 0, 58},
    {&ItemLayout::identifyComplexity, 0, 59, 133},
    {&ItemLayout::regeneration, 66, 60},
    {&ItemLayout::cursed, 63, 61, 140},
    {&ItemLayout::invokePower, 68, 62, 101},
    {&ItemLayout::specialUsage, 69, 63},
    {&ItemLayout::range, 64, 68, 71},
    {&ItemLayout::armorClass, 70, 64, 98},
    {&ItemLayout::effectStrength, 65, 69, 96},
    {&ItemLayout::toHit, 71, 65, 73},
    {&ItemLayout::initiative, 0, 66, 72},
    {&ItemLayout::slays, 0, 67, 97},
    {&ItemLayout::drain, 67, 0},
    {&ItemLayout::attackModes, 72, 70, 78},
    {&ItemLayout::w7SourceId, 0, 0, 60},
    {&ItemLayout::spellUsageType, 0, 0, 66},
    {&ItemLayout::usageSkill, 0, 0, 70},
    {&ItemLayout::chargeType, 0, 0, 102},
    {&ItemLayout::maxPerSlot, 0, 0, 107},
    {&ItemLayout::regenHp, 0, 0, 108},
    {&ItemLayout::regenStamina, 0, 0, 109},
    {&ItemLayout::regenMp, 0, 0, 110},
    {&ItemLayout::armorWeight, 0, 0, 117},
    {&ItemLayout::reqAttribute1, 0, 0, 125},
    {&ItemLayout::reqAttribute1Value, 0, 0, 126},
    {&ItemLayout::reqAttribute2, 0, 0, 127},
    {&ItemLayout::reqAttribute2Value, 0, 0, 128},
    {&ItemLayout::reqSkill1, 0, 0, 129},
    {&ItemLayout::reqSkill1Value, 0, 0, 130},
    {&ItemLayout::reqSkill2, 0, 0, 131},
    {&ItemLayout::reqSkill2Value, 0, 0, 132},
    {&ItemLayout::modelName, 0, 0, 141},
    {&ItemLayout::bonusSwings, 0, 0, 173},
    {&ItemLayout::bonusSkill, 0, 0, 177},
    {&ItemLayout::bonusSkillValue, 0, 0, 178},
    {&ItemLayout::bonusAttribute, 0, 0, 179},
    {&ItemLayout::bonusAttributeValue, 0, 0, 180},
    {&ItemLayout::combineItem1, 0, 0, 185},
    {&ItemLayout::combineItem2, 0, 0, 189},
    {&ItemLayout::armorMatter, 0, 0, 193},
    {&ItemLayout::weaponMatter, 0, 0, 197},
    {&ItemLayout::combineSkill, 0, 0, 201},
    {&ItemLayout::combineSkillValue, 0, 0, 202},
    {&ItemLayout::missile, 0, 0, 204},
    {&ItemLayout::iconName, 0, 0, 205},
    {&ItemLayout::usageSound, 0, 0, 229},
};

constexpr auto& kAttacks = MonsterLayout::attacks;

const OffsetRow kMonsterRows[] = {
    {&MonsterLayout::name1, 0, 0, 0},
    {&MonsterLayout::name2, 16, 16, 48},
    {&MonsterLayout::name3, 32, 32, 96},
    {&MonsterLayout::name4, 48, 48, 144},
    {&MonsterLayout::experience, 64, 64, 385},
    {&kAttacks[0].damageModifier, 68, 68, 254},
    {&kAttacks[0].damageRolls, 70, 70, 256},
    {&kAttacks[0].damageDice, 71, 71, 257},
    {&kAttacks[0].effects, 72, 72, 236},
    {&kAttacks[0].effectStrength, 80, 80, 258},
    {&kAttacks[0].range, 81, 81, 234},
    {&kAttacks[0].thac0, 82, 82, 235},
    {&kAttacks[0].modes, 83, 83, 252},
    {&kAttacks[1].damageModifier, 84, 86, 288},
    {&kAttacks[0].slays, 0, 85},
    {&kAttacks[1].damageRolls, 86, 88, 290},
    {&kAttacks[1].damageDice, 87, 89, 291},
    {&kAttacks[1].effects, 88, 90, 270},
    {&kAttacks[1].effectStrength, 96, 98, 292},
    {&kAttacks[1].range, 97, 99, 268},
    {&kAttacks[1].thac0, 98, 100, 269},
    {&kAttacks[1].modes, 99, 101, 286},
    {&kAttacks[2].damageModifier, 100, 104, 322},
    {&kAttacks[2].damageRolls, 102, 106, 324},
    {&kAttacks[2].damageDice, 103, 107, 325},
    {&kAttacks[1].slays, 0, 103},
    {&kAttacks[2].effects, 104, 108, 304},
    {&kAttacks[2].effectStrength, 112, 116, 326},
    {&kAttacks[2].range, 113, 117, 302},
    {&kAttacks[2].thac0, 114, 118, 303},
    {&kAttacks[2].modes, 115, 119, 320},
    {&MonsterLayout::groupSizeModifier, 116, 122, 193},
    {&MonsterLayout::groupSizeRolls, 118, 124, 195},
    {&MonsterLayout::groupSizeDice, 119, 125, 196},
    {&MonsterLayout::hitPointModifier, 120, 126, 214},
    {&kAttacks[2].slays, 0, 121},
    {&MonsterLayout::hitPointRolls, 122, 128, 216},
    {&MonsterLayout::level, 122, 128, 216},
    {&MonsterLayout::hitPointDice, 123, 129, 217},
    {&MonsterLayout::staminaModifier, 124, 130, 218},
    {&MonsterLayout::staminaRolls, 126, 132, 220},
    {&MonsterLayout::staminaDice, 127, 133, 221},
    {&kAttacks[0].action, 128, 134, 233},
    {&kAttacks[1].action, 129, 135, 267},
    {&kAttacks[2].action, 130, 136, 301},
    {&kAttacks[0].weapon, 131, 137, 232},
    {&kAttacks[1].weapon, 132, 138, 266},
    {&kAttacks[2].weapon, 133, 139, 300},
    {&MonsterLayout::attribute0, 134, 140, 209},
    {&MonsterLayout::attribute1, 135, 141, 210},
    {&MonsterLayout::attribute4, 136, 142, 211},
    {&MonsterLayout::attribute5, 137, 143, 212},
    {&MonsterLayout::spells, 138, 144, 333},
    {&MonsterLayout::resistances, 149, 155, 374},
    {&MonsterLayout::loot, 162, 169},
    {&MonsterLayout::companion1, 164, 170, 197},
    {&MonsterLayout::companion2, 165, 171, 200},
    {&MonsterLayout::companion1Chance, 166, 172, 199},
    {&MonsterLayout::companion2Chance, 167, 173, 202},
    {&MonsterLayout::spellChance, 168, 174, 224},
    {&MonsterLayout::specialChance, 170, 176, 225},
    {&MonsterLayout::fleeChance, 172, 178, 226},
    {&MonsterLayout::bodyPartHitChances, 175, 181, 351},
    {&MonsterLayout::targetChances[0], 185, 191, 343},
    {&MonsterLayout::targetChances[1], 186, 192, 344},
    {&MonsterLayout::targetChances[2], 187, 193, 345},
    {&MonsterLayout::targetChances[3], 188, 194, 346},
    {&MonsterLayout::targetChances[4], 189, 195, 347},
    {&MonsterLayout::evasionAc, 190, 196, 349},
    {&MonsterLayout::bodyPartArmor, 191, 197, 358},
    {&MonsterLayout::type, 208, 214, 203},
    {&MonsterLayout::picture, 209, 215},
    {&MonsterLayout::sound, 210, 216},
    {&MonsterLayout::speed, 211, 217, 228},
    {&MonsterLayout::swings, 212, 218, 230},
    {&MonsterLayout::attacksPerRound, 213, 219, 229},
    {&MonsterLayout::sex, 214, 220, 204},
    {&MonsterLayout::specialAttack, 216, 222, 227},
    {&MonsterLayout::effect5Code, 217, 223},
    {&MonsterLayout::npcId, 218, 224, 205},
    {&MonsterLayout::behaviour, 220, 226, 208},
    {&MonsterLayout::wanderNpc, 0, 228},
    {&MonsterLayout::alliance, 0, 229, 607},
    {&MonsterLayout::damageResistance, 0, 0, 207},
    {&MonsterLayout::attribute2, 0, 0, 213},
    {&kAttacks[0].inUse, 0, 0, 231},
    {&kAttacks[0].weaponMatter, 0, 0, 259},
    {&kAttacks[0].missile, 0, 0, 260},
    {&kAttacks[1].inUse, 0, 0, 265},
    {&kAttacks[1].weaponMatter, 0, 0, 293},
    {&kAttacks[1].missile, 0, 0, 294},
    {&kAttacks[2].inUse, 0, 0, 299},
    {&kAttacks[2].weaponMatter, 0, 0, 327},
    {&kAttacks[2].missile, 0, 0, 328},
    {&MonsterLayout::constitution, 0, 0, 350},
    {&MonsterLayout::hitPointRegeneration, 0, 0, 380},
    {&MonsterLayout::monsterId, 0, 0, 391},
    {&MonsterLayout::modelScript, 0, 0, 393},
    {&MonsterLayout::prefersRanged, 0, 0, 441},
    {&MonsterLayout::secondText, 0, 0, 451},
    {&MonsterLayout::lootEntries, 0, 0, 499},
    {&MonsterLayout::goldModifier, 0, 0, 579},
    {&MonsterLayout::goldRolls, 0, 0, 581},
    {&MonsterLayout::goldDice, 0, 0, 582},
    {&MonsterLayout::camouflage, 0, 0, 584},
    {&MonsterLayout::levels, 0, 0, 591},
    {&MonsterLayout::material, 0, 0, 611},
    {&MonsterLayout::castingPower, 0, 0, 623},
};

const OffsetRow kIncidentRows[] = {
    {&IncidentLayout::reactions, 16, 16},       {&IncidentLayout::scriptSlots, 64, 64},
    {&IncidentLayout::questionsText, 104, 104}, {&IncidentLayout::introText, 106, 106},
    {&IncidentLayout::greetingText, 108, 108},  {&IncidentLayout::farewellText, 110, 110},
    {&IncidentLayout::rumourText, 112, 112},    {&IncidentLayout::sellPercent, 114, 114},
    {&IncidentLayout::buyPercent, 116, 116},    {&IncidentLayout::startOrder[0], 126, 130},
    {&IncidentLayout::startOrder[1], 127, 131}, {&IncidentLayout::startOrder[2], 128, 132},
    {&IncidentLayout::startOrder[3], 129, 133}, {&IncidentLayout::startOrder[4], 130, 134},
    {&IncidentLayout::startOrder[5], 131, 135}, {&IncidentLayout::startOrder[6], 132, 136},
    {&IncidentLayout::startOrder[7], 133, 137}, {&IncidentLayout::monster, 134, 138},
    {&IncidentLayout::picture, 135, 139},       {&IncidentLayout::creatureLevel, 137, 141},
    {&IncidentLayout::wanderNpc, 0, 142},       {&IncidentLayout::alliance, 0, 143},
    {&IncidentLayout::loot, 139, 145},          {&IncidentLayout::tradeFlags, 141, 147},
};

// Offsets common to both editions are the same in both columns.
const OffsetRow kSaveFileRows[] = {
    {&SaveFileLayout::age, 8, 8},
    {&SaveFileLayout::experience, 12, 12},
    {&SaveFileLayout::kills, 16, 16},
    {&SaveFileLayout::gold, 20, 20},
    {&SaveFileLayout::hitPoints, 24, 24},
    {&SaveFileLayout::hitPointsMax, 26, 26},
    {&SaveFileLayout::stamina, 28, 28},
    {&SaveFileLayout::staminaMax, 30, 30},
    {&SaveFileLayout::load, 32, 32},
    {&SaveFileLayout::capacity, 34, 34},
    {&SaveFileLayout::level, 36, 36},
    {&SaveFileLayout::lives, 38, 38},
    {&SaveFileLayout::spellPoints, 40, 40},
    {&SaveFileLayout::spellPointsMax, 42, 42},
    {&SaveFileLayout::inventory, 64, 64},
    {&SaveFileLayout::inventoryCount, 22, 20},
    {&SaveFileLayout::inventorySize, 8, 12},
    {&SaveFileLayout::primaryDamageModifier, 240, 304},
    {&SaveFileLayout::primaryDamageRolls, 242, 306},
    {&SaveFileLayout::primaryDamageDice, 243, 307},
    {&SaveFileLayout::primaryEffects, 244, 308},
    {&SaveFileLayout::primaryEffectStrength, 252, 316},
    {&SaveFileLayout::primaryMissChance, 254, 318},
    {&SaveFileLayout::primaryAttackModes, 255, 319},
    {&SaveFileLayout::primaryInitiative, 0, 320},
    {&SaveFileLayout::secondaryDamageModifier, 256, 322},
    {&SaveFileLayout::secondaryDamageRolls, 258, 324},
    {&SaveFileLayout::secondaryDamageDice, 259, 325},
    {&SaveFileLayout::secondaryEffects, 260, 326},
    {&SaveFileLayout::secondaryEffectStrength, 268, 334},
    {&SaveFileLayout::secondaryMissChance, 270, 336},
    {&SaveFileLayout::secondaryAttackModes, 271, 337},
    {&SaveFileLayout::secondaryInitiative, 0, 338},
    {&SaveFileLayout::equipped, 272, 340},
    {&SaveFileLayout::spellPointRegeneration, 284, 352},
    {&SaveFileLayout::conditions, 290, 358},
    {&SaveFileLayout::attributes, 300, 368},
    {&SaveFileLayout::skills, 308, 376},
    {&SaveFileLayout::resistances, 339, 411},
    {&SaveFileLayout::finalResistances, 0, 425},
    {&SaveFileLayout::baseArmorClass, 352, 438},
    {&SaveFileLayout::shieldArmorClass, 353, 439},
    {&SaveFileLayout::miscArmorClass, 354, 440},
    {&SaveFileLayout::bodyPartArmorClass, 355, 441},
    {&SaveFileLayout::npcAttitudes, 360, 446},
    {&SaveFileLayout::learnedSpells, 392, 542},
    {&SaveFileLayout::portrait, 412, 566},
    {&SaveFileLayout::race, 413, 567},
    {&SaveFileLayout::gender, 414, 568},
    {&SaveFileLayout::profession, 415, 569},
    {&SaveFileLayout::rank, 416, 570},
    {&SaveFileLayout::state, 417, 571},
    {&SaveFileLayout::hitPointRegeneration, 418, 572},
    {&SaveFileLayout::hitPointDrain, 419, 573},
    {&SaveFileLayout::condition5Strength, 420, 574},
    {&SaveFileLayout::swings, 425, 579},
    {&SaveFileLayout::attacksPerRound, 426, 580},
    {&SaveFileLayout::baseInitiative, 427, 581},
    {&SaveFileLayout::itemsListedFirst, 428, 0},
    {&SaveFileLayout::itemsListedSecond, 429, 0},
    {&SaveFileLayout::baseMissChance, 430, 582},
    {&SaveFileLayout::maxPreviousLevel, 431, 583},
    {&SaveFileLayout::npcStateBits, 160, 512},
    {&SaveFileLayout::minutesToEffects, 8, 8},
    {&SaveFileLayout::partyToMinutes, 14, 24},
    {&SaveFileLayout::levelSkip, 0, 256},
    {&SaveFileLayout::worldSkip, 86, 124},
    {&SaveFileLayout::worldItemSize, 0, 8},
    {&SaveFileLayout::skippedRecordSize, 0, 6},
    {&SaveFileLayout::worldItemCountOffset, 0, 718},
    {&SaveFileLayout::skippedCountOffset, 0, 716},
    {&SaveFileLayout::worldStart, 328, 720},
};

// Global skills a game lacks; the others take the game's bit numbers in order.
constexpr int kSkillsBaneLacks[] = {11, 18, 19, 20, 21, 22, 23, 31, 33, 39};
constexpr int kSkillsOthersLack[] = {24, 25, 26, 27, 28, 39};

// The record forms follow the edition flags in the order every branch tests them.
ConstantSet LoadedSet()
{
    const CWizardryData* wiz = GetWizData();
    if (wiz->m_bBane)
        return ConstantSet::Bane;
    return wiz->m_bW8 ? ConstantSet::W8 : ConstantSet::W7;
}

template <std::size_t N> void Apply(const OffsetRow (&rows)[N], ConstantSet set)
{
    for (const OffsetRow& row : rows) {
        switch (set) {
        case ConstantSet::Bane:
            *row.offset = row.bane;
            break;
        case ConstantSet::W7:
            *row.offset = row.w7;
            break;
        case ConstantSet::W8:
            *row.offset = row.w8;
            break;
        }
    }
}

// Record kinds Wizardry 8 lacks take the Wizardry VII column, which nothing reads.
// The bytes a Wizardry 8 record needs for every field of the rows: the last
// field's offset and room for the widest field, 32 bits.
template <std::size_t N> int W8Extent(const OffsetRow (&rows)[N])
{
    int last = 0;
    for (const OffsetRow& row : rows)
        last = std::max(last, row.w8);
    return last + 4;
}

template <std::size_t N> void ApplyWithoutW8(const OffsetRow (&rows)[N])
{
    const ConstantSet set = LoadedSet();
    Apply(rows, set == ConstantSet::W8 ? ConstantSet::W7 : set);
}

} // namespace

int W8ItemRecordExtent()
{
    return W8Extent(kItemRows);
}

int W8MonsterRecordExtent()
{
    return W8Extent(kMonsterRows);
}

void InitializeSaveFileLayout()
{
    ApplyWithoutW8(kSaveFileRows);
}

void InitializeGlobalSkillsLayout()
{
    const std::span<const int> lacking
        = GetWizData()->m_bBane ? std::span<const int>(kSkillsBaneLacks) : std::span<const int>(kSkillsOthersLack);
    uint8_t bit = 0;
    for (int skill = 0; skill < GlobalSkillsLayout::kCount; ++skill) {
        const bool absent = std::find(lacking.begin(), lacking.end(), skill) != lacking.end();
        GlobalSkillsLayout::bits[skill] = absent ? GlobalSkillsLayout::kAbsent : bit++;
    }
}

void InitializeItemLayout()
{
    Apply(kItemRows, LoadedSet());
}

void InitializeMonsterLayout()
{
    Apply(kMonsterRows, LoadedSet());
}

void InitializeIncidentLayout()
{
    ApplyWithoutW8(kIncidentRows);
}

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
