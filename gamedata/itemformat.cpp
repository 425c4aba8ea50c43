#include "itemformat.h"
#include "codepage.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "recordtext.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include "platform/format.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The default icon and model names of the Wizardry 8 appearances.
const char* const kDefaultIconNames[145] = {
    "Dagger",
    "LongSword",
    "Bipennis",
    "BattleAxe",
    "Flail",
    "Mace",
    "Hammer",
    "ShortStaff",
    "Halberd",
    "Spear",
    "BoStaff",
    "LongBow",
    "Crossbow",
    "Sling",
    "GreatSword",
    "Rapier",
    "Katana",
    "LongStaff",
    "Wand",
    "MagicStave",
    "QuestionMark",
    "Shuriken",
    "Arrow",
    "SlingShot",
    "KiteShield",
    "Basnet",
    "PlateTorso",
    "PlateLegs",
    "GauntletSteel",
    "Sollerets",
    "Amulet",
    "Ring",
    "BluePotion",
    "Scroll",
    "PowderPouch",
    "Key",
    "Locket",
    "GreatBow",
    "RoundShield",
    "WizardCone",
    "LeatherHelm",
    "Cuirass",
    "LeatherHauberk",
    "Greaves",
    "LeatherPants",
    "Gloves",
    "Sandals",
    "Buskins",
    "Boots",
    "Book",
    "Ankh",
    "Ninjato",
    "WarHammer",
    "Flamberge",
    "Bullwhip",
    "Sai",
    "Nunchuka",
    "Glaive",
    "BlackSword",
    "FireSword",
    "RobeUpper",
    "RobeLower",
    "HalterTop",
    "Skirt",
    "SkullCap",
    "FeatheredCap",
    "Mitre",
    "QuestionMark",
    "Kabuto",
    "Do-MaruUpper",
    "Tosei-GusokuLower",
    "Burgonet",
    "FurLegs",
    "Cloak",
    "QuestionMark",
    "QuestionMark",
    "Garland",
    "CatONineTails",
    "SilverCross",
    "QuestionMark",
    "QuestionMark",
    "Bracelet",
    "Necklace",
    "Quarrel",
    "QuestionMark",
    "Coif",
    "Hauberk",
    "ChainLower",
    "MailMittens",
    "ChainHosen",
    "Lance",
    "Armet",
    "NinjaCowl",
    "NinjaGarbUpper",
    "NinjaGarbLower",
    "TabiBoots",
    "Heaume",
    "BoxHelm",
    "DiamondRing",
    "Bag",
    "RedPotion",
    "GreenPotion",
    "PurplePotion",
    "YellowPotion",
    "QuestionMark",
    "T'RangStaff",
    "GauntletBronze",
    "QuestionMark",
    "LightSword",
    "QuestionMark",
    "QuestionMark",
    "QuestionMark",
    "Dart",
    "PowderShot",
    "Musket",
    "QuestionMark",
    "Stone",
    "Stick",
    "ShortSword",
    "QuestionMark",
    "Bagpipes",
    "Lyre",
    "Lute",
    "Horn",
    "QuestionMark",
    "Bracelet2",
    "Shuriken2",
    "QuestionMark",
    "Wand2",
    "YellowPotion2",
    "MediumShield",
    "Omnigun_1",
    "QuestionMark",
    "QuestionMark",
    "QuestionMark",
    "QuestionMark",
    "Saxaphone",
    "Violin",
    "Drum",
    "Bullroar",
    "QuestionMark",
    "emptybottle",
    "Stix",
    "rocket",
    "rocketlauncher",
};

