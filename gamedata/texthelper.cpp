/*
 * Turns numbers from the game data into display names, whichever edition is loaded.
 * LoadStringArrays has to run first: for Wizardry VI/VII it fills the lists from message groups,
 * for Wizardry 8 it has the string files loaded and sets a few fixed lists. A look-up then tests
 * the edition and either indexes a list through Item or adds an offset to a role's first string
 * through RoleString. nameFrom does both for kinds that follow the plain pattern, while the other
 * look-ups carry their own shifts and exceptions. Look-ups change no state, so after loading they
 * can be called in any order.
 */
#include "texthelper.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordtext.h"
#include "stringroles.h"
#include "w8databases.h"
#include "w8levels.h"
#include "wizardrydata.h"

#include "resources/chartables.h"

#include <algorithm>

namespace {

// QStringList::value gives an empty string for a negative n or one past the end, so callers need
// no range check of their own.
QString Item(const QStringList& table, int n)
{
    return table.value(n);
}

// Dereferences the shared game data untested: it has to exist before a look-up that comes through
// here.
const CWizardryData& Wiz()
{
    return *GetWizData();
}

// A message group of each edition, and how its strings are kept.
struct GroupSource {
    QStringList* table;
    // The next three are the group's first text id on Wizardry VI, on Wizardry VII and on Gold; 0
    // means that the edition has no such group and the load is skipped.
    int bane;
    int w7;
    int gold;
    bool lower;
    bool display;
};

// Prefix and suffix word of each special attack code; 255: no word.
constexpr int kW7SpecialPrefixes[] = {255, 0, 8, 0, 3, 4, 0, 5, 0, 6, 2, 7};
// Read in step with the prefixes: code 2 takes prefix 8 and suffix 1, code 10 takes prefix 2 and
// no suffix.
constexpr int kW7SpecialSuffixes[] = {255, 0, 1, 2, 4, 5, 6, 7, 3, 8, 255, 255};
// Wizardry VI has one code more than the tables above, 0 to 12 instead of 0 to 11, and numbers its
// words differently.
constexpr int kBaneSpecialPrefixes[] = {255, 0, 1, 0, 1, 2, 0, 3, 0, 4, 5, 7, 6};
constexpr int kBaneSpecialSuffixes[] = {255, 0, 5, 1, 2, 3, 4, 255, 6, 7, 255, 255, 255};

// A code outside the table counts as "no word", just like a stored 255. The array size is deduced,
// so tables of different length can share this.
template <std::size_t N> int TableEntry(const int (&table)[N], int n)
{
    return n >= 0 && n < int(N) ? table[n] : 255;
}

// String first + offset of a role in the Wizardry 8 string file.
QString RoleString(W8Role role, int offset)
{
    // The sum is made in 64 bits so that a large offset can't wrap round. The bounds tested next
    // are those of the whole string file, not of the role; limits for a single role, such as 0 and
    // 1 for genders, stand in the look-ups.
    const qint64 index = qint64(W8StringRoleTable[std::size_t(role)].first) + offset;
    const QStringList& strings = Wiz().getW8Strings();
    return index >= 0 && index < strings.size() ? strings[qsizetype(index)] : QString();
}

// String offsets of the seven body parts of each Wizardry 8 body type.
constexpr int kW8BodyParts[6][7] = {
    {0, 1, 2, 3, 4, 5, 6},  {7, 8, 9, 10, 11, 12, 13}, {14, 15, 16, 17, 18, 19, 20},
    {0, 1, 2, 3, 4, 12, 6}, {21, 22, 2, 23, 24, 4, 0}, {22, 25, 2, 26, 27, 4, 1},
};

// A 16-bit name of a Wizardry 8 record; empty without the record.
QString WideName(const uint8_t* record, const RecordField& name)
{
    return record ? GetDisplayName(record + name.offset, name.length) : QString();
}

} // namespace

