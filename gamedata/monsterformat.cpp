/*
 * Reads fields of raw monster records through MonsterLayout and turns them into display text and
 * icon numbers, branching where the editions differ. The attack formatters first ask
 * IsMonsterAttackSlotUsed, which also rejects slot numbers outside 1-3; only after that may the
 * pointer from GetMonsterAttack be dereferenced. Spell texts depend on the spell chance, and the
 * percentages come from counting equal slots. Nothing is cached here, so each call reads the
 * record again, and the edition must be set before.
 */
#include "monsterformat.h"

#include "attacktexts.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "recordtext.h"
#include "texthelper.h"
#include "userhelper.h"
#include "wizardrydata.h"

#include "platform/format.h"

#include "resources/bitmaps.h"
#include "resources/ids.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>

namespace {

// Modes are the bits 0 to 8 of the slot's mode field; a mode number is a bit position, not a mask.
constexpr int kModeCount = 9;
constexpr int kMaskedAction = 1; // the slot's modes name its action
constexpr int kActionWithoutWeapon = 5;
constexpr int kDoubleDamageMode = 3;
constexpr int kPlusTwoMode = 6;

constexpr int kMonsterSpellSlots = 10;
constexpr int kMonsterBodyParts = 7;
constexpr int kMonsterLootEntriesW8 = 8;
// Marks a special attack code that has no effect name.
constexpr int kNone = -1;

// Wizardry 8 names each special attack by its code.
constexpr const char* kSpecialAttacksW8[] = {
    "",
    "blind",
    "blind",
    "drain hp, drain sp",
    "???emits draining cloud!",
    "insanity, fear",
    "turncoat, fear",
    "fear",
    "damage",
    "damage",
    "insanity, damage",
    "turncoat, insanity",
    "insanity",
    "irritation",
    "irritation",
    "nausea",
    "nausea",
    "paralyze",
    "paralyze",
    "poison, irritation",
    "poison, damage",
    "sleep",
    "paralyze, slow",
    "slow",
    "Fire Sprites appear",
    "Higardi Patrol appear",
    "Rapax Guards appear",
    "Rapax appear",
    "Savant Henchmen appear",
    "Wood Spirits appear",
    "damage",
    "Bank Guards appear",
};

// Wizardry VI/VII: the effect name of each code from the first, and the codes that also deal damage.
struct SpecialAttackCodes {
    // Entry 0 of effects belongs to code first, the next entry to first + 1 and so on. The
    // damaging list holds the codes themselves, not positions counted from first.
    int first;
    std::vector<int> effects;
    std::vector<int> damaging;
};
const SpecialAttackCodes kSpecialAttacksBane{4, {5, 10, 7, 28, kNone, 4, kNone, 3, 9}, {1, 2, 3, 5, 6, 8, 10, 12}};
const SpecialAttackCodes kSpecialAttacksW7{2, {18, kNone, 6, 11, 8, 9, kNone, 5, 10, 4}, {1, 3, 5, 6, 7, 8, 10}};

int AttackModes(const uint8_t* record, const MonsterAttackLayout& attack)
{
    return ReadField(record, attack.modes);
}

} // namespace

const MonsterAttackLayout* GetMonsterAttack(int slot)
{
    // Slots count from 1 but the layout array from 0, so slot 1 is attacks[0].
    return slot >= 1 && slot <= 3 ? &MonsterLayout::attacks[slot - 1] : nullptr;
}

bool IsMonsterAttackSlotUsed(const uint8_t* record, int slot)
{
    const MonsterAttackLayout* attack = GetMonsterAttack(slot);
    // This null check is what lets the other formatters dereference GetMonsterAttack once the slot
    // is known to be used.
    if (!attack)
        return false;
    if (IsW8())
        return ReadField(record, attack->inUse) != 0;
    // Without an in-use byte, any one of the three fields is enough: a slot with action 0 but a
    // weapon set counts as used.
    return ReadField(record, attack->action) != 0 || AttackModes(record, *attack) != 0 ||
           ReadField(record, attack->weapon) != 0;
}

