/*
 * Checks the text report that the character calculator builds from a profession, race, attributes
 * and levels. One test compares a complete Wizardry VII report; the others pick lines by number
 * from reports on further characters. Those numbers depend on the edition, because Wizardry VII
 * lists three skill groups where Wizardry VI has one total, giving 26 lines against 22. Skill and
 * group names come from the loaded name tables, which SetUp fills before each test.
 */
#include "gamedatatest.h"

#include "gamedata/charcalculator.h"
#include "gamedata/gamerules.h"

using fixtures::Edition;
using fixtures::Installation;

namespace {

class CalculatorTest : public GameDataTest {
protected:
    void SetUp() override
    {
        load(Installation(gameFolder(), Edition::Dos));
        texts.LoadStringArrays();
    }

    QString skill(int n) const { return texts.getSkillName(n); }
    QString group(int n) const { return texts.getSkillGroupName(n); }
};

// The closing line break makes split return one empty piece at the end, which is dropped. Blank
// lines between sections stay and count in the line numbers. EXPECT is used because the ASSERT
// macros cannot stand in a function that returns a value.
QStringList Lines(const QString& report)
{
    EXPECT_TRUE(report.endsWith("\r\n"));
    QStringList lines = report.split("\r\n");
    lines.removeLast();
    return lines;
}

TEST_F(CalculatorTest, AWizardryViiCharacterGetsEveryLineOfTheReport)
{
    CalculatorCharacter c;
    c.profession = 4;
    c.attributes = {16, 10, 12, 18, 17, 16, 10};
    c.level = 5;
    // The free points pair low with low and high with high: a total of 4 to 9 less a share of 0 to
    // 1 leaves 4 to 8. The initiative of 21 fits the sixth attribute, 16, plus level 5.
    const QStringList expected = {
        "------------------------------------------- Generation-Time properties",
        "HP:\t\t\t\t\t2d4+10 (12 to 18), average 15.0",
        "STAMINA:\t\t\t\t192",
        "MANA REGENERATION RATES:\t\t2, 2, 3, 3, 3, 2",
        group(0) + " Skill Points:\t\t\t1d6+3 (4 to 9);  " + skill(7) + ": (0 to 1); free (4 to 8)",
        group(1) + " Skill Points:\t\t\t1d6+3 (4 to 9);  " + skill(12) + ": (0 to 1); free (4 to 8)",
        group(3) + " Skill Points:\t\t\t1d4+1 (2 to 5)",
        "",
        "------------------------------------------- LevelUP-Time properties",
        "HP:\t\t\t\t\t1d5+7 (8 to 12), average 10.0",
        "STAMINA:\t\t\t\t1d4+4 (5 to 8), average 6.5",
        group(0) + " Skill Points:\t\t\t1d5+3 (4 to 8)",
        group(1) + " Skill Points:\t\t\t1d5+2 (3 to 7)",
        group(3) + " Skill Points:\t\t\t1d4+1 (2 to 5)",
        "",
        "------------------------------------------- General properties",
        "CARRYING CAPACITY:\t\t\t249.0",
        "INITIATIVE:\t\t\t\t21",
        "",
        "------------------------------------------- Combat properties",
        "BASE AC:\t\t\t\t9",
        "PRIMARY HAND DAMAGE Bonus:\t\t1",
        "PRIMARY HAND TO HIT Bonus:\t\t1",
        "SECONDARY HAND TO HIT Bonus:\t\t0",
        "ATTACKS PER ROUND:\t\t\t2",
        "SWINGS PER ATTACK:\t\t\t1d2",
    };
    EXPECT_EQ(Lines(BuildCalculatorReport(c)), expected);
}

TEST_F(CalculatorTest, AWizardryViCharacterOfRaceFiveGetsItsFavouritesAndTheFreePoints)
{
    CalculatorCharacter c;
    c.bane = true;
    c.race = 5;
    c.profession = 4;
    c.secondGender = true;
    c.attributes = {10, 12, 14, 16, 15, 13, 9};
    c.level = 6;
    // The earlier level is higher than the present 6 and is the one that counts: the initiative of
    // 22 below is the sixth attribute, 13, plus 9.
    c.maxPreviousLevel = 9;
    const QStringList lines = Lines(BuildCalculatorReport(c));
    // Stops the test before a shorter report is indexed past its end.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], "HP:\t\t\t\t\t2d4+5 (7 to 13), average 10.0");
    EXPECT_EQ(lines[2], "STAMINA:\t\t\t\t142");
    EXPECT_EQ(lines[3], "MANA REGENERATION RATES:\t\t3, 3, 3, 3, 3, 3");
    // Here the free range pairs opposite ends. Two shares of 4 to 6 take 8 to 12 from 10 to 18,
    // leaving 0 to 10, since 10 - 12 stops at 0. At level-up, 5 - 4 and 10 - 2 give 1 to 8.
    EXPECT_EQ(lines[4], "Total Skill Points:\t\t\t\t1d9+9 (10 to 18);  " + skill(11) + ": 1d3+3 (4 to 6);  " +
                            skill(7) + ": 1d3+3 (4 to 6); free (0 to 10)");
    EXPECT_EQ(lines[7], "HP:\t\t\t\t\t1d5+6 (7 to 11), average 9.0");
    EXPECT_EQ(lines[8], "STAMINA:\t\t\t\t1d4+3 (4 to 7), average 5.5");
    EXPECT_EQ(lines[9], "Total Skill Points:\t\t\t\t1d6+4 (5 to 10);  " + skill(11) + ": 1d2 (1 to 2);  " + skill(7) +
                            ": 1d2 (1 to 2); free (1 to 8)");
    EXPECT_EQ(lines[12], "CARRYING CAPACITY:\t\t\t108.0") << "race 5 carries U, not 1.5 U";
    EXPECT_EQ(lines[13], "INITIATIVE:\t\t\t\t22");
    EXPECT_EQ(lines[16], "BASE AC:\t\t\t\t8");
    EXPECT_EQ(lines[20], "ATTACKS PER ROUND:\t\t\t3");
    EXPECT_EQ(lines[21], "SWINGS PER ATTACK:\t\t\t1d2");
    // The second gender lowers the first base value by 2 and raises the last by 1, so the base is
    // 6, 8, 8, 8, 8, 8, 9. The differences 4 + 4 + 6 + 8 + 7 + 5 + 0 add up to 34.
    EXPECT_EQ(CalculatorBonus(c, {8, 8, 8, 8, 8, 8, 8}), 34);
    // Exactly the corrected base, so nothing is left over as bonus.
    c.attributes = {6, 8, 8, 8, 8, 8, 9};
    EXPECT_EQ(CalculatorBonus(c, {8, 8, 8, 8, 8, 8, 8}), 0) << "the gender correction costs nothing";
}

TEST_F(CalculatorTest, LevelsAndProfessionsAtTheEdges)
{
    struct Case {
        int profession;
        int level;
        int maxPrevious;
        bool bane;
        int line;
        const char* expected;
    };
    // With all attributes at 10, the initiative shows the level used: 0 counts as 1, 25 as 20, and
    // an earlier level 7 outranks a present 3. Profession 0 has no favourite skills, so its lines
    // end after the range. Professions 12 and 13 get a base armour class that falls with level,
    // followed by the Ninjutsu term.
    const Case cases[] = {
        {1, 0, 0, false, 17, "INITIATIVE:\t\t\t\t11"},  // EL 1
        {1, 25, 0, false, 17, "INITIATIVE:\t\t\t\t30"}, // EL at most 20
        {1, 3, 7, false, 17, "INITIATIVE:\t\t\t\t17"},
        {0, 4, 0, true, 4, "Total Skill Points:\t\t\t\t1d9+9 (10 to 18)"},
        {0, 4, 0, true, 9, "Total Skill Points:\t\t\t\t1d6+4 (5 to 10)"},
        {12, 8, 0, false, 20, "BASE AC:\t\t\t\t6 - Ninjutsu/10"},
        {13, 30, 0, false, 20, "BASE AC:\t\t\t\t0 - Ninjutsu/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CalculatorCharacter character;
        character.profession = c.profession;
        character.level = c.level;
        character.maxPreviousLevel = c.maxPrevious;
        character.bane = c.bane;
        character.attributes = {10, 10, 10, 10, 10, 10, 10};
        const QStringList lines = Lines(BuildCalculatorReport(character));
        // The line numbers in the table hold for one edition each, so the length is checked before
        // indexing.
        ASSERT_GT(lines.size(), c.line);
        EXPECT_EQ(lines[c.line], c.expected);
    }
}

} // namespace