const char* const kDefaultModelNames[145] = {
    "Dagger",
    "Long Sword",
    "Bipennis",
    "Battle Axe",
    "Flail",
    "Mace",
    "Hammer",
    "Staff",
    "Halberd",
    "Spear",
    "Bo Stick",
    "Bow",
    "Crossbow",
    "Sling",
    "Great Sword",
    "Rapier",
    "Katana",
    "Long Staff",
    "Wand",
    "Magic Stave",
    "Spellbook",
    "Shuriken",
    "Arrows",
    "Bullets",
    "Kite Shield",
    "Basnet",
    "Plate Torso",
    "Plate Leggings",
    "Gauntlets",
    "Sollerets",
    "Amulet",
    "Ring",
    "Blue Potion",
    "Scroll",
    "Powder",
    "Key",
    "Locket",
    "Great Bow",
    "Round Shield",
    "Wizard Cone",
    "Leather Helm",
    "Cuirass",
    "Leather Top",
    "Greaves",
    "Leather Leggings",
    "Gloves",
    "Sandals",
    "Buskins",
    "Boots",
    "Book",
    "Ankh",
    "Ninjato",
    "War Hammer",
    "Flamberge",
    "Bullwhip",
    "Sai",
    "Nunchuka",
    "Glaive",
    "Black Sword",
    "Fire Sword",
    "Upper Robes",
    "Lower Robes",
    "Halter",
    "Skirt",
    "Skullcap",
    "Feathered Cap",
    "Mitre",
    "Breast Plate",
    "Kabuto",
    "Upper Toseido",
    "Lower Toseido",
    "Burgonet",
    "Fur Leggings",
    "Cloak",
    "Mantis Gloves",
    "Mantis Boots",
    "Garland",
    "Cat 'O Nine Tails",
    "Silver Cross",
    "Ruby Talisman",
    "Purple Amulet",
    "Bracelet",
    "Necklace",
    "Quarrels",
    "Jade Figure",
    "Chain Coif",
    "Upper Chain",
    "Lower Chain",
    "Mail Mittens",
    "Chain Hosen",
    "Lance",
    "Armet",
    "Ninja Cowl",
    "Upper Ninja Garb",
    "Lower Ninja Garb",
    "Tabi Boots",
    "Heaume",
    "Box Helm",
    "Diamond Ring",
    "Bag",
    "Red Potion",
    "Green Potion",
    "Purple Potion",
    "Yellow Potion",
    "Power Glove",
    "T'Rang Staff",
    "Bronze Gauntlets",
    "Comm Link",
    "Light Sword",
    "Magic Bag",
    "Phaser",
    "ID Card",
    "Darts",
    "Powder Shot",
    "Musket",
    "Coin",
    "Stone",
    "Stick",
    "Short Sword",
    "questionmark",
    "Bagpipes",
    "Lyre",
    "Lute",
    "Horn",
    "Map",
    "Bracelet",
    "Shuriken",
    "questionmark",
    "Wand",
    "Yellow Potion",
    "Medium Shield",
    "questionmark",
    "questionmark",
    "questionmark",
    "questionmark",
    "questionmark",
    "Saxophone",
    "Violin",
    "Drum",
    "Bullroarer",
    "bomb",
    "emptybottle",
    "stix",
    "rocket",
    "rocketlauncher",
};

constexpr int kNoIndex = 255;

const CTextHelper& Texts()
{
    return *GetTextHelper();
}

bool In(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

int Type(const uint8_t* item)
{
    return ReadField(item, ItemLayout::type);
}

// The first letter of each name, lower-cased where the mask's bit is clear.
QString MaskLetters(int mask, int count, QString (CTextHelper::*name)(int) const)
{
    QString letters;
    for (int i = 0; i < count; ++i) {
        const QString letter = (Texts().*name)(i).left(1);
        letters += mask & (1 << i) ? letter : letter.toLower();
    }
    return letters;
}

QString DefaultName(const char* const (&names)[145], const uint8_t* item, const RecordField& field)
{
    const QString own = ReadText(item, field);
    if (!own.isEmpty())
        return own;
    const int appearance = ReadField(item, ItemLayout::appearance);
    return appearance < 145 ? QString::fromLatin1(names[appearance]) : QString();
}

// "Name: 5" of a skill or attribute index and its value; empty for no index or no value.
QString IndexedValue(QString (CTextHelper::*name)(int) const, int index, int value, const char* format)
{
    if (index == kNoIndex || value == 0)
        return {};
    return FormatText(QString::fromLatin1(format), (Texts().*name)(index), value);
}

QString JoinParts(std::initializer_list<QString> parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(' ');
}

} // namespace

bool IsItemAttackType(int type)
{
    return IsW8() ? InRange(type, 0, 4) || In(type, {17, 18, 20}) : InRange(type, 0, 3) || In(type, {12, 16});
}

bool IsItemWeaponType(int type)
{
    return IsW8() ? InRange(type, 0, 4) || In(type, {15, 17, 18}) : InRange(type, 0, 4) || In(type, {11, 12, 16});
}

bool IsItemStackType(int type)
{
    return IsW8() ? In(type, {2, 4}) || InRange(type, 15, 18) || InRange(type, 20, 23) : In(type, {2, 4, 12, 15, 16});
}

bool IsItemArmorType(int type)
{
    return IsW8() ? InRange(type, 5, 10) : InRange(type, 6, 11);
}

