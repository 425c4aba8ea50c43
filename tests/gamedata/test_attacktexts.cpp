/*
 * Checks how the chance, strength and drain bytes of a record become the texts and icons of attack
 * effects, and how attack actions and save conditions are named. The Wizardry VI and VII tests
 * load a whole installation so that expected texts can be built from the same name tables the
 * formatter uses. The Wizardry 8 test sets up only the constants and record layouts. Tests write
 * single bytes into one zeroed record and pass it with an owner number, which selects the offsets
 * that are read.
 */
#include "gamedata/attacktexts.h"
#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "gamedatatest.h"
#include "namegroups.h"

#include <array>

namespace {

using fixtures::Edition;

class AttackTextsTest : public GameDataTest {
protected:
    // A game of the edition with the name tables of its text database.
    void load(Edition edition)
    {
        fixtures::Installation installation(gameFolder(), edition);
        installation.text.groups = fixtures::NameGroups(edition);
        // The qualified name is needed because this load hides those of the base class.
        GameDataTest::load(installation);
        // A failed start returns here, before the name tables are filled from data that is not
        // there.
        ASSERT_TRUE(data->m_bInitialized);
        texts.LoadStringArrays();
    }
    QString effect(int n) const { return texts.getWeaponEffectName(n); }

    // All zero, so an effect has no chance until a test sets one. The highest byte written is 598
    // + 9 = 607.
    std::array<uint8_t, 700> record{};
};

// Wizardry VII records: where the games keep the chances and the strength.
constexpr int kItemEffects = 42, kItemStrength = 69;
// The offsets of a monster's second attack, which the formatter knows as owner 2.
constexpr int kAttack2Effects = 90, kAttack2Strength = 98, kDrainField = 223, kHitPointRolls = 128;
constexpr int kFirstWeaponEffects = 308, kFirstWeaponStrength = 316;
constexpr int kSecondWeaponEffects = 326, kSecondWeaponStrength = 334;

TEST_F(AttackTextsTest, EachOwnerHasItsChancesAndStrength)
{
    load(Edition::Dos);
    const struct {
        int owner, chances, strength;
    } cases[] = {
        {kEffectOwnerItem, kItemEffects, kItemStrength},
        {17, kItemEffects, kItemStrength}, // an owner not listed is an item
        {2, kAttack2Effects, kAttack2Strength},
        {kEffectOwnerFirstWeapon, kFirstWeaponEffects, kFirstWeaponStrength},
        {kEffectOwnerSecondWeapon, kSecondWeaponEffects, kSecondWeaponStrength},
        {kEffectOwnerMissile, 598, 593},
    };
    for (const auto& c : cases) {
        // Starts at -1, so a call that leaves the strength unset fails the comparison.
        RecordField strength{-1};
        EXPECT_EQ(GetAttackEffectOffsets(c.owner, &strength).offset, c.chances) << c.owner;
        EXPECT_EQ(strength.offset, c.strength) << c.owner;
    }
}

TEST_F(AttackTextsTest, EffectsReadTheirChanceAndTheirExtra)
{
    load(Edition::Dos);
    // An owner's chances are one byte per effect, so effect 2 of an item is byte 42 + 2 = 44.
    record[kItemEffects + 2] = 30;
    record[kItemStrength] = 4;
    record[kItemEffects + 5] = 10;
    record[kItemEffects + 6] = 200;
    record[kDrainField] = 11; // the item has no drain field, whatever the byte says

    ASSERT_NE(effect(2), effect(5));
    int icon = -1;
    EXPECT_EQ(FormatAttackEffect(0, record.data(), kEffectOwnerItem, &icon), "");
    EXPECT_EQ(icon, -1) << "an effect without chance leaves the icon";
    // The strength byte holds 4 for the whole item, yet only effect 2 shows it; effects 5 and 6
    // below give the chance alone.
    EXPECT_EQ(FormatAttackEffect(2, record.data(), kEffectOwnerItem, &icon), effect(2) + " 30% (Str 4)");
    EXPECT_EQ(icon, 8);
    EXPECT_EQ(FormatAttackEffect(5, record.data(), kEffectOwnerItem, &icon), effect(5) + " 10%");
    EXPECT_EQ(icon, 13);
    // A chance above 100 is printed as stored.
    EXPECT_EQ(FormatAttackEffect(6, record.data(), kEffectOwnerItem, &icon), effect(6) + " 200%");
    EXPECT_EQ(icon, 10);
}

TEST_F(AttackTextsTest, AMonsterDrainTakesHitPointsOrStamina)
{
    load(Edition::Dos);
    record[kAttack2Effects + 5] = 15;
    // The stamina dice depend on this byte: 5 gives 6d4 + 12 in the cases below, and 0 gives 2d4 +
    // 4 at the end of the test.
    record[kHitPointRolls] = 5;
    const struct {
        int drain;
        const char* extra;
        // Drain 11 takes hit points and is the one case that changes the icon, to 12. Drain 3
        // takes stamina, and 7 and 0 add no text; these three keep icon 13.
        int icon;
    } cases[] = {{11, " (HP 1d4)", 12}, {3, " (Stamina 6d4 + 12)", 13}, {7, "", 13}, {0, "", 13}};
    for (const auto& c : cases) {
        record[kDrainField] = uint8_t(c.drain);
        int icon = -1;
        EXPECT_EQ(FormatAttackEffect(5, record.data(), 2, &icon), effect(5) + " 15%" + c.extra) << c.drain;
        EXPECT_EQ(icon, c.icon) << c.drain;
    }
    record[kHitPointRolls] = 0;
    record[kDrainField] = 3;
    int icon = -1;
    EXPECT_EQ(FormatAttackEffect(5, record.data(), 2, &icon), effect(5) + " 15% (Stamina 2d4 + 4)");
}

TEST_F(AttackTextsTest, WizardryEightEffectsAreTheirOwnIcons)
{
    // No installation is loaded, so the test sets the constants and fills both layouts itself.
    // MonsterLayout::attacks is read further down.
    bare().m_bW8 = true;
    SetEditionConstants(ConstantSet::W8);
    InitializeItemLayout();
    InitializeMonsterLayout();
    for (const int n : {0, 5, 15})
        EXPECT_EQ(GetAttackEffectIcon(n), n);
    record[598 + 9] = 5;
    record[593] = 2;
    record[0] = 11; // no Wizardry 8 record has a drain field
    int icon = -1;
    // Only the ending is compared, because this test loads no name tables.
    EXPECT_TRUE(FormatAttackEffect(9, record.data(), kEffectOwnerMissile, &icon).endsWith(" 5%"));
    EXPECT_EQ(icon, 9);
    // Monster owners count from 1 and the layout's attacks from 0, so owner 1 reads attacks[0].
    record[size_t(MonsterLayout::attacks[0].effects.offset + 5)] = 20;
    EXPECT_TRUE(FormatAttackEffect(5, record.data(), 1, &icon).endsWith(" 20%"));
    EXPECT_EQ(icon, 5);
}

TEST_F(AttackTextsTest, ActionNamesAndConditionLabels)
{
    load(Edition::Dos);
    EXPECT_EQ(GetAttackActionName(0), texts.getBaseAttackActionName(9));
    EXPECT_EQ(GetAttackActionName(1), texts.getAttackModeAltName(8));
    EXPECT_EQ(GetAttackActionName(5), texts.getBaseAttackActionName(3));
    // Two empty names would also be equal, so the name must hold text before the wrapped action is
    // compared. 260 - 256 = 4, and action 4 has base name 2.
    ASSERT_FALSE(texts.getBaseAttackActionName(2).isEmpty());
    EXPECT_EQ(GetAttackActionName(260), texts.getBaseAttackActionName(2)) << "taken as a byte";

    // Indexed by condition. Conditions 6 and 8 share icon 2, so the mapping cannot be reversed,
    // and 10 is the first condition out of range.
    const int icons[] = {7, 3, 0, 1, 9, 8, 2, 4, 2, 5};
    for (int condition = 0; condition < 10; ++condition)
        EXPECT_EQ(MapSaveSheetIndex(condition), icons[condition]);
    EXPECT_EQ(MapSaveSheetIndex(10), -1);
    EXPECT_EQ(GetSaveSheetLabel(0), texts.getSpecialAttackEffectName(3));
    EXPECT_EQ(GetSaveSheetLabel(9),
              texts.getSpecialAttackEffectName(12) + " (" + texts.getSpecialAttackEffectName(18) + ")");

    // Loading again replaces both the data and the name tables. The same labels sit one place
    // lower in this edition: 3 becomes 2, 12 becomes 11 and 18 becomes 17.
    load(Edition::Bane);
    EXPECT_EQ(GetSaveSheetLabel(0), texts.getSpecialAttackEffectName(2));
    EXPECT_EQ(GetSaveSheetLabel(9),
              texts.getSpecialAttackEffectName(11) + " (" + texts.getSpecialAttackEffectName(17) + ")");
}

} // namespace
