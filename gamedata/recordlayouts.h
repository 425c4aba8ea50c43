#pragma once

#include "w8databases.h"

#include <QString>
#include <cstdint>

// Where the fields of the game's records lie in the loaded edition, and how
// wide they are there. Each field of an item, monster, incident and save-file
// character record is a RecordField global, set once at start by the
// Initialize*Layout functions from one table row per field (offset, width and
// sign per edition); the records of one form in every edition (Wizardry 8
// spells, loot and encounter tables, script commands and the entries inside
// records) are constant layouts below.
//
// How editors use them: read and write a field only through ReadField and
// WriteField with the layout's field, never with a literal offset or a type of
// their own, e.g.
//     const int price = ReadField(item, ItemLayout::price);
//     WriteField(item, ItemLayout::price, price + 10);
// The width comes with the field, so one line serves every edition (the
// monster's mode mask is a byte on Bane and 16-bit elsewhere). An array field
// (resistances, effect chances, spell slots) gives its element i by at(i); an
// entry array (a monster's loot entries, a script block's commands) gives the
// field of entry i by at(i, field of the entry's layout), e.g.
//     ReadField(monster, MonsterLayout::lootEntries.at(2, MonsterLootEntryLayoutW8::chance))
// A text field is read by ReadText with its length and encoding. A field the
// edition lacks is absent (present() is false, its offset kAbsent): it reads
// as 0 and a write to it is dropped, while offset 0 is a field like any other.

enum class FieldType : uint8_t {
    U8,      // byte
    I8,      // signed byte
    U16,     // 16-bit, little-endian
    I16,     // signed 16-bit
    I32,     // 32-bit: a signed number or a mask of 32 bits
    Text,    // characters up to a zero or the field's length; no number
    Entries, // count entries of stride bytes, each read through its own layout; no number
};

// How the characters of a text field are stored.
enum class TextEncoding : uint8_t {
    GameText, // Wizardry VI/VII: a byte a character, through the language's character table
    Ansi,     // Wizardry 8: a byte a character, the ANSI code page
    Utf16,    // Wizardry 8: 16-bit little-endian units
};

struct RecordField {
    static constexpr int kAbsent = -1;

    int offset = kAbsent;
    FieldType type = FieldType::U8;
    // An array whose number the layout knows: its elements (0 where an edition
    // constant gives it) and the bytes from one to the next (0: an element's own).
    int count = 0;
    int stride = 0;
    // A text: the bytes it may fill, its terminator included, and its characters.
    int length = 0;
    TextEncoding encoding = TextEncoding::GameText;

    constexpr bool present() const { return offset != kAbsent; }
    // Element index of an array field; absent when the field is.
    constexpr RecordField at(int index) const;
    // Field of entry index of an entry array, the field given by the entry's layout.
    constexpr RecordField at(int index, const RecordField& field) const;
};

// The bytes a field of the type takes; 1 for text (its characters) and entries.
constexpr int FieldWidth(FieldType type)
{
    switch (type) {
    case FieldType::U16:
    case FieldType::I16:
        return 2;
    case FieldType::I32:
        return 4;
    default:
        return 1;
    }
}

// A text field of length bytes; an array of count entries of stride bytes;
// an array of count numbers.
constexpr RecordField TextField(int offset, int length, TextEncoding encoding)
{
    return {offset, FieldType::Text, 0, 0, length, encoding};
}
constexpr RecordField EntryArray(int offset, int count, int stride)
{
    return {offset, FieldType::Entries, count, stride};
}
constexpr RecordField NumberArray(int offset, FieldType type, int count)
{
    return {offset, type, count};
}

constexpr RecordField RecordField::at(int index) const
{
    if (!present())
        return {};
    const int step = stride != 0 ? stride : type == FieldType::Text ? length : FieldWidth(type);
    return {offset + index * step, type, 0, 0, length, encoding};
}