// Where a kind of name comes from: Wizardry 8 takes name n from string
// step x n + shift of a role of its string table, Wizardry VI/VII from a list
// of its message groups (none: only Wizardry 8 has such names).
struct NameSource {
    W8Role role;
    QStringList CTextHelper::*list;
    // With step 2, name 3 is string 6 of the role, and string 7 with shift 1 as well: two names
    // are stored in turn for each number. A shift of -1 serves numbers that start at 1.
    int step = 1;
    int shift = 0;
};

// The list is a pointer to member, so one table-like description works for whichever object is
// asked. Step and shift apply to Wizardry 8 only; the lists are indexed by n itself.
QString CTextHelper::nameFrom(const NameSource& source, int n) const
{
    if (IsW8())
        return RoleString(source.role, source.step * n + source.shift);
    return source.list ? Item(this->*source.list, n) : QString();
}

// The order of the tables is the language number that getCharTable takes.
CTextHelper::CTextHelper()
    : m_charTables{LoadCharTable(IDR_CHARTABLE_ENGLISH), LoadCharTable(IDR_CHARTABLE_GERMAN),
                   LoadCharTable(IDR_CHARTABLE_RUSSIAN)}
{
}

CharTable CTextHelper::getCharTable(int language) const
{
    if (language < 0 || language >= int(std::size(m_charTables)))
        return {};
    return m_charTables[language];
}

void CTextHelper::LoadStringArrays()
{
    *this = CTextHelper(); // the tables of a game loaded before are gone
    // The two kinds of source exclude each other: on Wizardry 8 the message group lists stay
    // empty, on the other games the material and weapon kind lists do.
    if (IsW8()) {
        GetWizData()->loadW8StringFiles();
        loadWizardry8Lists();
    } else
        loadMessageGroups();
}

void CTextHelper::loadMessageGroups()
{
    CWizardryData* wiz = GetWizData();
    // Wizardry VI has no resistance group, its id below is 0, so the names are set here. Entry 0
    // is blank and "Fire" is number 1.
    if (IsBane())
        m_resistances = {"",         "Fire", "Light",    "Cold",    "Paralysis", "Air",   "Poison",
                         "Missiles", "Acid", "Hypnosis", "Psionic", "Lifeforce", "Magic", "Death"};
    // Set before the group is loaded, with an empty name in front. The Wizardry 8 branch of
    // getMonsterWeaponName likewise has no name for weapon 0.
    m_monsterWeapons = {QString()};
    // Where the first ids differ between editions, the look-ups shift their index to match. Item
    // types start at 1540 or 1530 and are read from entry 10 or 20, so both reach id 1550 for type
    // 0. Changing an id here means changing the shift in its look-up too.
    const GroupSource sources[] = {
        {&m_resistances, 0, 400, 400, true, false},
        {&m_spells, 4000, 4000, 4000, true, false},
        {&m_races, 100, 100, 100, true, false},
        {&m_professions, 120, 120, 120, true, false},
        {&m_genders, 140, 140, 140, true, false},
        {&m_skills, 5500, 5500, 5500, false, false},
        {&m_propertyLabels, 450, 450, 450, true, false},
        {&m_attributes, 5050, 5050, 5050, false, false},
        {&m_inventoryActions, 300, 300, 300, false, false},
        {&m_attackModes, 3050, 3050, 3050, false, false},
        {&m_itemTypes, 1540, 1530, 1530, false, false},
        {&m_monsterWeapons, 3800, 3800, 3800, false, true},
        {&m_monsterFactions, 1750, 1750, 1750, false, false},
        {&m_npcNames, 1700, 1700, 1700, false, false},
        {&m_placeNames, 1770, 1770, 1770, false, false},
        {&m_monsterBodyParts, 3300, 3300, 3321, true, false},
        {&m_bodyPartsType17, 3330, 3330, 3330, true, false},
        {&m_bodyPartsType26, 3390, 3390, 3390, true, false},
        {&m_mapFeatures, 5250, 5250, 5250, false, false},
        {&m_specialAttackSuffixes, 3700, 3700, 3700, false, false},
        {&m_specialAttackPrefixes, 3340, 3340, 3340, false, false},
        {&m_attackModeAltNames, 3350, 3350, 3350, false, false},
        {&m_baseAttackActions, 3375, 3375, 3375, false, false},
        {&m_specialAttackEffects, 3470, 3469, 3469, false, false},
        {&m_group2020, 2020, 2020, 2020, false, false},
        {&m_gameWords, 3500, 3500, 3500, false, false},
        {&m_magicSpheres, 3950, 3950, 3950, false, false},
        {&m_lootListLabels, 5300, 5300, 5300, false, true},
        {&m_unidentifiedNames, 6000, 6000, 6000, false, false},
        {&m_groupEntries, 800, 800, 800, false, false},
        {&m_skillGroups, 600, 600, 600, false, false},
    };
    for (const GroupSource& source : sources) {
        // Wizardry VI is tested first, so the Gold ids are used only when the game isn't Wizardry
        // VI.
        const int block = IsBane() ? source.bane : IsGold() ? source.gold : source.w7;
        if (block != 0)
            wiz->getTextBlockStrings(*source.table, block, source.lower, source.display);
    }
}

