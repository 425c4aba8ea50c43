/*
 * Turns the effect and condition codes of raw game records into display text and picture numbers.
 * FormatAttackEffect is the centre: it gets the place of the owner's chance bytes from
 * GetAttackEffectOffsets, reads the chance, then lets EffectExtra add words and perhaps replace
 * the icon. No state is kept between calls; the tables, label offsets and extra words depend on
 * the edition that IsW8 and IsBane report at the time of the call.
 */
#include "attacktexts.h"
#include "edition.h"
#include "globals.h"
#include "recordlayouts.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include "platform/format.h"

#include <iterator>

namespace {

constexpr RecordField kMissileEffects{598, FieldType::U8};
constexpr RecordField kMissileEffectStrength{593, FieldType::U8};

constexpr int kStrengthEffect = 2;
constexpr int kDrainEffect = 5;
// What a monster's drain effect takes.
constexpr int kDrainsHitPoints = 11;
constexpr int kDrainsStamina = 3;
constexpr int kHitPointDrainIcon = 12;

// Indexed by effect and used outside Wizardry 8: effect 5 gives picture 13, which a hit point
// drain then replaces with 12.
constexpr int kEffectIcons[] = {0, 1, 8, 6, 2, 13, 10, 0};
// Indexed by condition; conditions 6 and 8 share picture 2.
constexpr int kConditionIcons[] = {7, 3, 0, 1, 9, 8, 2, 4, 2, 5};
// The last condition's label names a second effect, this far behind its first.
constexpr int kLastCondition = 9;
constexpr int kSecondLabelDistance = 6;

bool IsMonsterAttack(int owner)
{
    return owner >= kEffectOwnerAttack1 && owner <= kEffectOwnerAttack3;
}

// The extra words of the strength and drain effects; empty for the others.
QString EffectExtra(int effect, const uint8_t* record, int owner, RecordField strength, int* icon)
{
    if (effect == kStrengthEffect)
        return FormatText("Str %i", ReadField(record, strength));
    // Only a Wizardry VI/VII monster has the field that says what its drain takes.
    if (effect != kDrainEffect || !IsMonsterAttack(owner) || IsW8())
        return {};
    switch (ReadField(record, MonsterLayout::effect5Code)) {
    case kDrainsHitPoints:
        *icon = kHitPointDrainIcon;
        return FormatText("%s 1d4", QStringLiteral("HP"));
    case kDrainsStamina: {
        // Integer division sets the dice: hitPointRolls of 5 gives e = 9 / 3 = 3, shown as
        // "Stamina 6d4 + 12".
        const int e = (ReadField(record, MonsterLayout::hitPointRolls) + 4) / 3;
        return FormatText("%s %id4 + %i", QStringLiteral("Stamina"), 2 * e, 4 * e);
    }
    default:
        return {};
    }
}

} // namespace

RecordField GetAttackEffectOffsets(int owner, RecordField* strength)
{
    if (IsMonsterAttack(owner)) {
        // Owners 1 to 3 map to entries 0 to 2; the range check above keeps the index inside the
        // three attacks.
        const MonsterAttackLayout& attack = MonsterLayout::attacks[owner - 1];
        *strength = attack.effectStrength;
        return attack.effects;
    }
    switch (owner) {
    case kEffectOwnerMissile:
        *strength = kMissileEffectStrength;
        return kMissileEffects;
    case kEffectOwnerFirstWeapon:
        *strength = SaveFileLayout::primaryEffectStrength;
        return SaveFileLayout::primaryEffects;
    case kEffectOwnerSecondWeapon:
        *strength = SaveFileLayout::secondaryEffectStrength;
        return SaveFileLayout::secondaryEffects;
    default:
        *strength = ItemLayout::effectStrength;
        return ItemLayout::attackEffects;
    }
}

int GetAttackEffectIcon(int effect)
{
    if (IsW8())
        return effect;
    return effect >= 0 && effect < int(std::size(kEffectIcons)) ? kEffectIcons[effect] : 0;
}

QString FormatAttackEffect(int effect, const uint8_t* record, int owner, int* icon)
{
    RecordField strength;
    // The same call fills strength, so it must run before EffectExtra uses it.
    const int chance = ReadField(record, GetAttackEffectOffsets(owner, &strength).at(effect));
    if (chance == 0)
        return {};
    *icon = GetAttackEffectIcon(effect);
    const QString name = GetTextHelper()->getWeaponEffectName(effect);
    // Comes after the default icon is set, because a hit point drain overwrites it.
    const QString extra = EffectExtra(effect, record, owner, strength, icon);
    return extra.isEmpty() ? FormatText("%s %i%%", name, chance) : FormatText("%s %i%% (%s)", name, chance, extra);
}

QString GetAttackActionName(int code)
{
    const CTextHelper& texts = *GetTextHelper();
    if (IsW8())
        return texts.getBaseAttackActionName(code);
    // Codes 0 and 1 have names out of sequence; the others count from 2, so code 7 takes base name
    // 5.
    switch (code) {
    case 0:
        return texts.getBaseAttackActionName(9);
    case 1:
        return texts.getAttackModeAltName(8);
    default:
        return texts.getBaseAttackActionName(uint8_t(code - 2));
    }
}

int MapSaveSheetIndex(int condition)
{
    return condition >= 0 && condition < int(std::size(kConditionIcons)) ? kConditionIcons[condition] : -1;
}

QString GetSaveSheetLabel(int condition)
{
    const CTextHelper& texts = *GetTextHelper();
    // Condition 9 starts at name 12, or 11 when IsBane holds, and its second effect is name 18 or
    // 17.
    const int first = condition + (IsBane() ? 2 : 3);
    const QString label = texts.getSpecialAttackEffectName(first);
    if (condition != kLastCondition)
        return label;
    return FormatText("%s (%s)", label, texts.getSpecialAttackEffectName(first + kSecondLabelDistance));
}