constexpr RecordField RecordField::at(int index, const RecordField& field) const
{
    if (!present() || !field.present())
        return {};
    RecordField inside = field;
    inside.offset += offset + index * stride;
    return inside;
}

// The field's value, widened to int with its sign; 0 for an absent field, a
// text and entries.
int ReadField(const uint8_t* record, RecordField field);
// Stores the low bytes of value that the field's width holds; nothing for an
// absent field, a text and entries.
void WriteField(uint8_t* record, RecordField field, int value);
// The characters of a text field up to its zero or its length; empty for an
// absent field and one that is no text.
QString ReadText(const uint8_t* record, RecordField field);

// Item record.
struct ItemLayout {
    static inline RecordField name;
    static inline RecordField price;
    static inline RecordField chargesModifier;
    static inline RecordField chargesRolls;
    static inline RecordField chargesDice;
    static inline RecordField damageModifier;
    static inline RecordField damageRolls;
    static inline RecordField damageDice;
    static inline RecordField spell;
    static inline RecordField spellLevel;      // 0: the character's skill is used
    static inline RecordField weight;          // tenths of a pound
    static inline RecordField resistances;     // one signed percentage per resistance (Bane, Wizardry 8)
    static inline RecordField parameter;       // reload item of type 3, text id of readables (VII)
    static inline RecordField resistancePair1; // VII: resistance in the high nibble, percent / 10 in the low
    static inline RecordField resistancePair2;
    static inline RecordField attackEffects; // one chance byte per weapon effect
    static inline RecordField professionMask;
    static inline RecordField raceMask;
    static inline RecordField genderMask; // bit 0 male, bit 1 female
    static inline RecordField flags;
    static inline RecordField type;
    static inline RecordField appearance; // Bane stores the picture index minus 1
    static inline RecordField inventoryAction;
    static inline RecordField identifyComplexity;
    static inline RecordField regeneration; // Bane: the value; VII: two nibbles
    static inline RecordField cursed;
    static inline RecordField invokePower; // power granted when invoked
    static inline RecordField specialUsage;
    static inline RecordField range; // 0 short, 1 extended, 2 throw, 3 long
    static inline RecordField armorClass;
    static inline RecordField effectStrength; // strength of weapon effect 2
    static inline RecordField toHit;
    static inline RecordField initiative;
    static inline RecordField slays;
    static inline RecordField drain;       // Bane
    static inline RecordField attackModes; // bits 0-8
    // Wizardry 8 only.
    static inline RecordField w7SourceId;
    static inline RecordField spellUsageType;
    static inline RecordField usageSkill; // negative: none
    static inline RecordField chargeType;
    static inline RecordField maxPerSlot;
    static inline RecordField regenHp;
    static inline RecordField regenStamina;
    static inline RecordField regenMp;
    static inline RecordField armorWeight;
    static inline RecordField reqAttribute1; // 255 none
    static inline RecordField reqAttribute1Value;
    static inline RecordField reqAttribute2;
    static inline RecordField reqAttribute2Value;
    static inline RecordField reqSkill1;
    static inline RecordField reqSkill1Value;
    static inline RecordField reqSkill2;
    static inline RecordField reqSkill2Value;
    static inline RecordField modelName;
    static inline RecordField bonusSwings;
    static inline RecordField bonusSkill; // 255 none
    static inline RecordField bonusSkillValue;
    static inline RecordField bonusAttribute; // 255 none
    static inline RecordField bonusAttributeValue;
    static inline RecordField combineItem1; // negative: none
    static inline RecordField combineItem2;
    static inline RecordField armorMatter;
    static inline RecordField weaponMatter;
    static inline RecordField combineSkill; // 255 none
    static inline RecordField combineSkillValue;
    static inline RecordField missile;
    static inline RecordField iconName;
    static inline RecordField usageSound; // to the end of the record
};