void CTextHelper::loadWizardry8Lists()
{
    m_materials = {"Flesh",        "Leather",          "Wood",         "Metal",
                   "Rock",         "Chain Mail",       "Bone/Brittle", "Ooze",
                   "Animal Shell", "Force Field/Beam", "Magic",        "Non-corporeal"};
    m_weaponKinds = {"Sword Large",
                     "Sword Small",
                     "Axe Large",
                     "Axe Small",
                     "Blunt Wood",
                     "Blunt Metal",
                     "Blunt Stone",
                     "Staff Wood",
                     "Foot",
                     "Fist",
                     "Claw",
                     "Teeth",
                     "Tongue",
                     "Tentacle",
                     "Tail (Whip)",
                     "Spear Metal",
                     "Spear Wood",
                     "Bullwhip",
                     "Poleaxe",
                     "Dagger(Thrown)",
                     "Dagger(Stabbed)",
                     "Dart Feathered",
                     "Shuriken",
                     "Sling/Rock",
                     "Potion",
                     "Bow/Arrow/Quarrel",
                     "Light Sword",
                     "Shock Rod",
                     "Sling",
                     "Bow",
                     "Crossbow",
                     "Blow Gun",
                     "Phaser Frontier",
                     "Cobaltine Powerglove",
                     "Musket",
                     "Small Ray",
                     "Large Ray",
                     "OmniGun"};
    // getPropertyLabel has no Wizardry 8 branch and reads this list there as well. It needs all 22
    // places so that the labels keep their numbers; places not set below give an empty name.
    m_propertyLabels = QStringList(22, QString());
    m_propertyLabels[0] = " Skill";
    m_propertyLabels[1] = "PS";
    m_propertyLabels[2] = "AC";
    m_propertyLabels[7] = "1HAND";
    m_propertyLabels[8] = "2HAND";
    m_propertyLabels[18] = "REGEN";
    m_propertyLabels[20] = "SPECIAL POWER";
}

QString CTextHelper::getSpellName(int n) const
{
    if (IsW8())
        return getSpellNameW8(n);
    return Item(m_spells, n);
}

// A number without a spell record falls back on m_spells, which LoadStringArrays leaves empty on
// Wizardry 8, so the result is an empty name.
QString CTextHelper::getSpellNameW8(int n) const
{
    const uint8_t* spell = GetWizData()->getSpellTableRecord(n);
    return spell ? WideName(spell, SpellLayoutW8::name) : Item(m_spells, n);
}

// Wizardry 8 numbers resistances from 1 while its strings start at offset 0: resistance 1 is
// string 0. The lists of the other games have their own entry 0 and need no shift.
QString CTextHelper::getResistanceName(int n) const
{
    return nameFrom({kRoleResistances, &CTextHelper::m_resistances, 1, -1}, n);
}