QString FormatMonsterAttackAction(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const MonsterAttackLayout& attack = *GetMonsterAttack(slot);
    const int action = ReadField(record, attack.action);
    // Outside Wizardry 8 the action names start at action 2, as action 1 is spelled out by its
    // modes: action 2 asks for name 0, action 5 for name 3.
    if (action != kMaskedAction)
        return GetAttackActionName(IsW8() ? action : action - 2);
    QStringList names;
    // Names come in bit order: a mode field of 5 has bits 0 and 2 and gives the names of modes 0
    // and 2 with a slash between. With no mode set the text is empty.
    for (int mode = 0; mode < kModeCount; ++mode)
        if (AttackModes(record, attack) & (1 << mode))
            names << GetTextHelper()->getAttackModeAltName(mode);
    return names.join('/');
}

QString FormatMonsterAttackWeapon(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const MonsterAttackLayout& attack = *GetMonsterAttack(slot);
    if (ReadField(record, attack.action) == kActionWithoutWeapon)
        return {};
    return GetTextHelper()->getMonsterWeaponName(ReadField(record, attack.weapon));
}

QString FormatMonsterAttack(const uint8_t* record, int slot)
{
    const QString action = FormatMonsterAttackAction(record, slot);
    const QString weapon = FormatMonsterAttackWeapon(record, slot);
    // An empty weapon must not leave a trailing space, and a weapon without an action is not shown
    // at all.
    if (action.isEmpty() || weapon.isEmpty())
        return action;
    return action + ' ' + weapon;
}

QString FormatMonsterAttackMultiplier(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    // Bits above mode 8 are masked off so that they do not enter the count, the denominator of the
    // shares shown.
    const int modes = AttackModes(record, *GetMonsterAttack(slot)) & ((1 << kModeCount) - 1);
    const int count = std::popcount(unsigned(modes));
    const bool doubles = modes & (1 << kDoubleDamageMode);
    const bool plusTwo = modes & (1 << kPlusTwoMode);
    // Mode bits 3 and 6 alone, a field of 72, give "x2 (1/2)   +2 (1/2)"; with bit 0 as well, 73,
    // both become 1/3.
    if (doubles && plusTwo)
        return FormatText(QStringLiteral("x2 (%i/%i)   +2 (%i/%i)"), 1, count, 1, count);
    if (!doubles && !plusTwo)
        return {};
    const QString effect = doubles ? QStringLiteral("x2") : QStringLiteral("+2");
    // With a single mode the effect applies to each attack: a field of 8 gives "x2 always", while
    // 11, bits 0, 1 and 3, gives "x2 (1/3)".
    return count == 1 ? effect + QStringLiteral(" always") : FormatText(QStringLiteral("%s (%i/%i)"), effect, 1, count);
}

QString FormatMonsterHitPoints(const uint8_t* record)
{
    // FormatDiceRange takes the modifier first, then the rolls, then the dice; stamina, group size
    // and attack damage pass theirs in the same order.
    return FormatDiceRange(record, MonsterLayout::hitPointModifier, MonsterLayout::hitPointRolls,
                           MonsterLayout::hitPointDice);
}

QString FormatMonsterStamina(const uint8_t* record)
{
    return FormatDiceRange(record, MonsterLayout::staminaModifier, MonsterLayout::staminaRolls,
                           MonsterLayout::staminaDice);
}

QString FormatMonsterGroupSize(const uint8_t* record)
{
    return FormatDiceRange(record, MonsterLayout::groupSizeModifier, MonsterLayout::groupSizeRolls,
                           MonsterLayout::groupSizeDice);
}

QString FormatMonsterExperience(const uint8_t* record)
{
    return FormatGroupedNumber(ReadField(record, MonsterLayout::experience));
}

// Each of the ten slots is worth 10 percent. A slot is counted whatever its number, 0 included, so
// the shares add up to 100: a spell in three slots gets 30.
std::vector<MonsterSpellShare> CountMonsterSpells(const uint8_t* record)
{
    std::vector<MonsterSpellShare> spells;
    for (int n = 0; n < kMonsterSpellSlots; ++n) {
        const int spell = ReadField(record, MonsterLayout::spells.at(n));
        // The linear search keeps the spells in order of first appearance, which a sorted
        // container would lose.
        auto known = std::find_if(spells.begin(), spells.end(), [&](const auto& s) { return s.spell == spell; });
        if (known == spells.end())
            spells.push_back({spell, 10});
        else
            known->share += 10;
    }
    return spells;
}