// The bits of an item's flag field.
enum ItemFlag : int {
    kItemFlagAlwaysIdentified = 0, // no assay needed
    kItemFlagCritical = 1,         // cannot be dropped
    kItemFlagTwoHanded = 2,
    kItemFlagPrimarySecondary = 3,  // usable as primary or secondary weapon
    kItemFlagPersistsInNpc = 4,     // Wizardry 8: stays in NPC inventories
    kItemFlagReloadable = 5,        // Wizardry VI/VII: its charges are initial charges
    kItemFlagReturnsWhenThrown = 7, // Wizardry 8
};

// One of a monster's three attack slots.
struct MonsterAttackLayout {
    RecordField damageModifier;
    RecordField damageRolls;
    RecordField damageDice;
    RecordField effects; // one chance byte per attack effect
    RecordField effectStrength;
    RecordField range;
    RecordField thac0; // attack rating
    RecordField modes; // bits 0-8
    RecordField slays; // VII
    RecordField action;
    RecordField weapon;
    // Wizardry 8 only.
    RecordField inUse;
    RecordField weaponMatter;
    RecordField missile; // -1: none
};

// Monster record.
struct MonsterLayout {
    static inline RecordField name1;
    static inline RecordField name2;
    static inline RecordField name3;
    static inline RecordField name4;
    static inline RecordField experience;
    static inline MonsterAttackLayout attacks[3];
    static inline RecordField groupSizeModifier;
    static inline RecordField groupSizeRolls;
    static inline RecordField groupSizeDice;
    static inline RecordField hitPointModifier;
    static inline RecordField hitPointRolls;
    static inline RecordField level; // the same byte as hitPointRolls
    static inline RecordField hitPointDice;
    static inline RecordField staminaModifier;
    static inline RecordField staminaRolls;
    static inline RecordField staminaDice;
    static inline RecordField attribute0;
    static inline RecordField attribute1;
    static inline RecordField attribute4;
    static inline RecordField attribute5;
    static inline RecordField spells;      // ten spell ids
    static inline RecordField resistances; // one byte per resistance
    static inline RecordField loot;
    static inline RecordField companion1;
    static inline RecordField companion2;
    static inline RecordField companion1Chance;
    static inline RecordField companion2Chance;
    static inline RecordField spellChance; // 0: no spellcaster
    static inline RecordField specialChance;
    static inline RecordField fleeChance;
    static inline RecordField bodyPartHitChances; // seven percentages
    static inline RecordField targetChances[5];   // chance to attack the enemy's body part 0-4
    static inline RecordField evasionAc;
    static inline RecordField bodyPartArmor; // seven armour modifiers
    static inline RecordField type;
    static inline RecordField picture;
    static inline RecordField sound;
    static inline RecordField speed;
    static inline RecordField swings;
    static inline RecordField attacksPerRound;
    static inline RecordField sex;
    static inline RecordField specialAttack;
    static inline RecordField effect5Code; // 3 stamina, 11 hit points
    static inline RecordField npcId;
    static inline RecordField behaviour; // bit 0: the monster stands for an NPC
    static inline RecordField wanderNpc; // VII
    static inline RecordField alliance;
    // Wizardry 8 only.
    static inline RecordField damageResistance;
    static inline RecordField attribute2;
    static inline RecordField constitution;
    static inline RecordField hitPointRegeneration;
    static inline RecordField monsterId; // the record's own number
    static inline RecordField modelScript;
    static inline RecordField prefersRanged;
    static inline RecordField secondText;
    static inline RecordField lootEntries; // MonsterLootEntryLayoutW8
    static inline RecordField goldModifier;
    static inline RecordField goldRolls;
    static inline RecordField goldDice;
    static inline RecordField camouflage;
    static inline RecordField levels; // four bytes
    static inline RecordField material;
    static inline RecordField castingPower;
};