int GetItemTypeGroup(int type)
{
    switch (type) {
    case -1:
        return 0;
    case 0:
    case 1:
        return 1;
    case 2:
    case 12:
    case 16:
        return 2;
    case 3:
        return 3;
    case 4:
        return 4;
    case 11:
        return 5;
    default:
        return 6;
    }
}

bool HasItemFlag(const uint8_t* item, ItemFlag flag)
{
    return ReadField(item, ItemLayout::flags) & (1 << flag);
}

bool HasItemSpell(const uint8_t* item)
{
    return ReadField(item, ItemLayout::spell) != 0 || (!IsW8() && ReadField(item, ItemLayout::spellLevel) != 0);
}

bool HasItemCombinationW8(const uint8_t* item)
{
    return ReadField(item, ItemLayout::combineItem1) >= 0 && ReadField(item, ItemLayout::combineItem2) >= 0;
}

int GetItemSkill(const uint8_t* item)
{
    if (IsW8())
        return ReadField(item, ItemLayout::usageSkill);
    if (Type(item) > 3)
        return -1;
    const auto& skills = GetWizData()->m_abyItemSkill;
    const int appearance = GetItemAppearance(item);
    return appearance >= 0 && appearance < int(skills.size()) ? skills[std::size_t(appearance)] : -1;
}

int GetItemAppearance(const uint8_t* item)
{
    if (!item)
        return 0;
    if (IsW8())
        return GetWizData()->findItemPicture(item);
    const int stored = ReadField(item, ItemLayout::appearance);
    return IsBane() ? stored + 1 : stored;
}

void SetItemAppearance(uint8_t* item, int appearance)
{
    WriteField(item, ItemLayout::appearance, IsBane() ? appearance - 1 : appearance);
}

int GetItemRegeneration(const uint8_t* item)
{
    if (IsBane()) {
        const int regeneration = ReadField(item, ItemLayout::regeneration);
        return regeneration != 0 ? regeneration : -ReadField(item, ItemLayout::drain);
    }
    const int nibbles = ReadField(item, ItemLayout::regeneration);
    return (nibbles & 0x0F) != 0 ? nibbles & 0x0F : -(nibbles >> 4);
}

void SetItemRegeneration(uint8_t* item, int value)
{
    if (IsBane()) {
        WriteField(item, ItemLayout::regeneration, std::max(value, 0));
        WriteField(item, ItemLayout::drain, std::max(-value, 0));
        return;
    }
    WriteField(item, ItemLayout::regeneration, value < 0 ? -value * 16 : value);
}

QString GetSpecialUsageName(int code)
{
    static const std::pair<int, const char*> kBane[] = {{1, "Coder"},       {2, "Readable"},    {3, "Teach Spell"},
                                                        {4, "Foot Powder"}, {5, "Water Wings"}, {6, "Ring of Stars"},
                                                        {7, "Silver Cross"}};
    static const std::pair<int, const char*> kW7[] = {{1, "Coder"},       {2, "Readable"}, {3, "Teach Spell"},
                                                      {4, "Feather"},     {6, "Munkmeat"}, {10, "Karma Eater"},
                                                      {11, "Snakespeed"}, {88, "ELYSIAD"}};
    const auto find = [code](const auto& table) -> QString {
        for (const auto& [key, name] : table)
            if (key == code)
                return QString::fromLatin1(name);
        return QStringLiteral("<none>");
    };
    return IsBane() ? find(kBane) : find(kW7);
}

QString GetChargeTypeName(int type)
{
    static const char* const kNames[] = {"Infinity charges", "Type 1, vanishing", "Type 2, vanishing",
                                         "Additional zero, vanishing", "Zero-based, persistent"};
    return type >= 0 && type < int(std::size(kNames)) ? QString::fromLatin1(kNames[type]) : QString();
}

QString FormatItemTypeName(const uint8_t* item)
{
    return Texts().getItemTypeName(Type(item));
}

QString FormatItemSkill(const uint8_t* item)
{
    const int skill = GetItemSkill(item);
    return skill < 0 ? QString() : Texts().getSkillName(skill);
}

QString FormatItemWeaponEffects(const uint8_t* item)
{
    return FormatAttackEffects(item, ItemLayout::attackEffects, ItemLayout::effectStrength);
}

QString FormatItemRaceMask(const uint8_t* item)
{
    return MaskLetters(ReadField(item, ItemLayout::raceMask), g_nRaceCount, &CTextHelper::getRaceName);
}

