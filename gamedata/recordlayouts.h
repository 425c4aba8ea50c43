#pragma once

#include <QString>
#include <QtEndian>
#include <cstdint>

// Where the fields of item, monster, incident and save-file character records
// lie in the loaded edition: byte offsets into a record, each its own global,
// set once at start by the Initialize*Layout functions. Every reader and writer of a field adds
// its offset to the record pointer. A field the edition lacks has offset 0,
// where the record's name lies; code that shows such a field tests the
// edition flags first, and writes go through WriteRecordField, which drops them.

// Item record; the name is at offset 0 in every edition.
struct ItemLayout {
    static inline int price = 0;                // signed 32-bit
    static inline int chargesModifier = 0;      // signed 16-bit
    static inline int chargesRolls = 0;
    static inline int chargesDice = 0;
    static inline int damageModifier = 0;       // signed 16-bit
    static inline int damageRolls = 0;
    static inline int damageDice = 0;
    static inline int spell = 0;
    static inline int spellLevel = 0;           // 0: the character's skill is used
    static inline int weight = 0;               // signed 16-bit, tenths of a pound
    static inline int resistances = 0;          // one percentage byte per resistance (Bane, Wizardry 8)
    static inline int parameter = 0;            // 16-bit: reload item of type 3, text id of readables (VII)
    static inline int resistancePair1 = 0;      // VII: resistance in the high nibble, percent / 10 in the low
    static inline int resistancePair2 = 0;
    static inline int attackEffects = 0;        // one chance byte per weapon effect
    static inline int professionMask = 0;       // 16-bit
    static inline int raceMask = 0;             // 16-bit
    static inline int genderMask = 0;           // bit 0 male, bit 1 female
    static inline int flags = 0;
    static inline int type = 0;
    static inline int appearance = 0;           // Bane stores the picture index minus 1
    static inline int inventoryAction = 0;
    static inline int identifyComplexity = 0;
    static inline int regeneration = 0;         // Bane: the value; VII: two nibbles
    static inline int cursed = 0;
    static inline int invokePower = 0;          // power granted when invoked
    static inline int specialUsage = 0;
    static inline int range = 0;                // 0 short, 1 extended, 2 throw, 3 long
    static inline int armorClass = 0;           // signed
    static inline int effectStrength = 0;       // strength of weapon effect 2
    static inline int toHit = 0;                // signed
    static inline int initiative = 0;           // signed
    static inline int slays = 0;
    static inline int drain = 0;                // Bane
    static inline int attackModes = 0;          // 16-bit, bits 0-8
    // Wizardry 8 only.
    static inline int w7SourceId = 0;           // signed 16-bit
    static inline int spellUsageType = 0;
    static inline int usageSkill = 0;           // signed, negative: none
    static inline int chargeType = 0;
    static inline int maxPerSlot = 0;
    static inline int regenHp = 0;              // signed
    static inline int regenStamina = 0;         // signed
    static inline int regenMp = 0;              // signed
    static inline int armorWeight = 0;
    static inline int reqAttribute1 = 0;        // 255 none
    static inline int reqAttribute1Value = 0;
    static inline int reqAttribute2 = 0;
    static inline int reqAttribute2Value = 0;
    static inline int reqSkill1 = 0;
    static inline int reqSkill1Value = 0;
    static inline int reqSkill2 = 0;
    static inline int reqSkill2Value = 0;
    static inline int modelName = 0;            // 8-bit text
    static inline int bonusSwings = 0;
    static inline int bonusSkill = 0;           // 255 none
    static inline int bonusSkillValue = 0;      // signed
    static inline int bonusAttribute = 0;       // 255 none
    static inline int bonusAttributeValue = 0;  // signed
    static inline int combineItem1 = 0;         // signed 32-bit, negative: none
    static inline int combineItem2 = 0;
    static inline int armorMatter = 0;          // signed 32-bit
    static inline int weaponMatter = 0;         // signed 32-bit
    static inline int combineSkill = 0;         // 255 none
    static inline int combineSkillValue = 0;
    static inline int missile = 0;              // signed
    static inline int iconName = 0;             // 8-bit text
    static inline int usageSound = 0;           // 8-bit text
};

// One of a monster's three attack slots.
struct MonsterAttackLayout {
    int damageModifier = 0;  // signed 16-bit
    int damageRolls = 0;
    int damageDice = 0;
    int effects = 0;         // one chance byte per attack effect
    int effectStrength = 0;
    int range = 0;
    int thac0 = 0;           // attack rating
    int modes = 0;           // bits 0-8: a byte on Bane, 16-bit otherwise
    int slays = 0;           // VII
    int action = 0;
    int weapon = 0;
    // Wizardry 8 only.
    int inUse = 0;
    int weaponMatter = 0;    // signed
    int missile = 0;
};