// On Wizardry VI/VII these names are part of the property labels: effect 2 is label 22 on Wizardry
// VI and label 27 on VII.
QString CTextHelper::getWeaponEffectName(int n) const
{
    if (IsW8())
        return RoleString(kRoleWeaponEffects, n);
    return getPropertyLabel((IsBane() ? 20 : 25) + n);
}

QString CTextHelper::getRaceName(int n) const
{
    return nameFrom({kRoleRaces, &CTextHelper::m_races}, n);
}

QString CTextHelper::getProfessionName(int n) const
{
    return nameFrom({kRoleProfessions, &CTextHelper::m_professions}, n);
}

// The test comes before the look-up because on Wizardry 8 another n would still find a string, one
// that belongs to a different name.
QString CTextHelper::getGenderName(int n) const
{
    return n == 0 || n == 1 ? nameFrom({kRoleGenders, &CTextHelper::m_genders}, n) : QString();
}

QString CTextHelper::getSkillName(int n) const
{
    return nameFrom({kRoleSkills, &CTextHelper::m_skills}, n);
}

QString CTextHelper::getPropertyLabel(int n) const
{
    return Item(m_propertyLabels, n);
}

// Wizardry 8 uses every second string of the role, so part 3 is string 6. The other games keep the
// parts in the property labels from label 10 on.
QString CTextHelper::getBodyPartName(int n) const
{
    if (IsW8())
        return RoleString(kRoleCharacterBodyParts, 2 * n);
    return getPropertyLabel(10 + n);
}

QString CTextHelper::getAttributeName(int n) const
{
    return nameFrom({kRoleAttributes, &CTextHelper::m_attributes}, n);
}

QString CTextHelper::getWeaponRangeName(int n) const
{
    if (IsW8())
        return RoleString(kRoleWeaponRanges, n);
    return Item({"SHORT", "EXTENDED", "THROW", "LONG"}, n);
}

QString CTextHelper::getMonsterBodyTypeName(int n) const
{
    return Item({"Humanoid", "Plant", "Robot", "Reptile/Swimmer", "Insect", "Brute monster"}, n);
}

QString CTextHelper::getInventoryActionName(int n) const
{
    return Item(m_inventoryActions, n);
}

QString CTextHelper::getAttackModeName(int n) const
{
    return nameFrom({kRoleAttackActionMasks, &CTextHelper::m_attackModes, 2}, n);
}

// On Wizardry VI/VII a few types get a fixed English addition that tells them apart. It is added
// even if the list has no name for the type.
QString CTextHelper::getItemTypeName(int n) const
{
    if (IsW8())
        return RoleString(kRoleItemTypes, n);
    const QString name = Item(m_itemTypes, n + (IsBane() ? 10 : 20));
    switch (n) {
    case 12:
        return name + " (potions)";
    case 13:
        return name + " (scrolls)";
    case 15:
        return name + " (stackable)";
    case 16:
        return name + " (powders)";
    default:
        return name;
    }
}

QString CTextHelper::getMonsterWeaponName(int n) const
{
    if (IsW8())
        return n == 0 ? QString() : RoleString(kRoleMonsterWeapons, n);
    return Item(m_monsterWeapons, n);
}

// On Wizardry 8 a faction of -1 stands for none and has to be caught before it becomes an offset
// in front of the role.
QString CTextHelper::getMonsterFactionName(int n) const
{
    if (IsW8())
        return n == -1 ? QString() : RoleString(kRoleMonsterFactions, n);
    return Item(m_monsterFactions, n);
}

QString CTextHelper::getPlaceName(int n) const
{
    return Item(m_placeNames, n);
}

QString CTextHelper::getNpcName(int n) const
{
    return Item(m_npcNames, n);
}