QStringList FormatMonsterSpellList(const uint8_t* record)
{
    QStringList texts;
    // CountMonsterSpells does not look at the spell chance, so a monster that never casts must be
    // turned away here.
    if (ReadField(record, MonsterLayout::spellChance) == 0)
        return texts;
    for (const auto& [spell, share] : CountMonsterSpells(record))
        texts << FormatText(QStringLiteral("%s (%i%%)"), GetTextHelper()->getSpellName(spell), share);
    return texts;
}

QString FormatMonsterSpells(const uint8_t* record)
{
    return FormatMonsterSpellList(record).join(QStringLiteral(", "));
}

QString FormatMonsterCastLevel(const uint8_t* record)
{
    if (ReadField(record, MonsterLayout::spellChance) == 0)
        return {};
    const int level = ReadField(record, MonsterLayout::level);
    const int top = g_nMaxSpellLevel;
    // Up to the top spell level each level has an equal share, 1 in the monster's level.
    if (level <= top)
        return FormatText(QStringLiteral("1-%i (1/%i)"), level, level);
    // Levels above the top count as the top. At level 10 with a top of 7, levels 1 to 6 have 1/10
    // each and 7 takes 7 to 10, 10 - 7 + 1 = 4, so 4/10.
    return FormatText(QStringLiteral("1-%i (1/%i), %i (%i/%i)"), top - 1, level, top, level - top + 1, level);
}

QString FormatMonsterAttackDamage(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const MonsterAttackLayout& attack = *GetMonsterAttack(slot);
    return FormatDiceRange(record, attack.damageModifier, attack.damageRolls, attack.damageDice);
}

QString FormatMonsterAttackThac0(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    return QString::number(ReadField(record, GetMonsterAttack(slot)->thac0));
}

QString FormatMonsterAttackEffects(const uint8_t* record, int slot)
{
    if (!IsMonsterAttackSlotUsed(record, slot))
        return {};
    const MonsterAttackLayout& attack = *GetMonsterAttack(slot);
    return FormatAttackEffects(record, attack.effects, attack.effectStrength);
}

QString FormatMonsterBodyPartArmor(const uint8_t* record)
{
    // The number that selects the set of body part names is read from another field on Wizardry 8
    // than on the older games.
    const int type = ReadField(record, IsW8() ? MonsterLayout::constitution : MonsterLayout::type);
    QString text;
    for (int part = 0; part < kMonsterBodyParts; ++part) {
        const int chance = ReadField(record, MonsterLayout::bodyPartHitChances.at(part));
        // Parts that cannot be hit are left out; the armor is printed with its sign, as +2 or -1.
        if (chance != 0)
            text += FormatText(QStringLiteral("%i%% %s %+i   "), chance,
                               GetTextHelper()->getMonsterBodyPartName(type, part),
                               ReadField(record, MonsterLayout::bodyPartArmor.at(part)));
    }
    // Each part ends in three spaces, and the last three are cut here. If the separator in the
    // format changes, this count must follow; on an empty text the cut does nothing.
    text.chop(3);
    return text;
}

bool HasMonsterSpecialAttack(const uint8_t* record)
{
    return ReadField(record, MonsterLayout::specialAttack) != 0 && ReadField(record, MonsterLayout::specialChance) != 0;
}

QString FormatMonsterSpecialAttack(const uint8_t* record)
{
    const int code = ReadField(record, MonsterLayout::specialAttack);
    // On Wizardry 8 the code alone decides, without a look at the chance. Code 0 has an empty
    // name, and codes past the table give an empty text.
    if (IsW8())
        return code >= 0 && std::size_t(code) < std::size(kSpecialAttacksW8) ? QString(kSpecialAttacksW8[code])
                                                                             : QString();
    if (!HasMonsterSpecialAttack(record))
        return {};
    const SpecialAttackCodes& codes = IsBane() ? kSpecialAttacksBane : kSpecialAttacksW7;
    // On Wizardry VI code 6 is position 2, effect 7, and is in the damaging list, so the effect
    // name is followed by "Delivers damage". Code 1 lies before the first effect and gives
    // "Delivers damage" alone.
    const int at = code - codes.first;
    const int effect = at >= 0 && std::size_t(at) < codes.effects.size() ? codes.effects[std::size_t(at)] : kNone;
    const bool damages = std::find(codes.damaging.begin(), codes.damaging.end(), code) != codes.damaging.end();
    const QString damage = damages ? QStringLiteral("Delivers damage") : QString();
    if (effect == kNone)
        return damage;
    return GetTextHelper()->getSpecialAttackEffectName(effect) + ' ' + damage;
}