// Incident record (Wizardry VI/VII).
struct IncidentLayout {
    static inline RecordField name;
    static inline RecordField reactions;     // eight IncidentReactionLayout entries
    static inline RecordField scriptSlots;   // 20 script block numbers
    static inline RecordField questionsText; // text ids
    static inline RecordField introText;
    static inline RecordField greetingText;
    static inline RecordField farewellText;
    static inline RecordField rumourText;
    static inline RecordField sellPercent;
    static inline RecordField buyPercent;
    static inline RecordField startOrder[8]; // the order in which the script slots start
    static inline RecordField monster;
    static inline RecordField picture;
    static inline RecordField creatureLevel;
    static inline RecordField wanderNpc; // VII
    static inline RecordField alliance;  // VII
    static inline RecordField loot;
    static inline RecordField tradeFlags; // bit 1: do not trade
};

// What runs when the party acts towards an incident's subject: the script
// slot of an action (GetNpcActionName; 0 no reaction), with the item of the
// item actions.
struct IncidentReactionLayout {
    static constexpr RecordField item{0, FieldType::U16};
    static constexpr RecordField action{4, FieldType::U8};
    static constexpr RecordField slot{5, FieldType::U8};
    static constexpr int kSize = 6;
};

// A command of a Wizardry VI/VII incident script: three parameter bytes, the
// first two also read as one 16-bit number (an item, a text id), then the
// command code.
struct ScriptCommandLayout {
    static constexpr RecordField param1{0, FieldType::U8};
    static constexpr RecordField param2{1, FieldType::U8};
    static constexpr RecordField param3{2, FieldType::U8};
    static constexpr RecordField number{0, FieldType::U16};
    static constexpr RecordField code{3, FieldType::U8};
};
// A block of the scenario's script table (getScriptBlock): eight commands.
struct ScriptBlockLayout {
    static constexpr RecordField commands = EntryArray(0, 8, 4);
};

// A Wizardry VI/VII loot record: g_nLootEntryCount entries from its start,
// then the trap that guards it.
struct LootLayout {
    static constexpr RecordField entries = EntryArray(0, 0, 6);
    static inline RecordField trapMask;  // bit i: trap i
    static inline RecordField trapLevel; // Wizardry VI keeps a byte here that it does not show
    static inline RecordField explosion; // VII: 2 explodes anyway, else 1; VI: a parameter of 1 or 2
};
struct LootEntryLayout {
    static constexpr RecordField a{0, FieldType::I16};
    static constexpr RecordField b{2, FieldType::I16};
    static constexpr RecordField type{4, FieldType::U8};
    static constexpr RecordField chance{5, FieldType::U8};
};

