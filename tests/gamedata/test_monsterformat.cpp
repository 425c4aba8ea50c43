/*
 * Checks how raw monster records are turned into display text. Each test sets single bytes in a
 * zeroed record, passes its address to the formatting functions and compares the result with names
 * looked up in the same loaded texts. The record does not say which game it belongs to, yet
 * offsets and code meanings differ between the games, so the fixture loads an edition before any
 * formatting. The tests run on the DOS edition of Wizardry VII by default, and a derived fixture
 * repeats the special attack checks for Wizardry VI.
 */
#include "gamedata/monsterformat.h"
#include "gamedatatest.h"
#include "namegroups.h"

#include <array>

namespace {

using fixtures::Edition;

// Wizardry VII monsters: attack 2's mode mask (16 bits) at 101, its action at
// 135 and weapon at 138.
constexpr int kModes2 = 101, kAction2 = 135, kWeapon2 = 138;

// Wizardry VII monsters: experience at 64, the ten spell slots at 144, the
// level at 128, the chance to cast at 174 and to use the special attack at
// 176, the seven hit chances at 181 and armour modifiers at 197, the type at
// 214 and the special attack code at 222.
constexpr int kExperience = 64, kLevel = 128, kSpells = 144, kSpellChance = 174, kSpecialChance = 176,
              kHitChances = 181, kArmor = 197, kType = 214, kSpecial = 222;
// On Wizardry VI the special attack's chance is at 170 and its code at 216.
constexpr int kBaneSpecialChance = 170, kBaneSpecial = 216;

class MonsterFormatTest : public GameDataTest {
protected:
    // The default argument serves tests that use this class directly, while a derived fixture
    // passes another edition.
    explicit MonsterFormatTest(Edition edition = Edition::Dos)
    {
        fixtures::Installation installation(gameFolder(), edition);
        // The name groups have to be in the installation before load, and the string arrays are
        // filled after it.
        installation.text.groups = fixtures::NameGroups(edition);
        load(installation);
        texts.LoadStringArrays();
    }
    void setModes(int modes)
    {
        // The low byte comes first: 0x0108 is stored as 08 at 101 and 01 at 102.
        record[kModes2] = uint8_t(modes);
        record[kModes2 + 1] = uint8_t(modes >> 8);
    }

    // The braces zero all bytes, so whatever a test does not set reads as absent. Values stay in
    // place between the steps of one test.
    std::array<uint8_t, 232> record{};
};

TEST_F(MonsterFormatTest, TheMultiplierCountsTheModesThatDoubleOrAddTwo)
{
    const struct {
        int modes;
        const char* text;
    } cases[] = {
        {0x0008, "x2 always"},
        {0x0040, "+2 always"},
        {0x0009, "x2 (1/2)"},
        {0x0048, "x2 (1/2)   +2 (1/2)"},
        {0x004B, "x2 (1/4)   +2 (1/4)"},
        {0x0003, ""},
        {0x0108, "x2 (1/2)"},
        {0x1008, "x2 always"}, // a bit beyond the nine modes is no mode
    };
    // Each share is one over the number of modes set. 0x004B sets modes 0, 1, 3 and 6, where 3
    // doubles and 6 adds two, so each gets 1/4. 0x0003 has neither of them and gives an empty
    // text.
    for (const auto& c : cases) {
        setModes(c.modes);
        EXPECT_EQ(FormatMonsterAttackMultiplier(record.data(), 2), c.text) << c.modes;
    }
    EXPECT_EQ(FormatMonsterAttackMultiplier(record.data(), 1), "") << "an unused slot";
}

TEST_F(MonsterFormatTest, TheAttackNamesItsActionAndWeapon)
{
    EXPECT_FALSE(IsMonsterAttackSlotUsed(record.data(), 2));
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), "");
    // Mode 8 lies in the second byte of the mask, so a check of the first byte alone would call
    // the slot unused.
    setModes(0x0100);
    EXPECT_TRUE(IsMonsterAttackSlotUsed(record.data(), 2)) << "mode 8 alone";

    const QString weapon = texts.getMonsterWeaponName(2);
    ASSERT_FALSE(weapon.isEmpty());
    record[kWeapon2] = 2;
    record[kAction2] = 1;
    // Bits 0 and 2 are set, so the names of modes 0 and 2 appear, joined by a slash.
    setModes(0x0005);
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2),
              texts.getAttackModeAltName(0) + "/" + texts.getAttackModeAltName(2) + " " + weapon)
        << "action 1 names the modes";
    // Action k names code k - 2 of the attack actions, which from code 2 on are the base actions from 0.
    record[kAction2] = 6;
    // Action 6 is code 4, which is base action 2.
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), texts.getBaseAttackActionName(2) + " " + weapon);
    record[kAction2] = 2;
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), texts.getBaseAttackActionName(9) + " " + weapon) << "code 0";
    // Action 5 is code 3, or base action 1. The weapon byte is still 2, so the name is left out
    // because of the action and not for lack of a weapon.
    record[kAction2] = 5;
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), texts.getBaseAttackActionName(1)) << "action 5 has no weapon";
    EXPECT_EQ(FormatMonsterAttack(record.data(), 4), "") << "no fourth attack";
}