QString FormatItemProfessionMask(const uint8_t* item)
{
    return MaskLetters(ReadField(item, ItemLayout::professionMask), g_nProfessionCount,
                       &CTextHelper::getProfessionName);
}

QString FormatItemGenderMask(const uint8_t* item)
{
    return MaskLetters(ReadField(item, ItemLayout::genderMask), 2, &CTextHelper::getGenderName);
}

QString FormatItemSpell(const uint8_t* item, bool shortForm)
{
    if (!HasItemSpell(item))
        return {};
    const QString spell = Texts().getSpellName(ReadField(item, ItemLayout::spell));
    const int level = ReadField(item, ItemLayout::spellLevel);
    if (shortForm)
        return FormatText(QStringLiteral("%s(%i)"), spell, level);
    return FormatText(QStringLiteral("%s Lvl %i"), spell, level) +
           (level == 0 ? QStringLiteral(" (character's skill used)") : QString());
}

QString FormatItemPrice(const uint8_t* item, bool shortForm)
{
    const int price = ReadField(item, ItemLayout::price);
    if (price <= 0)
        return {};
    return FormatText(shortForm ? QStringLiteral("%i") : QStringLiteral("%i gp"), price);
}

QString FormatItemWeight(const uint8_t* item, bool shortForm)
{
    const int weight = ReadField(item, ItemLayout::weight);
    if (weight <= 0)
        return {};
    return FormatText(shortForm ? QStringLiteral("%.1f") : QStringLiteral("%.1f lbs"), weight / 10.0);
}

QString FormatItemDamage(const uint8_t* item)
{
    const int bonus = ReadField(item, ItemLayout::damageModifier);
    if (IsW8() && Type(item) == 3 && bonus != 0)
        return FormatText(QStringLiteral("Damage: +%i%%"), bonus * 10);
    return FormatDiceRange(item, ItemLayout::damageModifier, ItemLayout::damageRolls, ItemLayout::damageDice);
}

QString FormatItemCursed(const uint8_t* item)
{
    return ReadField(item, ItemLayout::cursed) != 0 ? Texts().getCursedText() : QString();
}

QString FormatItemResistances(const uint8_t* item)
{
    if (IsBane() || IsW8()) {
        QString text;
        for (int i = 0; i < g_nResistanceCount; ++i)
            if (const int value = ReadField(item, ItemLayout::resistances.at(i)))
                text += FormatText(QStringLiteral("%i%% %s, "), value, Texts().getResistanceName(i + 1));
        text.chop(2);
        return text;
    }
    const auto pair = [](int bytes) {
        return FormatText(QStringLiteral("%i%% %s"), (bytes & 0x0F) * 10, Texts().getResistanceName(bytes >> 4));
    };
    const int first = ReadField(item, ItemLayout::resistancePair1);
    const int second = ReadField(item, ItemLayout::resistancePair2);
    if (first == 0 && second == 0)
        return {};
    return second != 0 ? pair(first) + ", " + pair(second) : pair(first);
}

QString FormatItemRegeneration(const uint8_t* item, int* value)
{
    const int regeneration = GetItemRegeneration(item);
    if (value)
        *value = regeneration;
    return regeneration != 0 ? FormatText(QStringLiteral("%+i"), regeneration) : QString();
}

QString FormatItemPrimarySecondary(const uint8_t* item)
{
    if (!IsItemWeaponType(Type(item)))
        return {};
    return HasItemFlag(item, kItemFlagPrimarySecondary) ? QStringLiteral("P/S") : QStringLiteral("P");
}

QString FormatItemHands(const uint8_t* item)
{
    if (!IsItemWeaponType(Type(item)))
        return {};
    return HasItemFlag(item, kItemFlagTwoHanded) ? QStringLiteral("2H") : QStringLiteral("1H");
}

int GetItemAttackModes(const uint8_t* item)
{
    const int modes = ReadField(item, ItemLayout::attackModes);
    if (!IsW8() && Type(item) == 3 && modes == 0)
        return 1 << 8;
    return modes;
}

QString FormatItemAttackModes(const uint8_t* item)
{
    if (!IsItemAttackType(Type(item)))
        return {};
    const int modes = GetItemAttackModes(item);
    QStringList names;
    for (int mode = 0; mode <= 8; ++mode)
        if (modes & (1 << mode))
            names << Texts().getAttackModeName(mode);
    return names.join(' ');
}

