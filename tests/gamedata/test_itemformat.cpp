/*
 * Checks the texts and values that the item functions derive from a raw item record. A test picks
 * an edition with load or bareW8, which also sets the matching offsets, writes a few fields into a
 * byte buffer with the put helpers, and compares the result with a literal text or with names from
 * the loaded name tables. The buffer and the offsets belong to the fixture, so bytes written for
 * one edition stay in place until clear or a later write replaces them.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/itemformat.h"
#include "gamedata/recordlayouts.h"
#include "gamedatatest.h"
#include "namegroups.h"

#include <array>
#include <cstring>

namespace {

using fixtures::Edition;

// Field offsets of the item records as the games store them.
struct Offsets {
    // The three tables below are filled by position, so a field added or moved here shifts the
    // values behind it in all of them.
    int price, chargesBonus, chargesRolls, chargesSides, damageBonus, damageRolls, damageSides, spell, spellLevel,
        weight, effects, professions, races, genders, flags, type, appearance, identify, regeneration, cursed, invoke,
        effectStrength, modes;
};
constexpr Offsets kBane{16, 20, 22, 23, 24, 26, 27, 28, 29, 30, 46, 54, 56, 58, 59, 60, 61, 0, 66, 63, 68, 65, 72};
constexpr Offsets kW7{22, 26, 28, 29, 30, 32, 33, 34, 35, 36, 42, 50, 52, 54, 55, 56, 57, 59, 60, 61, 62, 69, 70};
constexpr Offsets kW8{134, 103, 105, 106, 74, 76,  77, 99,  100, 138, 80, 118,
                      120, 124, 65,  62,  63, 133, 0,  140, 101, 96,  78};

class ItemFormatTest : public GameDataTest {
protected:
    // A game of the edition with the name tables of its text database.
    void load(Edition edition)
    {
        // The text groups must be in the installation before write puts it on disk, and the game
        // must be started before its string arrays are loaded.
        fixtures::Installation installation(gameFolder(), edition);
        installation.text.groups = fixtures::NameGroups(edition);
        installation.write();
        setProfile(gameFolder());
        start();
        ASSERT_TRUE(data->m_bInitialized);
        texts.LoadStringArrays();
        // Every edition but Bane takes the Wizardry VII offsets, Dos among them. After a second
        // load the same field name can lead to another byte.
        at = edition == Edition::Bane ? kBane : kW7;
    }
    // Wizardry 8 layouts without a game behind them.
    void bareW8()
    {
        // These settings are made through free functions and so are held outside the fixture
        // object; a test has to choose its edition before it formats anything.
        bare().m_bW8 = true;
        SetEditionConstants(ConstantSet::W8);
        InitializeItemLayout();
        at = kW8;
    }

    void put8(int offset, int value) { item[std::size_t(offset)] = uint8_t(value); }
    void put16(int offset, int value)
    {
        // The low byte goes first. A value of -1 becomes FF FF, which gives -1 back only to a
        // reader that takes the field as signed.
        put8(offset, value & 0xFF);
        put8(offset + 1, (value >> 8) & 0xFF);
    }
    void put32(int offset, int value)
    {
        for (int i = 0; i < 4; ++i)
            put8(offset + i, (value >> (8 * i)) & 0xFF);
    }
    // Neither load nor bareW8 empties the record, so rows of a table and tests that change edition
    // call this to start from zeros.
    void clear() { item.fill(0); }

    std::array<uint8_t, 512> item{};
    Offsets at{};
};

TEST_F(ItemFormatTest, TypePredicatesFollowTheEdition)
{
    load(Edition::Dos);
    EXPECT_TRUE(IsItemStackType(2));
    EXPECT_FALSE(IsItemAttackType(4));
    EXPECT_TRUE(IsItemWeaponType(11)) << "shields take a hand";
    EXPECT_TRUE(IsItemArmorType(11));
    // Groups do not follow the order of the types: 11 has group 5, while 5 and 13 share group 6. A
    // type of -1 is accepted and gives group 0.
    const std::pair<int, int> groups[] = {{-1, 0}, {0, 1}, {1, 1},  {2, 2}, {12, 2}, {16, 2},
                                          {3, 3},  {4, 4}, {11, 5}, {5, 6}, {13, 6}};
    for (const auto& [type, group] : groups)
        EXPECT_EQ(GetItemTypeGroup(type), group) << type;

    // Types 4 and 11 now answer the other way round, so the predicates must consult the current
    // edition at each call.
    bareW8();
    EXPECT_TRUE(IsItemStackType(2));
    EXPECT_TRUE(IsItemAttackType(4));
    EXPECT_TRUE(IsItemStackType(23));
    EXPECT_FALSE(IsItemArmorType(11));
}

TEST_F(ItemFormatTest, PricesWeightsAndSpellsInBothForms)
{
    load(Edition::Dos);
    struct Case {
        int price, weight;
        const char *longPrice, *shortPrice, *longWeight, *shortWeight;
    };
    // Weights are in tenths of a pound: 15 shows as 1.5 and 120 keeps its decimal as 12.0. Zero
    // and negative values give no text; a weight of -3 is stored as FFFD and would show as 6553.3
    // if it were read unsigned.
    const Case cases[] = {
        {250, 15, "250 gp", "250", "1.5 lbs", "1.5"},
        {0, 0, "", "", "", ""},
        {-5, -3, "", "", "", ""},
        {1, 120, "1 gp", "1", "12.0 lbs", "12.0"},
    };
    for (const Case& c : cases) {
        clear();
        put32(at.price, c.price);
        put16(at.weight, c.weight);
        EXPECT_EQ(FormatItemPrice(item.data(), false), c.longPrice) << c.price;
        EXPECT_EQ(FormatItemPrice(item.data(), true), c.shortPrice) << c.price;
        EXPECT_EQ(FormatItemWeight(item.data(), false), c.longWeight) << c.weight;
        EXPECT_EQ(FormatItemWeight(item.data(), true), c.shortWeight) << c.weight;
    }

    clear();
    EXPECT_EQ(FormatItemSpell(item.data(), false), "") << "no spell held";
    // With a spell but a power level of 0, the long form says that the character's skill counts,
    // while the short form just prints the 0 in brackets.
    put8(at.spell, 5);
    const QString spell = texts.getSpellName(5);
    EXPECT_EQ(FormatItemSpell(item.data(), false), spell + " Lvl 0 (character's skill used)");
    EXPECT_EQ(FormatItemSpell(item.data(), true), spell + "(0)");
    put8(at.spellLevel, 3);
    EXPECT_EQ(FormatItemSpell(item.data(), false), spell + " Lvl 3");
    // The power level of 3 written above is still in the record, so either of the two bytes is
    // enough for HasItemSpell.
    put8(at.spell, 0);
    EXPECT_TRUE(HasItemSpell(item.data())) << "a power level alone holds a spell on Wizardry VII";
}

TEST_F(ItemFormatTest, DamageIsADiceRangeOrAWizardry8Percentage)
{
    load(Edition::Dos);
    // The range runs from one per die to the full sides, each plus the bonus: 3+2=5 up to
    // 3*6+2=20. With the bonus of -1 below it becomes 2 to 17.
    put16(at.damageBonus, 2);
    put8(at.damageRolls, 3);
    put8(at.damageSides, 6);
    EXPECT_EQ(FormatItemDamage(item.data()), "3d6+2 (5 to 20)");
    put16(at.damageBonus, -1);
    EXPECT_EQ(FormatItemDamage(item.data()), "3d6-1 (2 to 17)");

    bareW8();
    clear();
    // On Wizardry 8 the type decides the form. Type 3 shows its bonus times ten as a percentage, 4
    // becoming +40%, whereas type 1 keeps the dice form even with no dice, where both ends of the
    // range equal the bonus.
    put8(at.type, 3);
    put16(at.damageBonus, 4);
    EXPECT_EQ(FormatItemDamage(item.data()), "Damage: +40%");
    put8(at.type, 1);
    EXPECT_EQ(FormatItemDamage(item.data()), "0d0+4 (4 to 4)");
}

TEST_F(ItemFormatTest, MasksShowEveryFirstLetterInTheCaseOfItsBit)
{
    load(Edition::Dos);
    // Bit 0 belongs to the first letter. With bits 0 and 2 set, the first and third letters are
    // capitals and the other nine stay small, so the text has the same length for any mask.
    put16(at.races, 0b101);
    EXPECT_EQ(FormatItemRaceMask(item.data()), "HeDghfldfrm");
    put16(at.professions, 0x3FFF);
    EXPECT_EQ(FormatItemProfessionMask(item.data()), "FMPTRABPVBLSMN");
    put8(at.genders, 2);
    EXPECT_EQ(FormatItemGenderMask(item.data()), "mF");
}

TEST_F(ItemFormatTest, AttackModesHandsAndPrimaryFollowTheType)
{
    load(Edition::Dos);
    // The mode mask is still zero here, and type 3 then shows mode 8. Once a bit is set the mask
    // alone decides, as the next check shows with modes 0 and 2.
    put8(at.type, 3);
    EXPECT_EQ(FormatItemAttackModes(item.data()), texts.getAttackModeName(8)) << "an empty mask of type 3";
    put16(at.modes, 0b101);
    EXPECT_EQ(FormatItemAttackModes(item.data()), texts.getAttackModeName(0) + " " + texts.getAttackModeName(2));
    // Bits 2 and 3 are set together for 2H and P/S; with both clear the answers are 1H and P.
    put8(at.flags, 0b1100);
    EXPECT_EQ(FormatItemHands(item.data()), "2H");
    EXPECT_EQ(FormatItemPrimarySecondary(item.data()), "P/S");
    put8(at.flags, 0);
    EXPECT_EQ(FormatItemHands(item.data()), "1H");
    EXPECT_EQ(FormatItemPrimarySecondary(item.data()), "P");

    // The mask of two modes is still in the record, so the empty text shows that the type is
    // looked at before the mask.
    put8(at.type, 6);
    EXPECT_EQ(FormatItemAttackModes(item.data()), "");
    EXPECT_EQ(FormatItemHands(item.data()), "") << "armour has no hands";
    put8(at.type, 1);
    put16(at.modes, 0);
    EXPECT_EQ(FormatItemAttackModes(item.data()), "") << "only type 3 stands for mode 8";
}

TEST_F(ItemFormatTest, WeaponEffectsEndBeforeTheirLastComma)
{
    load(Edition::Dos);
    EXPECT_EQ(FormatItemWeaponEffects(item.data()), "");
    // Each effect has a byte of its own: its position picks the name and its value is the
    // percentage. Position 1 stays zero and is left out, without a gap or a stray comma.
    put8(at.effects + 0, 10);
    put8(at.effects + 2, 25);
    EXPECT_EQ(FormatItemWeaponEffects(item.data()),
              texts.getWeaponEffectName(0) + " 10%, " + texts.getWeaponEffectName(2) + " 25%");
    // The strength belongs to the whole list and is added once at its end; while it was 0 above,
    // it did not appear.
    put8(at.effectStrength, 4);
    EXPECT_EQ(FormatItemWeaponEffects(item.data()),
              texts.getWeaponEffectName(0) + " 10%, " + texts.getWeaponEffectName(2) + " 25% (Str 4)");
}

TEST_F(ItemFormatTest, ResistancesInTheFormOfEachEdition)
{
    load(Edition::Dos);
    constexpr int kPair1 = 40, kPair2 = 41;
    // Two values share this byte: the high half 2 picks the name and the low half 3 is the tens of
    // the percentage, giving 30%. In the next byte 0x15 gives 50% of name 1, and the text follows
    // the order of the bytes, not of the names.
    put8(kPair1, 0x23);
    EXPECT_EQ(FormatItemResistances(item.data()), "30% " + texts.getResistanceName(2));
    put8(kPair2, 0x15);
    EXPECT_EQ(FormatItemResistances(item.data()),
              "30% " + texts.getResistanceName(2) + ", 50% " + texts.getResistanceName(1));
    put8(kPair1, 0);
    put8(kPair2, 0);
    EXPECT_EQ(FormatItemResistances(item.data()), "");

    load(Edition::Bane);
    constexpr int kBaneResistances = 33;
    clear();
    // Bane has one byte for each resistance with the percentage as it is. Names are counted from
    // 1, so byte 0 uses name 1 and byte 3 uses name 4.
    put8(kBaneResistances + 0, 20);
    put8(kBaneResistances + 3, 5);
    EXPECT_EQ(FormatItemResistances(item.data()),
              "20% " + texts.getResistanceName(1) + ", 5% " + texts.getResistanceName(4));
    // The byte is signed: 0xF6 is 246, which less 256 is -10.
    put8(kBaneResistances + 3, 0xF6);
    EXPECT_EQ(FormatItemResistances(item.data()),
              "20% " + texts.getResistanceName(1) + ", -10% " + texts.getResistanceName(4));

    // Six signed bytes on Wizardry 8, as the game reads them.
    bareW8();
    clear();
    put8(111 + 1, 0xE4);
    put8(111 + 5, 40);
    EXPECT_EQ(FormatItemResistances(item.data()),
              "-28% " + texts.getResistanceName(2) + ", 40% " + texts.getResistanceName(6));
}

TEST_F(ItemFormatTest, RegenerationIsStoredInTheFormOfEachEdition)
{
    struct Case {
        Edition edition;
        int value, regenerationByte, drainByte;
    };
    // Dos packs both directions into one byte, gain in the low half and drain in the high half, so
    // -2 becomes 0x20. Bane keeps them in two bytes, of which the unused one must be 0. A
    // drainByte of -1 means the edition has no second byte to check.
    const Case cases[] = {
        {Edition::Dos, 3, 0x03, -1}, {Edition::Dos, -2, 0x20, -1}, {Edition::Dos, 0, 0x00, -1},
        {Edition::Bane, 4, 4, 0},    {Edition::Bane, -6, 0, 6},    {Edition::Bane, 0, 0, 0},
    };
    constexpr int kBaneDrain = 67;
    for (const Case& c : cases) {
        load(c.edition);
        // Starting from 0xEE reveals a byte that the setter leaves unwritten, such as the drain
        // byte for a positive value on Bane.
        item.fill(0xEE);
        SetItemRegeneration(item.data(), c.value);
        EXPECT_EQ(item[std::size_t(at.regeneration)], c.regenerationByte) << c.value;
        if (c.drainByte >= 0) {
            EXPECT_EQ(item[kBaneDrain], c.drainByte) << c.value;
        }
        // The start value of 99 proves that the number is handed back even when it is 0 and the
        // text is empty.
        int shown = 99;
        EXPECT_EQ(FormatItemRegeneration(item.data(), &shown), c.value ? QString::asprintf("%+d", c.value) : "");
        EXPECT_EQ(shown, c.value);
    }
}

TEST_F(ItemFormatTest, IdentifyingNeedsTheSkillAndSpellLevelOfTheComplexity)
{
    load(Edition::Dos);
    // The levels fit a third of the complexity rounded up, but at least 1: 0 gives 1, 4 gives 2,
    // and 7 and 9 both give 3.
    const std::pair<int, int> levels[] = {{0, 1}, {1, 1}, {4, 2}, {7, 3}, {9, 3}};
    for (const auto& [complexity, level] : levels) {
        put8(at.identify, complexity);
        EXPECT_EQ(FormatItemIdentifySpell(item.data()), texts.getSpellName(64) + QString(" level %1").arg(level))
            << complexity;
    }
    put8(at.identify, 4);
    EXPECT_EQ(FormatItemIdentifySkill(item.data()), texts.getSkillName(24) + texts.getPropertyLabel(0) + " 20");
    put8(at.identify, 0);
    EXPECT_EQ(FormatItemIdentifySkill(item.data()), "No skill required");
    // The flag in bit 0 goes before the complexity: with the complexity still 0, the skill text
    // changes from no skill required, and the spell is no longer named.
    put8(at.flags, 1);
    EXPECT_EQ(FormatItemIdentifySkill(item.data()), "Always identified");
    EXPECT_EQ(FormatItemIdentifySpell(item.data()), "Not required");
}

TEST_F(ItemFormatTest, ChargesTakeTheLabelOfTheFirstRuleThatApplies)
{
    load(Edition::Dos);
    struct Case {
        int type, spell, invoke, flags;
        bool dice;
        const char *label, *value;
    };
    // The rows follow the order of the rules. Type 14 and type 2 win over a spell they also hold,
    // then come spell with invoke, either alone, and the flag 0x20. Without dice the value is
    // infinite, except under the flag, where it is 0. The doubled && shows as a single ampersand
    // in a Qt label.
    const Case cases[] = {
        {14, 1, 1, 0, false, "Special usages:", "infinite"},
        {2, 1, 0, 0, true, "Found quantity:", "2d4 (2 to 8)"},
        {6, 1, 1, 0, false, "Charges for spell && invoke:", "infinite"},
        {6, 1, 0, 0, false, "Charges for spell:", "infinite"},
        {6, 0, 1, 0, true, "Charges for invoke:", "2d4 (2 to 8)"},
        {6, 0, 0, 0x20, false, "Initial charges:", "0"},
        {6, 0, 0, 0x20, true, "Initial charges:", "2d4 (2 to 8)"},
        {6, 0, 0, 0, true, "", ""},
    };
    for (const Case& c : cases) {
        clear();
        put8(at.type, c.type);
        put8(at.spell, c.spell);
        put8(at.invoke, c.invoke);
        put8(at.flags, c.flags);
        if (c.dice) {
            put8(at.chargesRolls, 2);
            put8(at.chargesSides, 4);
        }
        // The last row expects an empty label, so the function must overwrite this text even when
        // no rule applies.
        QString label = "unset";
        EXPECT_EQ(FormatItemCharges(item.data(), &label), c.value) << c.label;
        EXPECT_EQ(label, c.label);
    }

    bareW8();
    clear();
    put8(at.type, 11);
    constexpr int kUsageSkill = 70;
    put8(kUsageSkill, 7);
    QString label;
    EXPECT_EQ(FormatItemCharges(item.data(), &label), "<N/A>");
    EXPECT_EQ(label, "Max Charges:");
    // Wizardry 8 shows only the largest number: 2 plus 3 dice of 4 sides is 14.
    put16(at.chargesBonus, 2);
    put8(at.chargesRolls, 3);
    put8(at.chargesSides, 4);
    EXPECT_EQ(FormatItemCharges(item.data(), &label), "14");
}

TEST_F(ItemFormatTest, SpecialUsagesAndChargeTypesHaveFixedNames)
{
    struct Case {
        Edition edition;
        int code;
        const char* name;
    };
    // The same code has another name in each edition: 4 is a powder on Bane and a feather on Dos.
    // Codes without a name give a fixed text instead of an empty one.
    const Case cases[] = {{Edition::Bane, 4, "Foot Powder"}, {Edition::Bane, 7, "Silver Cross"},
                          {Edition::Bane, 8, "<none>"},      {Edition::Dos, 4, "Feather"},
                          {Edition::Dos, 88, "ELYSIAD"},     {Edition::Dos, 5, "<none>"}};
    for (const Case& c : cases) {
        load(c.edition);
        EXPECT_EQ(GetSpecialUsageName(c.code), c.name) << c.code;
    }
    EXPECT_EQ(GetChargeTypeName(0), "Infinity charges");
    EXPECT_EQ(GetChargeTypeName(4), "Zero-based, persistent");
    EXPECT_EQ(GetChargeTypeName(5), "");
    EXPECT_EQ(GetChargeTypeName(-1), "");
}

TEST_F(ItemFormatTest, AppearanceIsStoredOneLowerOnBane)
{
    load(Edition::Bane);
    // The setter takes one off and the getter adds it again, so callers see 10 while the record
    // holds 9. A null record gives 0.
    SetItemAppearance(item.data(), 10);
    EXPECT_EQ(item[std::size_t(at.appearance)], 9);
    EXPECT_EQ(GetItemAppearance(item.data()), 10);
    EXPECT_EQ(GetItemAppearance(nullptr), 0);
    load(Edition::Dos);
    SetItemAppearance(item.data(), 10);
    EXPECT_EQ(item[std::size_t(at.appearance)], 10);
}

TEST_F(ItemFormatTest, Wizardry8NamesFallBackToTheDefaultsOfTheAppearance)
{
    bareW8();
    constexpr int kIconName = 205, kModelName = 141;
    // A name in the record wins over the default of its appearance. Appearance 200 has no default
    // and gives empty names.
    const std::tuple<int, const char*, const char*, const char*, const char*> cases[] = {
        {1, "", "", "LongSword", "Long Sword"},
        {144, "", "", "rocketlauncher", "rocketlauncher"},
        {200, "", "", "", ""},
        {1, "MyIcon", "My Model", "MyIcon", "My Model"},
    };
    for (const auto& [appearance, icon, model, shownIcon, shownModel] : cases) {
        // The names are copied below without a terminator, so the zeros written here are what ends
        // them and what removes the names of the row before.
        clear();
        put8(at.appearance, appearance);
        std::memcpy(item.data() + kIconName, icon, std::strlen(icon));
        std::memcpy(item.data() + kModelName, model, std::strlen(model));
        EXPECT_EQ(GetItemIconNameW8(item.data()), shownIcon) << appearance;
        EXPECT_EQ(GetItemModelNameW8(item.data()), shownModel) << appearance;
    }
}

TEST_F(ItemFormatTest, AWizardry8AppearanceIsTheImageOfItsPictureName)
{
    bareW8();
    // The keys are in small letters, so a name such as MyIcon is found only if the lookup lowers
    // its case first.
    data->m_mapPictureIndex = {{"longsword", 3}, {"myicon", 7}};
    constexpr int kIconName = 205;
    put8(at.appearance, 1);
    EXPECT_EQ(GetItemAppearance(item.data()), 3) << "the default picture of appearance 1, in any case";
    std::memcpy(item.data() + kIconName, "MyIcon", 6);
    EXPECT_EQ(GetItemAppearance(item.data()), 7);
    // Six bytes of a five-letter name bring its terminator along, which removes the last letter of
    // MyIcon. The name is not in the map, so the result is -1 and not the default picture.
    std::memcpy(item.data() + kIconName, "Other", 6);
    EXPECT_EQ(GetItemAppearance(item.data()), -1);
}

TEST_F(ItemFormatTest, Wizardry8CombinationsNeedBothItems)
{
    bareW8();
    constexpr int kCombine1 = 185, kCombine2 = 189;
    // An entry of -1 stands for no item, while 0 is a valid item number and completes the pair
    // below.
    put32(kCombine1, 3);
    put32(kCombine2, -1);
    EXPECT_FALSE(HasItemCombinationW8(item.data()));
    EXPECT_EQ(FormatItemCombinationW8(item.data()), "");
    put32(kCombine2, 0);
    EXPECT_TRUE(HasItemCombinationW8(item.data()));
}

} // namespace