TEST_F(MonsterFormatTest, SpellsCountTenPercentPerSlotInTheOrderTheyAppear)
{
    // A chance above zero is what makes the monster a caster. The percentages below come from the
    // slots alone: ten slots with the same spell make 100%, not 40%.
    record[kSpellChance] = 40;
    std::fill_n(record.begin() + kSpells, 10, uint8_t(3));
    EXPECT_EQ(FormatMonsterSpells(record.data()), texts.getSpellName(3) + " (100%)");

    // Spell 7 fills three slots and spell 2 fills two, giving 30% and 20%. The other five have one
    // slot each, so seven entries share the 100%, ordered by first appearance and not by number or
    // share.
    const uint8_t spellIds[10] = {7, 2, 7, 9, 2, 7, 1, 4, 5, 6};
    std::copy(std::begin(spellIds), std::end(spellIds), record.begin() + kSpells);
    const auto spells = CountMonsterSpells(record.data());
    ASSERT_EQ(spells.size(), 7u);
    EXPECT_EQ(spells[0].spell, 7);
    EXPECT_EQ(spells[0].share, 30);
    EXPECT_EQ(spells[1].spell, 2);
    EXPECT_EQ(spells[1].share, 20);
    EXPECT_EQ(spells[6].spell, 6);
    EXPECT_EQ(spells[6].share, 10);
    EXPECT_EQ(FormatMonsterSpellList(record.data()).first(), texts.getSpellName(7) + " (30%)");

    // Ten different spells give the longest possible list, with no slots merged.
    for (int n = 0; n < 10; ++n)
        record[kSpells + n] = uint8_t(n + 1);
    EXPECT_EQ(CountMonsterSpells(record.data()).size(), 10u);
    EXPECT_EQ(FormatMonsterSpellList(record.data()).last(), texts.getSpellName(10) + " (10%)");

    // The slots are still full here, so the empty results depend on the chance alone.
    record[kSpellChance] = 0;
    EXPECT_EQ(FormatMonsterSpells(record.data()), "") << "no caster";
    EXPECT_EQ(FormatMonsterCastLevel(record.data()), "");
}

TEST_F(MonsterFormatTest, TheCastLevelSharesOutTheLevelsBeyondTheTopSpellLevel)
{
    record[kSpellChance] = 10;
    const struct {
        int level;
        const char* text;
    } cases[] = {
        {1, "1-1 (1/1)"}, {4, "1-4 (1/4)"}, {7, "1-7 (1/7)"}, {8, "1-6 (1/8), 7 (2/8)"}, {9, "1-6 (1/9), 7 (3/9)"}};
    // Up to level 7 each spell level has an equal share. Beyond that, level 7 also takes the
    // surplus, level - 6 parts in all: at level 9, levels 1 to 6 keep 1/9 each and 7 gets 3/9.
    for (const auto& c : cases) {
        record[kLevel] = uint8_t(c.level);
        EXPECT_EQ(FormatMonsterCastLevel(record.data()), c.text) << c.level;
    }
}