QString FormatItemIdentifySkill(const uint8_t* item)
{
    if (HasItemFlag(item, kItemFlagAlwaysIdentified))
        return QStringLiteral("Always identified");
    const int complexity = ReadField(item, ItemLayout::identifyComplexity);
    if (complexity == 0)
        return QStringLiteral("No skill required");
    return FormatText(QStringLiteral("%s%s %i"), Texts().getSkillName(IsW8() ? 20 : 24), Texts().getPropertyLabel(0),
                      complexity * (IsW8() ? 6 : 5));
}

QString FormatItemIdentifySpell(const uint8_t* item)
{
    if (HasItemFlag(item, kItemFlagAlwaysIdentified))
        return QStringLiteral("Not required");
    const int level = std::max(1, (ReadField(item, ItemLayout::identifyComplexity) + 2) / 3);
    return FormatText(QStringLiteral("%s level %i"), Texts().getSpellName(IsW8() ? 23 : 64), level);
}

QString FormatItemCharges(const uint8_t* item, QString* label)
{
    const QString dice =
        FormatDiceRange(item, ItemLayout::chargesModifier, ItemLayout::chargesRolls, ItemLayout::chargesDice);
    const QString value = dice.isEmpty() ? QStringLiteral("infinite") : dice;
    const bool w8 = IsW8();
    const bool invoke = !w8 && ReadField(item, ItemLayout::invokePower) != 0;
    const auto result = [label](const char* text, const QString& shown) {
        if (label)
            *label = QString::fromLatin1(text);
        return shown;
    };
    if (!w8 && Type(item) == 14)
        return result("Special usages:", value);
    if (IsItemStackType(Type(item)))
        return result("Found quantity:", value);
    if (HasItemSpell(item))
        return result(invoke ? "Charges for spell && invoke:" : "Charges for spell:", value);
    if (invoke)
        return result("Charges for invoke:", value);
    if (w8 && ReadField(item, ItemLayout::usageSkill) == 7) {
        const int maximum = ReadField(item, ItemLayout::chargesModifier) +
                            ReadField(item, ItemLayout::chargesDice) * ReadField(item, ItemLayout::chargesRolls);
        return result("Max Charges:", maximum != 0 ? QString::number(maximum) : QStringLiteral("<N/A>"));
    }
    if (!w8 && HasItemFlag(item, kItemFlagReloadable))
        return result("Initial charges:", dice.isEmpty() ? QStringLiteral("0") : dice);
    return result("", QString());
}

QString FormatItemRequirementsW8(const uint8_t* item)
{
    const auto part = [item](QString (CTextHelper::*name)(int) const, RecordField index, RecordField value) {
        return IndexedValue(name, ReadField(item, index), ReadField(item, value), "%s: %i");
    };
    return JoinParts({part(&CTextHelper::getSkillName, ItemLayout::reqSkill1, ItemLayout::reqSkill1Value),
                      part(&CTextHelper::getSkillName, ItemLayout::reqSkill2, ItemLayout::reqSkill2Value),
                      part(&CTextHelper::getAttributeName, ItemLayout::reqAttribute1, ItemLayout::reqAttribute1Value),
                      part(&CTextHelper::getAttributeName, ItemLayout::reqAttribute2, ItemLayout::reqAttribute2Value)});
}

QString FormatItemBonusesW8(const uint8_t* item)
{
    return JoinParts({IndexedValue(&CTextHelper::getSkillName, ReadField(item, ItemLayout::bonusSkill),
                                   ReadField(item, ItemLayout::bonusSkillValue), "%s: %+i"),
                      IndexedValue(&CTextHelper::getAttributeName, ReadField(item, ItemLayout::bonusAttribute),
                                   ReadField(item, ItemLayout::bonusAttributeValue), "%s: %+i")});
}

QString FormatItemCombinationW8(const uint8_t* item)
{
    if (!HasItemCombinationW8(item))
        return {};
    QString text =
        FormatText(QStringLiteral("%s + %s"), GetRecordLabel(ReadField(item, ItemLayout::combineItem1), kRecordItem),
                   GetRecordLabel(ReadField(item, ItemLayout::combineItem2), kRecordItem));
    const QString skill = IndexedValue(&CTextHelper::getSkillName, ReadField(item, ItemLayout::combineSkill),
                                       ReadField(item, ItemLayout::combineSkillValue), "%s: %i");
    if (!skill.isEmpty())
        text += " + " + skill;
    return text;
}

QString GetItemIconNameW8(const uint8_t* item)
{
    return DefaultName(kDefaultIconNames, item, ItemLayout::iconName);
}

QString GetItemModelNameW8(const uint8_t* item)
{
    return DefaultName(kDefaultModelNames, item, ItemLayout::modelName);
}