// Wizardry 8 records of one form, and the entries inside Wizardry 8 records.
// A loot record (itemtables.dbs).
struct LootLayoutW8 {
    static constexpr RecordField name = TextField(0, 28, TextEncoding::Ansi); // at most 27 characters
    static constexpr RecordField entries = EntryArray(260, 40, 5);
    static constexpr RecordField levelSensor{460, FieldType::U8};
};
// The game uses every entry whose selector is not 0; the kind byte within it
// is the item's type + 1.
struct LootEntryLayoutW8 {
    static constexpr RecordField selector{0, FieldType::I16};
    static constexpr RecordField kind{0, FieldType::U8};
    static constexpr RecordField item{2, FieldType::I16};
    static constexpr RecordField chance{4, FieldType::U8}; // 0: always generated
};
// MonsterLayout::lootEntries: in use while the chance is not 0 and the kind 0
// or 1; a gate of 0 never drops.
struct MonsterLootEntryLayoutW8 {
    static constexpr RecordField kind{0, FieldType::U8}; // 0 an item, 1 a loot record
    static constexpr RecordField parameter{1, FieldType::U8};
    static constexpr RecordField gate{1, FieldType::I16};
    static constexpr RecordField number{3, FieldType::I16}; // of the item or loot record
    static constexpr RecordField chance{5, FieldType::U8};
    static constexpr RecordField amountBonus{6, FieldType::I16};
    static constexpr RecordField amountRolls{8, FieldType::U8};
    static constexpr RecordField amountSides{9, FieldType::U8};
};
// An encounter table (encountertables.dbs): after its count, five parallel
// arrays of one element per entry, so where each lies follows the count.
struct EncounterTableLayoutW8 {
    static constexpr RecordField name = TextField(1, 26, TextEncoding::Ansi);
    static constexpr RecordField count{kEncounterEntryCountOffset, FieldType::U8};
    // The arrays of a table of n entries: 2 + 1 + 1 + 1 + 64 bytes an entry.
    static constexpr int kArrays = kEncounterEntryCountOffset + 1;
    static constexpr RecordField monsters(int n) { return NumberArray(kArrays, FieldType::U16, n); }
    static constexpr RecordField chances(int n) { return NumberArray(kArrays + 2 * n, FieldType::U8, n); }
    static constexpr RecordField unknowns(int n) { return NumberArray(kArrays + 3 * n, FieldType::U8, n); }
    static constexpr RecordField levels(int n) { return NumberArray(kArrays + 4 * n, FieldType::U8, n); }
    // Behaviour script names.
    static constexpr RecordField scripts(int n)
    {
        return {kArrays + 5 * n, FieldType::Text, n, 64, 64, TextEncoding::Ansi};
    }
};
// A Wizardry VI/VII spell as the program file tables it (getSpellInfo).
struct SpellInfoLayout {
    static constexpr RecordField realm{0, FieldType::U8}; // 0-5
    // The two numbers its label shows.
    static constexpr RecordField label1{1, FieldType::U8};
    static constexpr RecordField label2{2, FieldType::U8};
    static constexpr RecordField schools{5, FieldType::U8}; // the low four bits, one a school
};
struct SpellLayoutW8 {
    static constexpr RecordField manaCost{330, FieldType::I32};
    static constexpr RecordField level{343, FieldType::I32};
    static constexpr RecordField name = TextField(412, 128, TextEncoding::Utf16);
    static constexpr RecordField sphere{564, FieldType::I32}; // the realm
};
struct MissileLayoutW8 {
    static constexpr RecordField name = TextField(257, 128, TextEncoding::Utf16);
};
struct FactLayoutW8 {
    static constexpr RecordField name = TextField(4, 50, TextEncoding::Ansi);
};

// The event block of a Wizardry VI/VII map level: parallel arrays of one
// element per event slot, each at a multiple of the edition's slot count
// (g_nMapEventCount): three 16-bit parameters, then bytes; then the first
// event of each quadrant.
struct MapEventLayout {
    RecordField param1, param2, param3;
    RecordField kind, x, y, quadrant, id, param4;
    RecordField firstEvents; // one per quadrant

    static constexpr MapEventLayout ForSlots(int count)
    {
        const auto bytes = [count](int arrays) { return NumberArray(arrays * count, FieldType::U8, count); };
        const auto words = [count](int arrays) { return NumberArray(arrays * count, FieldType::U16, count); };
        return {words(0), words(2), words(4),  bytes(6),  bytes(7),
                bytes(8), bytes(9), bytes(10), bytes(11), {12 * count, FieldType::U8}};
    }
};