TEST_F(MonsterFormatTest, BodyPartsWithAHitChanceShowTheirArmour)
{
    // The type selects the set of body part names, so the expected text looks them up with the
    // same 2.
    record[kType] = 2;
    record[kHitChances + 0] = 40;
    record[kArmor + 0] = 3;
    record[kHitChances + 4] = 60;
    // Modifiers are signed bytes: -2 is stored as 0xFE and has to be shown as -2, not 254.
    record[kArmor + 4] = uint8_t(-2);
    record[kArmor + 5] = 9; // a part without a hit chance is left out
    EXPECT_EQ(FormatMonsterBodyPartArmor(record.data()),
              "40% " + texts.getMonsterBodyPartName(2, 0) + " +3   60% " + texts.getMonsterBodyPartName(2, 4) + " -2");
    record.fill(0);
    EXPECT_EQ(FormatMonsterBodyPartArmor(record.data()), "");
}

TEST_F(MonsterFormatTest, NumbersOfTheRecord)
{
    // The bytes run from low to high and form 0x0F4240. The text groups the digits in threes with
    // spaces.
    record[kExperience] = 0x40;
    record[kExperience + 1] = 0x42;
    record[kExperience + 2] = 0x0F; // 1 000 000
    EXPECT_EQ(FormatMonsterExperience(record.data()), "1 000 000");
    EXPECT_EQ(GetMonsterAlliance(record.data()), 0);
    record[229] = 0xFE;
    EXPECT_EQ(GetMonsterAlliance(record.data()), -2) << "a signed byte";
}

TEST_F(MonsterFormatTest, WizardryVIISpecialAttacksNameTheirEffectAndDamage)
{
    const struct {
        int code;
        int effect; // -1: no name
        bool damage;
    } cases[] = {{1, -1, true}, {2, 18, false}, {3, -1, true},  {5, 11, true},
                 {8, -1, true}, {11, 4, false}, {12, -1, false}};
    // Without a chance above zero every case would give an empty text.
    record[kSpecialChance] = 25;
    for (const auto& c : cases) {
        record[kSpecial] = uint8_t(c.code);
        const QString damage = c.damage ? "Delivers damage" : "";
        // The space after the name is there even when no damage follows, so code 2 expects the
        // name of effect 18 with a trailing space. Code 12 has neither part and expects an empty
        // text.
        const QString expected = c.effect < 0 ? damage : texts.getSpecialAttackEffectName(c.effect) + " " + damage;
        EXPECT_EQ(FormatMonsterSpecialAttack(record.data()), expected) << c.code;
    }
    EXPECT_EQ(FormatMonsterSpecialChance(record.data()), "25%");
    record[kSpecialChance] = 0;
    EXPECT_EQ(FormatMonsterSpecialAttack(record.data()), "") << "no chance, no special attack";
    EXPECT_EQ(FormatMonsterSpecialChance(record.data()), "");
}

// Repeats the setup with Wizardry VI data, so the same function calls read that game's offsets and
// codes.
class BaneMonsterFormatTest : public MonsterFormatTest {
protected:
    BaneMonsterFormatTest() : MonsterFormatTest(Edition::Bane) {}
};

TEST_F(BaneMonsterFormatTest, SpecialAttacksNameTheirEffectAndDamage)
{
    const struct {
        int code;
        int effect;
        bool damage;
    } cases[] = {{1, -1, true}, {4, 5, false}, {5, 10, true}, {8, -1, true}, {12, 9, true}, {13, -1, false}};
    record[kBaneSpecialChance] = 10;
    // The codes have meanings of their own in this game: code 5 names effect 10 here but 11 in
    // Wizardry VII, and code 12 has both a name and damage here but neither there.
    for (const auto& c : cases) {
        record[kBaneSpecial] = uint8_t(c.code);
        const QString damage = c.damage ? "Delivers damage" : "";
        const QString expected = c.effect < 0 ? damage : texts.getSpecialAttackEffectName(c.effect) + " " + damage;
        EXPECT_EQ(FormatMonsterSpecialAttack(record.data()), expected) << c.code;
    }
    // The record is zero at byte 229, which gives 0 in Wizardry VII. Here the result is -1
    // instead.
    EXPECT_EQ(GetMonsterAlliance(record.data()), -1);
}

} // namespace