// Monster record.
struct MonsterLayout {
    static inline int name1 = 0;
    static inline int name2 = 0;
    static inline int name3 = 0;
    static inline int name4 = 0;
    static inline int experience = 0;          // signed 32-bit
    static inline MonsterAttackLayout attacks[3];
    static inline int groupSizeModifier = 0;   // signed 16-bit
    static inline int groupSizeRolls = 0;
    static inline int groupSizeDice = 0;
    static inline int hitPointModifier = 0;    // signed 16-bit
    static inline int hitPointRolls = 0;
    static inline int level = 0;               // the same byte as hitPointRolls
    static inline int hitPointDice = 0;
    static inline int staminaModifier = 0;     // signed 16-bit
    static inline int staminaRolls = 0;
    static inline int staminaDice = 0;
    static inline int attribute0 = 0;
    static inline int attribute1 = 0;
    static inline int attribute4 = 0;
    static inline int attribute5 = 0;
    static inline int spells = 0;              // ten spell ids
    static inline int resistances = 0;         // one byte per resistance
    static inline int loot = 0;
    static inline int companion1 = 0;          // a byte, signed 16-bit on Wizardry 8
    static inline int companion2 = 0;
    static inline int companion1Chance = 0;
    static inline int companion2Chance = 0;
    static inline int spellChance = 0;         // 0: no spellcaster
    static inline int specialChance = 0;
    static inline int fleeChance = 0;
    static inline int bodyPartHitChances = 0;  // seven percentages
    static inline int targetChances[5] = {};   // chance to attack the enemy's body part 0-4
    static inline int evasionAc = 0;           // signed
    static inline int bodyPartArmor = 0;       // seven signed bytes
    static inline int type = 0;
    static inline int picture = 0;
    static inline int sound = 0;
    static inline int speed = 0;
    static inline int swings = 0;
    static inline int attacksPerRound = 0;
    static inline int sex = 0;
    static inline int specialAttack = 0;
    static inline int effect5Code = 0;         // 3 stamina, 11 hit points
    static inline int npcId = 0;
    static inline int behaviour = 0;           // bit 0: the monster stands for an NPC
    static inline int wanderNpc = 0;           // VII
    static inline int alliance = 0;            // signed byte, signed 32-bit on Wizardry 8
    // Wizardry 8 only.
    static inline int damageResistance = 0;
    static inline int attribute2 = 0;
    static inline int constitution = 0;
    static inline int hitPointRegeneration = 0;
    static inline int monsterId = 0;           // 16-bit, the record's own number
    static inline int modelScript = 0;         // 8-bit text
    static inline int prefersRanged = 0;
    static inline int secondText = 0;          // 8-bit text
    static inline int lootEntries = 0;         // eight entries of ten bytes
    static inline int goldModifier = 0;        // signed 16-bit
    static inline int goldRolls = 0;
    static inline int goldDice = 0;
    static inline int camouflage = 0;
    static inline int levels = 0;              // four bytes
    static inline int material = 0;            // signed 32-bit
    static inline int castingPower = 0;        // signed 32-bit
};

// Incident record (Wizardry VI/VII); the name is at offset 0.
struct IncidentLayout {
    static inline int reactions = 0;       // eight entries of six bytes
    static inline int scriptSlots = 0;     // 20 signed 16-bit script block numbers
    static inline int questionsText = 0;   // 16-bit text ids
    static inline int introText = 0;
    static inline int greetingText = 0;
    static inline int farewellText = 0;
    static inline int rumourText = 0;
    static inline int sellPercent = 0;     // 16-bit
    static inline int buyPercent = 0;      // 16-bit
    static inline int startOrder[8] = {};  // the order in which the script slots start
    static inline int monster = 0;
    static inline int picture = 0;
    static inline int creatureLevel = 0;
    static inline int wanderNpc = 0;       // VII
    static inline int alliance = 0;        // VII, signed
    static inline int loot = 0;
    static inline int tradeFlags = 0;      // bit 1: do not trade
};