QString FormatMonsterSpecialChance(const uint8_t* record)
{
    if (!HasMonsterSpecialAttack(record))
        return {};
    return FormatText(QStringLiteral("%i%%"), ReadField(record, MonsterLayout::specialChance));
}

QString FormatMonsterSwings(const uint8_t* record)
{
    return FormatText(QStringLiteral("1d%i"), ReadField(record, MonsterLayout::swings));
}

QString FormatMonsterLoot(const uint8_t* record)
{
    using Entry = MonsterLootEntryLayoutW8;
    QStringList texts;
    for (int n = 0; n < kMonsterLootEntriesW8; ++n) {
        const RecordField entries = MonsterLayout::lootEntries;
        // at(n, field) addresses one field of entry n, so all reads of a pass must use the same n.
        const int chance = ReadField(record, entries.at(n, Entry::chance));
        const int kind = ReadField(record, entries.at(n, Entry::kind));
        // Kind 0 names an item and kind 1 a loot table; entries of another kind or without a
        // chance are skipped, which leaves no empty place in the joined list.
        if (chance == 0 || (kind != 0 && kind != 1))
            continue;
        const int number = ReadField(record, entries.at(n, Entry::number));
        const QString name = kind == 1 ? GetUserHelper()->getLootName(number) : GetRecordName(number, kRecordItem);
        texts << FormatText(QStringLiteral("%s %i%% %s"), name, chance,
                            FormatDice(record, entries.at(n, Entry::amountBonus), entries.at(n, Entry::amountRolls),
                                       entries.at(n, Entry::amountSides)));
    }
    return texts.join(QStringLiteral(", "));
}

int GetMonsterAlliance(const uint8_t* record)
{
    return IsBane() ? -1 : ReadField(record, MonsterLayout::alliance);
}

QString FindNpcMonsterName(int npc)
{
    CWizardryData* wiz = GetWizData();
    // The search stops at the first match, so of several monsters with the same NPC id the lowest
    // index wins.
    for (int n = 0; n < g_nMonsterCount; ++n) {
        const uint8_t* monster = wiz->getMonsterRecord(n);
        // The bit test binds tighter than &&, and the null check must stay in front, since it
        // guards both field reads.
        if (monster && ReadField(monster, MonsterLayout::behaviour) & 1 &&
            ReadField(monster, MonsterLayout::npcId) == npc)
            return GetRecordLabel(n, kRecordMonster, monster);
    }
    return {};
}

// Wizardry VI icons start at picture 9. On Wizardry VII picture 35 is icon 18 and picture 50 is
// icon 19, so the strip runs on without a gap. A picture below the first one gives a negative
// index.
int GetMonsterIconIndex(const uint8_t* record)
{
    const int picture = ReadField(record, MonsterLayout::picture);
    if (IsBane())
        return picture - 9;
    // Wizardry VII's strip leaves out the pictures 36 to 49.
    return picture >= 50 ? picture - 31 : picture - 17;
}

std::vector<QImage> GetMonsterGlyphs()
{
    const int strip = IsBane() ? IDB_MONSTER_GLYPHS_BANE : IDB_MONSTER_GLYPHS;
    return BitmapResourceCells(strip, 16, 16, qRgb(96, 96, 128));
}

int GetProfessionIconIndex(int profession)
{
    // Both tables are indexed by profession and must stay the same length, since the one bounds
    // check below serves both.
    constexpr std::array<int, 14> kBane{54, 40, 79, 1, 12, 101, 73, 83, 91, 51, 88, 17, 11, 22};
    constexpr std::array<int, 14> kW7{14, 39, 78, 0, 37, 102, 122, 82, 90, 50, 36, 16, 10, 21};
    if (profession < 0 || std::size_t(profession) >= kW7.size())
        return -1;
    return (IsBane() ? kBane : kW7)[std::size_t(profession)];
}
