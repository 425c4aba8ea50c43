/*
 * Checks the texts and comparisons that record lists are built from: display names, id labels,
 * archive paths, dice, signed numbers, clamped sums and sort order. Most tests pass small
 * hand-made byte arrays to free functions and compare the exact text or sign that comes back. The
 * edition matters for some of them, so those tests set it before the call.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/recordtext.h"
#include "gamedatatest.h"

namespace {

class RecordTextTest : public GameDataTest {
protected:
    RecordTextTest() { bare(); }
    // The limit of 64 is larger than the literals, so reading has to stop at their zero byte.
    static QString Display(const char* name) { return GetDisplayName(reinterpret_cast<const uint8_t*>(name), 64); }
};

TEST_F(RecordTextTest, NamesShowSlashesAsBlanksAndEqualsAsOf)
{
    // Blanks already beside the first equals sign are not doubled, as in "Ring = Power". The
    // second sign in "A=B =C" does leave two blanks. At either end of a name no outer blank
    // remains.
    const std::pair<const char*, const char*> cases[] = {
        {"Sword=Fire", "Sword of Fire"},
        {"Ring = Power", "Ring of Power"},
        {"Staff/Fire", "Staff Fire"},
        {"=Fire", "of Fire"},
        {"Cloak=", "Cloak of"},
        {"A=B =C", "A of B  of C"},
        {"=", "of"},
        {"Sword/=Fire", "Sword of Fire"},
        {"Dagger", "Dagger"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(Display(stored), shown) << stored;
    EXPECT_EQ(GetDisplayName(nullptr, 10), "");

    data->m_bW8 = true;
    const uint8_t wide[] = {'A', 0, '=', 0, 'B', 0, 0, 0};
    EXPECT_EQ(GetDisplayName(wide, sizeof wide), "A=B") << "Wizardry 8 names are shown as stored";
}

TEST_F(RecordTextTest, LabelsNameTheRecordAndItsNumber)
{
    EXPECT_EQ(FormatIdLabel(12, "Long Sword"), "Long Sword {id 12}");
    // The edition is chosen first, then the item layout is set up, and only then is a label asked
    // for.
    SetEditionConstants(ConstantSet::W7);
    InitializeItemLayout();
    const uint8_t named[] = "Ring=Power";
    const uint8_t empty[] = "";
    EXPECT_EQ(GetRecordLabel(7, kRecordItem, named), "Ring of Power {id 7}");
    EXPECT_EQ(GetRecordLabel(7, kRecordItem, empty), "") << "an empty name gets an empty label";
    // These kinds are asked for without a record and yield an empty label, not a bare id.
    for (const int kind : {kRecordLoot, kRecordMissile, kRecordMonsterModelScript, kRecordNamedPoint})
        EXPECT_EQ(GetRecordLabel(0, kind), "") << kind;
}

TEST_F(RecordTextTest, RecordKindsNameTheirFilesInTheArchives)
{
    EXPECT_EQ(GetRecordKindName(kRecordEncounterTable), "encounter table");
    EXPECT_EQ(GetRecordKindName(kRecordSpellSound), "");
    EXPECT_EQ(GetRecordKindName(17), "");
    EXPECT_EQ(GetKindArchivePath(kRecordMonsterBehaviourScript), "\\data\\monsters\\monsters.slf");
    // The kind decides folder and extension: a spell sound gets both, a monster model script just
    // the extension.
    EXPECT_EQ(GetKindResourcePath("fireball", kRecordSpellSound), "spells\\sounds\\fireball.wav");
    EXPECT_EQ(GetKindResourcePath("orc", kRecordMonsterModelScript), "orc.mls");
}

// A record with a 16-bit bonus at 0, rolls at 2 and sides at 3.
constexpr RecordField kBonus{0, FieldType::I16}, kRolls{2}, kSides{3};

// The bonus is stored low byte first in two's complement, so -2 becomes FE FF.
std::array<uint8_t, 4> Dice(int bonus, int rolls, int sides)
{
    return {uint8_t(bonus & 0xFF), uint8_t((bonus >> 8) & 0xFF), uint8_t(rolls), uint8_t(sides)};
}

TEST_F(RecordTextTest, DiceShowTheirRange)
{
    struct Case {
        int bonus, rolls, sides;
        const char* range;
        const char* dice;
    };
    // The range runs from rolls + bonus to rolls * sides + bonus, with neither end below 0: 1d4-2
    // would give -1 to 2 and shows 0 to 2. Without sides the rolls add nothing, so 3d0+5 is 5 to
    // 5. All zeros give an empty text.
    const Case cases[] = {
        {3, 2, 6, "2d6+3 (5 to 15)", "2d6+3"},
        {2, 3, 6, "3d6+2 (5 to 20)", "3d6+2"},
        {-2, 1, 4, "1d4-2 (0 to 2)", "1d4-2"},
        {0, 2, 8, "2d8 (2 to 16)", "2d8"},
        {-2, 0, 0, "0d0-2 (0 to 0)", "0d0-2"},
        {5, 3, 0, "3d0+5 (5 to 5)", "3d0+5"},
        {0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto record = Dice(c.bonus, c.rolls, c.sides);
        EXPECT_EQ(FormatDiceRange(record.data(), kBonus, kRolls, kSides), c.range);
        EXPECT_EQ(FormatDice(record.data(), kBonus, kRolls, kSides), c.dice);
    }
}

TEST_F(RecordTextTest, NumbersFollowTheirFlags)
{
    EXPECT_EQ(FormatSignedValue(0, 0), "");
    EXPECT_EQ(FormatSignedValue(0, kNumberShowZero), "0");
    // Negation comes before the sign is chosen, so 5 becomes "-5" and gets no plus.
    EXPECT_EQ(FormatSignedValue(5, kNumberNegate | kNumberShowSign), "-5");
    EXPECT_EQ(FormatSignedValue(-3, kNumberShowSign), "-3");
    EXPECT_EQ(FormatSignedValue(3, kNumberShowSign), "+3");
    const uint8_t record[] = {0xFE, 0, 200};
    EXPECT_EQ(FormatSignedByte(record, 0, 0), "-2");
    EXPECT_EQ(FormatByteValue(record, 1, 0), "");
    EXPECT_EQ(FormatByteValue(record, 1, kNumberShowZero | kNumberShowSign), "0");
    // Byte values are unsigned, and the negate flag leaves them as they are.
    EXPECT_EQ(FormatByteValue(record, 2, kNumberNegate), "200");
}

TEST_F(RecordTextTest, AddingKeepsWithinTheBoundsAndMaxWins)
{
    int value = 250;
    AddClamped(value, 0, 255, 10);
    EXPECT_EQ(value, 255);
    // With the lower bound above the upper one, 255 is brought to 100, the maximum.
    AddClamped(value, 300, 100, 0);
    EXPECT_EQ(value, 100);
    // INT_MAX + 1 does not fit in an int, so the sum must not wrap round to a negative number
    // before it is clamped.
    value = INT_MAX;
    AddClamped(value, INT_MIN, INT_MAX, 1);
    EXPECT_EQ(value, INT_MAX);
}

TEST_F(RecordTextTest, ComparisonsSortByTheField)
{
    // The average is rolls * (sides + 1) / 2 + bonus: 2 * 4 / 2 = 4 against 7 / 2 + 1 = 4.5.
    // Rounding to whole numbers could lose that difference.
    const auto small = Dice(0, 2, 3);  // average 4
    const auto larger = Dice(1, 1, 6); // average 4.5
    const auto same = Dice(1, 2, 2);   // average 4
    // The fields go in as sides, rolls, bonus, the reverse of FormatDice; they share one type, so
    // the compiler would accept a mix-up.
    EXPECT_EQ(CompareAverageDice(small.data(), larger.data(), kSides, kRolls, kBonus), -1);
    EXPECT_EQ(CompareAverageDice(larger.data(), small.data(), kSides, kRolls, kBonus), 1);
    EXPECT_EQ(CompareAverageDice(small.data(), same.data(), kSides, kRolls, kBonus), 0);

    const uint8_t a[] = {0xFF, 0xFF, 0xFF, 0x7F}; // bytes -1, 255; short -1; int 0x7FFFFFFF
    const uint8_t b[] = {0x01, 0x00, 0x00, 0x80}; // bytes 1, 0; int 0x80000000 (most negative)
    EXPECT_LT(CompareSignedByte(a, b, 0), 0);
    EXPECT_GT(CompareUnsignedByte(a, b, 0), 0);
    EXPECT_LT(CompareShort(a, b, 0), 0);
    // The difference is 4294967295, which would read as -1 in 32 bits and reverse the order.
    EXPECT_GT(CompareInt(a, b, 0), 0) << "a difference beyond 32 bits keeps its sign";
}

} // namespace