// Character record of a Wizardry VI/VII save, guild or character file; the
// name is at offset 0. Spell points of realm r lie 4 x r behind realm 0's.
struct SaveFileLayout {
    static inline int age = 0;                    // 32-bit, days
    static inline int experience = 0;             // 32-bit
    static inline int kills = 0;                  // 32-bit
    static inline int gold = 0;                   // 32-bit
    static inline int hitPoints = 0;              // 16-bit current, then maximum
    static inline int hitPointsMax = 0;
    static inline int stamina = 0;
    static inline int staminaMax = 0;
    static inline int load = 0;                   // 16-bit tenths: carried weight
    static inline int capacity = 0;
    static inline int level = 0;                  // signed 16-bit
    static inline int lives = 0;                  // signed 16-bit
    static inline int spellPoints = 0;            // 16-bit, realm 0
    static inline int spellPointsMax = 0;
    static inline int inventory = 0;              // inventoryCount entries of inventorySize bytes
    static inline int inventoryCount = 0;
    static inline int inventorySize = 0;
    static inline int primaryDamageModifier = 0;  // signed 16-bit
    static inline int primaryDamageRolls = 0;
    static inline int primaryDamageDice = 0;
    static inline int primaryEffects = 0;         // eight chance bytes
    static inline int primaryEffectStrength = 0;
    static inline int primaryMissChance = 0;      // signed
    static inline int primaryAttackModes = 0;     // bits 0-7
    static inline int primaryInitiative = 0;      // signed, VII
    static inline int secondaryDamageModifier = 0;
    static inline int secondaryDamageRolls = 0;
    static inline int secondaryDamageDice = 0;
    static inline int secondaryEffects = 0;
    static inline int secondaryEffectStrength = 0;
    static inline int secondaryMissChance = 0;
    static inline int secondaryAttackModes = 0;
    static inline int secondaryInitiative = 0;
    static inline int equipped = 0;               // eight signed inventory indexes, negative: empty
    static inline int spellPointRegeneration = 0; // one byte per realm
    static inline int conditions = 0;             // ten power bytes
    static inline int attributes = 0;             // eight bytes
    static inline int skills = 0;                 // one byte per skill, in skill group order
    static inline int resistances = 0;            // 13 base percentages
    static inline int finalResistances = 0;       // 13 percentages, VII
    static inline int baseArmorClass = 0;         // signed
    static inline int shieldArmorClass = 0;       // signed
    static inline int miscArmorClass = 0;         // signed
    static inline int bodyPartArmorClass = 0;     // five signed bytes
    static inline int npcAttitudes = 0;
    static inline int learnedSpells = 0;          // spell n: bit n % 8 of byte n / 8
    static inline int portrait = 0;
    static inline int race = 0;
    static inline int gender = 0;
    static inline int profession = 0;
    static inline int rank = 0;
    static inline int state = 0;                  // 1 unconscious ... 5 lost
    static inline int hitPointRegeneration = 0;   // signed
    static inline int hitPointDrain = 0;          // signed
    static inline int condition5Strength = 0;
    static inline int swings = 0;
    static inline int attacksPerRound = 0;
    static inline int baseInitiative = 0;         // signed
    static inline int itemsListedFirst = 0;       // Wizardry VI: entries listed from entry 0
    static inline int itemsListedSecond = 0;      // Wizardry VI: entries listed from entry 10
    static inline int baseMissChance = 0;         // signed
    static inline int maxPreviousLevel = 0;
    // The world part of a save file.
    static inline int npcStateBits = 0;           // file offset
    static inline int minutesToEffects = 0;       // bytes between the minutes and the effect slots
    static inline int partyToMinutes = 0;         // bytes between the party block and the minutes
    static inline int levelSkip = 0;              // bytes per level before the party block, VII
    static inline int worldSkip = 0;              // bytes skipped after worldStart (VII: after the counts)
    static inline int worldItemSize = 0;          // VII
    static inline int skippedRecordSize = 0;      // VII
    static inline int worldItemCountOffset = 0;   // file offset of the 16-bit count, VII
    static inline int skippedCountOffset = 0;     // file offset of the 16-bit count, VII
    static inline int worldStart = 0;
};

// Global skill numbers 0-39 to the skill's bit number in the loaded game.
struct GlobalSkillsLayout {
    static constexpr int kCount = 40;
    static constexpr uint8_t kAbsent = 255;  // the game lacks the skill
    static inline uint8_t bits[kCount] = {};
};

// Fill the layouts for the loaded edition; Initialize calls them once.
void InitializeSaveFileLayout();
void InitializeGlobalSkillsLayout();
void InitializeItemLayout();
void InitializeMonsterLayout();
void InitializeIncidentLayout();

// The least size of a Wizardry 8 item or monster record that holds every field of its layout.
int W8ItemRecordExtent();
int W8MonsterRecordExtent();

// The name of an incident reaction's action code; empty for unknown codes.
QString GetNpcActionName(int action);

// A little-endian field of a record (T: uint8_t, int8_t, uint16_t, int16_t, int32_t, ...).
template <class T> T ReadRecordField(const uint8_t* record, int offset)
{
    return qFromLittleEndian<T>(record + offset);
}

// Offset 0 is the record's name, never a numeric field: a write there is a
// field the edition lacks and is dropped.
template <class T> void WriteRecordField(uint8_t* record, int offset, T value)
{
    if (offset != 0)
        qToLittleEndian<T>(value, record + offset);
}