// Types with a part list of their own are sorted out before the shared list is read. Their first
// part is entry 1, hence part + 1.
QString CTextHelper::getMonsterBodyPartName(int type, int part) const
{
    if (IsW8())
        return type >= 0 && type < 6 && part >= 0 && part < 7
                   ? RoleString(kRoleMonsterBodyParts, kW8BodyParts[type][part])
                   : QString();
    if (type == 17)
        return Item(m_bodyPartsType17, part + 1);
    if (type == 26 && !IsBane())
        return Item(m_bodyPartsType26, part + 1);
    // Type 23 shares the common list except for part 5, which takes the same entry as part 5 of
    // type 17.
    if (type == 23 && part == 5)
        return Item(m_bodyPartsType17, 6);
    // The Gold group starts at id 3321, the others at 3300, so part 2 is entry 2 on Gold and entry
    // 23 elsewhere: id 3323 both times.
    return Item(m_monsterBodyParts, IsGold() ? part : part + 21);
}

QString CTextHelper::getFeatureName(int n) const
{
    return Item(m_mapFeatures, n);
}

QString CTextHelper::getSpecialAttackSuffix(int n) const
{
    return Item(m_specialAttackSuffixes, n);
}

QString CTextHelper::getSpecialAttackPrefix(int n) const
{
    return Item(m_specialAttackPrefixes, n);
}

QString CTextHelper::getAttackModeAltName(int n) const
{
    return nameFrom({kRoleAttackActionMasks, &CTextHelper::m_attackModeAltNames, 2, 1}, n);
}

// On Wizardry 8 the odd strings of the role are used: action 0 is string 1, action 2 is string 5.
// Action 1 gets a fixed text instead of string 3.
QString CTextHelper::getBaseAttackActionName(int n) const
{
    if (IsW8())
        return n == 1 ? QStringLiteral("<Masked>") : RoleString(kRoleBaseAttackActions, 2 * n + 1);
    return Item(m_baseAttackActions, n);
}

QString CTextHelper::getSpecialAttackEffectName(int n) const
{
    return Item(m_specialAttackEffects, n);
}

QString CTextHelper::getGameWord(int n) const
{
    return Item(m_gameWords, n);
}

QString CTextHelper::getMagicSphereName(int n) const
{
    return nameFrom({kRoleMagicSpheres, &CTextHelper::m_magicSpheres}, n);
}

QString CTextHelper::getMagicSchoolName(int n) const
{
    return nameFrom({kRoleMagicSchools, nullptr}, n);
}

QString CTextHelper::getSpellUsageTimeName(int n) const
{
    // The game keeps the names in the order 0, 2, 1.
    return IsW8() ? RoleString(kRoleSpellUsageTime, n == 0 ? 0 : n == 1 ? 2 : 1) : QString();
}

// Targets above 9 share the name of target 9.
QString CTextHelper::getSpellTargetName(int n) const
{
    return IsW8() ? RoleString(kRoleSpellTarget, std::min(n, 9)) : QString();
}

QString CTextHelper::getLootListLabel(int n) const
{
    return Item(m_lootListLabels, n);
}

// Wizardry 8 appearances don't follow the order of the strings and go through
// MapW8AppearanceToName; on Wizardry VII the appearance is the index itself.
QString CTextHelper::getUnidentifiedName(int appearance) const
{
    if (IsW8())
        return RoleString(kRoleUnidentifiedNames, MapW8AppearanceToName(appearance));
    return IsBane() ? QString() : Item(m_unidentifiedNames, appearance);
}

// The list is flat with ten entries to a group: entry 4 of group 3 is number 34. An index of 10 or
// more would read from the next group.
QString CTextHelper::getGroupEntryName(int group, int index) const
{
    return Item(m_groupEntries, 10 * group + index);
}

QString CTextHelper::getSkillGroupName(int n) const
{
    if (IsW8())
        return RoleString(kRoleSkillGroups, n);
    return n < 4 ? Item(m_skillGroups, n) : QString();
}

// The Wizardry 8 string holds more than the one word wanted where it contains a blank, so it is
// cut at the first one.
QString CTextHelper::getCursedText() const
{
    if (IsW8())
        return RoleString(kRoleCursed, 0).section(' ', 0, 0);
    return IsBane() ? getFeatureName(9) : getPropertyLabel(19);
}

QString CTextHelper::getArmorWeightClassName(int n) const
{
    return nameFrom({kRoleArmorWeightClasses, nullptr}, n);
}