// Character record of a Wizardry VI/VII save, guild or character file; the
// name is at offset 0. Spell points of realm r lie 4 x r behind realm 0's.
struct SaveFileLayout {
    static inline RecordField age; // days
    static inline RecordField experience;
    static inline RecordField kills;
    static inline RecordField gold;
    static inline RecordField hitPoints; // current, then maximum
    static inline RecordField hitPointsMax;
    static inline RecordField stamina;
    static inline RecordField staminaMax;
    static inline RecordField load; // tenths: carried weight
    static inline RecordField capacity;
    static inline RecordField level;
    static inline RecordField lives;
    static inline RecordField spellPoints; // realm 0
    static inline RecordField spellPointsMax;
    static inline RecordField inventory; // inventoryCount entries of inventorySize bytes
    static inline int inventoryCount = 0;
    static inline int inventorySize = 0;
    static inline RecordField primaryDamageModifier;
    static inline RecordField primaryDamageRolls;
    static inline RecordField primaryDamageDice;
    static inline RecordField primaryEffects; // eight chance bytes
    static inline RecordField primaryEffectStrength;
    static inline RecordField primaryMissChance;
    static inline RecordField primaryAttackModes; // bits 0-7
    static inline RecordField primaryInitiative;  // VII
    static inline RecordField secondaryDamageModifier;
    static inline RecordField secondaryDamageRolls;
    static inline RecordField secondaryDamageDice;
    static inline RecordField secondaryEffects;
    static inline RecordField secondaryEffectStrength;
    static inline RecordField secondaryMissChance;
    static inline RecordField secondaryAttackModes;
    static inline RecordField secondaryInitiative;
    static inline RecordField equipped;               // eight inventory indexes, negative: empty
    static inline RecordField spellPointRegeneration; // one byte per realm
    static inline RecordField conditions;             // ten power bytes
    static inline RecordField attributes;             // eight bytes
    static inline RecordField skills;                 // one byte per skill, in skill group order
    static inline RecordField resistances;            // 13 base percentages
    static inline RecordField finalResistances;       // 13 percentages, VII
    static inline RecordField baseArmorClass;
    static inline RecordField shieldArmorClass;
    static inline RecordField miscArmorClass;
    static inline RecordField bodyPartArmorClass; // five signed bytes
    static inline RecordField npcAttitudes;
    static inline RecordField learnedSpells; // spell n: bit n % 8 of byte n / 8
    static inline RecordField portrait;
    static inline RecordField race;
    static inline RecordField gender;
    static inline RecordField profession;
    static inline RecordField rank;
    static inline RecordField state; // 1 unconscious ... 5 lost
    static inline RecordField hitPointRegeneration;
    static inline RecordField hitPointDrain;
    static inline RecordField condition5Strength;
    static inline RecordField swings;
    static inline RecordField attacksPerRound;
    static inline RecordField baseInitiative;
    static inline RecordField itemsListedFirst;  // Wizardry VI: entries listed from entry 0
    static inline RecordField itemsListedSecond; // Wizardry VI: entries listed from entry 10
    static inline RecordField baseMissChance;
    static inline RecordField maxPreviousLevel;
    // The world part of a save file.
    static inline int npcStateBits = 0;         // file offset
    static inline int minutesToEffects = 0;     // bytes between the minutes and the effect slots
    static inline int partyToMinutes = 0;       // bytes between the party block and the minutes
    static inline int levelSkip = 0;            // bytes per level before the party block, VII
    static inline int worldSkip = 0;            // bytes skipped after worldStart (VII: after the counts)
    static inline int worldItemSize = 0;        // VII
    static inline int skippedRecordSize = 0;    // VII
    static inline int worldItemCountOffset = 0; // file offset of the 16-bit count, VII
    static inline int skippedCountOffset = 0;   // file offset of the 16-bit count, VII
    static inline int worldStart = 0;
};

// Global skill numbers 0-39 to the skill's bit number in the loaded game.
struct GlobalSkillsLayout {
    static constexpr int kCount = 40;
    static constexpr uint8_t kAbsent = 255; // the game lacks the skill
    static inline uint8_t bits[kCount] = {};
};

// Fill the layouts for the loaded edition; Initialize calls them once.
void InitializeSaveFileLayout();
void InitializeGlobalSkillsLayout();
void InitializeItemLayout();
void InitializeMonsterLayout();
void InitializeIncidentLayout();
void InitializeLootLayout();

// The least size of a Wizardry 8 item or monster record that holds every field of its layout.
int W8ItemRecordExtent();
int W8MonsterRecordExtent();
// The least size of a save-file character record of the loaded edition.
int SaveRecordExtent();

// The name of an incident reaction's action code; empty for unknown codes.
QString GetNpcActionName(int action);