QString CTextHelper::getMaterialName(int n) const
{
    return Item(m_materials, n);
}

QString CTextHelper::getWeaponKindName(int n) const
{
    return Item(m_weaponKinds, n);
}

QString CTextHelper::getItemDescription(int n) const
{
    return IsW8() ? Item(Wiz().getItemDescriptions(), n) : QString();
}

QString CTextHelper::getSpellDescription(int n) const
{
    return IsW8() ? Item(Wiz().getSpellDescriptions(), n) : QString();
}

QString CTextHelper::getMissileName(int n) const
{
    return IsW8() ? WideName(GetWizData()->getMissileRecord(n), MissileLayoutW8::name) : QString();
}

// A negative index means that the map has no location name; it must not reach RoleString, where it
// would point in front of the role.
QString CTextHelper::getLevelLocationName(int mapNumber) const
{
    const int index = GetW8LocationStringIndex(mapNumber);
    return IsW8() && index >= 0 ? RoleString(kRoleLocationNames, index) : QString();
}

// The "no type" number is tested ahead of the edition, so it is nameless in each game. On Wizardry
// VI/VII types 0 to 13 share the profession names and the rest are fixed texts, four of which (18,
// 19, 22 and 26) depend on the edition.
QString CTextHelper::getMonsterTypeName(int n) const
{
    if (n == g_nNoMonsterType)
        return {};
    if (IsW8())
        return RoleString(kRoleMonsterTypes, n);
    if (n >= 0 && n <= 13)
        return getProfessionName(n);
    const bool bane = IsBane();
    switch (n) {
    case 14:
        return "Giant";
    case 15:
        return "Midget";
    case 16:
        return "Animal";
    case 17:
        return "Plant";
    case 18:
        return bane ? "Insect/Jelly" : "Insect";
    case 19:
        return bane ? "Weird" : "Ooze";
    case 20:
        return "Undead";
    case 21:
        return "Demon";
    case 22:
        return bane ? "Vampire" : "Android";
    case 23:
        return "Sea Monster";
    case 24:
        return "Dragon";
    case 25:
        return "Legendary";
    case 26:
        return bane ? "Magical" : "Robot";
    case 27:
        return "Cosmic Lord";
    default:
        return "Unknown";
    }
}

// Code 0 is no attack. Wizardry 8 has one string per code, starting with code 1 at offset 0; the
// other games build the name from a prefix and a suffix word.
QString CTextHelper::getSpecialAttackName(int n) const
{
    if (n == 0)
        return {};
    if (IsW8())
        return RoleString(kRoleSpecialAttacks, n - 1);
    const bool bane = IsBane();
    const int prefix = bane ? TableEntry(kBaneSpecialPrefixes, n) : TableEntry(kW7SpecialPrefixes, n);
    const int suffix = bane ? TableEntry(kBaneSpecialSuffixes, n) : TableEntry(kW7SpecialSuffixes, n);
    const auto word = [](const QStringList& words, int index) { return index == 255 ? QString() : Item(words, index); };
    // The blank is added even when a word is absent: Wizardry VII code 10 gives its prefix and a
    // trailing blank, an unknown code a single blank.
    return word(m_specialAttackPrefixes, prefix) + " " + word(m_specialAttackSuffixes, suffix);
}

// Appearances 0 to 118 move up by one, which leaves offset 0 to 119 and 127. Several appearances
// may share a name: 125 gives 82, as 81 does.
int MapW8AppearanceToName(int appearance)
{
    if (appearance >= 0 && appearance <= 118)
        return appearance + 1;
    switch (appearance) {
    case 119:
    case 127:
        return 0;
    case 125:
        return 82;
    case 126:
        return 22;
    case 128:
        return 19;
    case 129:
        return 104;
    default:
        // 130 to 144 close the gap left by the special cases and become 125 to 139. 120 to 124 and
        // numbers above 144 stay as they are.
        return appearance >= 130 && appearance <= 144 ? appearance - 5 : appearance;
    }
}
