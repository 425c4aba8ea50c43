/*
 * Checks the text cells that the profession and race tables show, built from the rules read out of
 * a game and its program files. loadGame() writes both, starts the program and fills texts; the
 * row functions then turn numbers from m_gameInfo into strings. Skill, attribute and resistance
 * names are looked up in texts, so the expected rows follow the loaded names.
 */
#include "gamedatatest.h"

#include "gamedata/gameinfotexts.h"
#include "programfiles.h"
#include "recordtables.h"

using fixtures::Edition;
using fixtures::Installation;
using fixtures::Table;

namespace {

class GameInfoTextsTest : public GameDataTest {
protected:
    // The order matters: game and program files have to be on disk before start(), and the string
    // arrays are loaded only after it, when the game's texts are available. Without the program
    // files the attribute tables would stay zero.
    void loadGame(Edition edition)
    {
        Installation game(gameFolder(), edition);
        // Profession 4's experience: 1000 a level, 2500 from level 16 on.
        for (int level = 1; level <= 16; ++level)
            fixtures::PutField(game, Table::Experience, 16 * 4 + level - 1, 0, 4, level < 16 ? 1000 * level : 17500);
        game.write();
        fixtures::WriteProgramFiles(gameFolder(), edition, fixtures::PatternProgramTables(edition));
        setProfile(gameFolder());
        start();
        texts.LoadStringArrays();
    }

    // Keeps the long lists of expected race modifiers readable.
    QString resistance(int n) const { return texts.getResistanceName(n); }
};

TEST_F(GameInfoTextsTest, AProfessionRowShowsTheRulesOfItsEdition)
{
    loadGame(Edition::Dos);
    const GameInfo& info = data->m_gameInfo;
    QStringList attributes;
    // The table is stored attribute by attribute, 15 entries each, so profession 4's third
    // attribute is entry 15 * 2 + 4 = 34. A zero gives an empty cell here, whereas a race row
    // shows "0".
    for (int a = 0; a < 7; ++a) {
        const int value = info.professionAttributes[size_t(15 * a + 4)];
        attributes << (value ? QString::number(value) : QString());
    }
    // Seven attribute cells come first, so the rules start at cell 7. The range in brackets is
    // worked out from the dice: 2d4+4 runs from 2 + 4 = 6 to 8 + 4 = 12.
    const QStringList four =
        attributes + QStringList{"2d4+4 (6 to 12)",
                                 "1d5+5 (6 to 10)",
                                 "2 / 1d4+1",
                                 "1:1:2:2:2:1",
                                 "7:7:5",
                                 "6:5:5",
                                 texts.getSkillName(7).toLower() + ", " + texts.getSkillName(12).toLower(),
                                 "Missile expert: " + texts.getWeaponEffectName(6) + " x 2, Miss chance -15"};
    EXPECT_EQ(ProfessionInfoCells(info, 4, false), four);
    const QStringList zero = ProfessionInfoCells(info, 0, false);
    EXPECT_EQ(zero.mid(7), (QStringList{"1d5+5 (6 to 10)", "1d5+5 (6 to 10)", "3 / 1d4+1", "1:1:1:1:1:1", "10:6:3",
                                        "8:6:3", "<none>", ""}));
    EXPECT_EQ(ProfessionInfoCells(info, 13, false).mid(7),
              (QStringList{"1d5+3 (4 to 8)", "1d5+3 (4 to 8)", "2 / 1d4+2", "2:1:2:2:1:1", "8:7:4", "6:6:4",
                           texts.getSkillName(9).toLower() + ", " + texts.getSkillName(17).toLower(), "AC bonus"}));

    // Sixteen stored levels give seventeen rows. The last is the step repeated from then on, the
    // difference of the last two entries: 17500 - 15000 = 2500.
    const QStringList experience = ProfessionExperienceRows(4);
    ASSERT_EQ(experience.size(), 17);
    EXPECT_EQ(experience[0], "1000") << "level 2";
    EXPECT_EQ(experience[15], "17500") << "level 17";
    EXPECT_EQ(experience[16], "+2500") << "18 and above";

    // Thirteen resistances and a sum. Professions share ten columns of base values, so the
    // profession is first mapped to its column, and the entry is 10 * i plus that column.
    const std::vector<ResistanceRow> rows = ProfessionResistanceRows(info, 4);
    ASSERT_EQ(rows.size(), 14u);
    int base = 0;
    for (int i = 0; i < 13; ++i) {
        const int value = info.elementBase[size_t(10 * i + info.professionColumns[4])];
        EXPECT_EQ(rows[size_t(i)].base, QString("%1%").arg(value));
        base += value;
    }
    EXPECT_EQ(rows[13].base, QString::number(base)) << "the sum has no percent sign";
}

TEST_F(GameInfoTextsTest, WizardryViShowsItsOwnManaSkillPointsAndFavourites)
{
    loadGame(Edition::Bane);
    // The last argument selects the Wizardry VI rules. The two dice cells at the start and the
    // cell after them match the Dos row for the same profession; the rest differ.
    const QStringList four = ProfessionInfoCells(data->m_gameInfo, 4, true);
    EXPECT_EQ(four.mid(7),
              (QStringList{"2d4+4 (6 to 12)", "1d5+5 (6 to 10)", "2 / 1d4+1", "1:1:1:1:1:1", "1d9+9", "1d6+4",
                           texts.getSkillName(11).toLower() + ", " + texts.getSkillName(7).toLower(), ""}));
    EXPECT_EQ(ProfessionInfoCells(data->m_gameInfo, 0, true)[13], "<none>");
    EXPECT_EQ(ProfessionInfoCells(data->m_gameInfo, 9, true)[10], "1:1:1:1:3:3");
}

TEST_F(GameInfoTextsTest, RaceRowsShowTheirValuesEvenZeroAndTheirResistanceModifiers)
{
    loadGame(Edition::Dos);
    const QString a = texts.getAttributeName(3).left(3);
    // One entry for each race, in order. Resistances that share a value are listed after a single
    // number, as for race 5; different values each get their own.
    const QString modifiers[] = {
        "+20 " + resistance(11),
        "+20 " + resistance(9),
        "+(" + a + "/5)*5 " + resistance(6) + ", +(" + a + "/5)*5 " + resistance(12),
        "+(" + a + "/5)*5 " + resistance(12),
        "+(" + a + "/5)*5 " + resistance(6) + ", +(" + a + "/5)*5 " + resistance(12),
        "+25 " + resistance(12) + ", " + resistance(4) + ", " + resistance(7) + ", " + resistance(10) + ", " +
            resistance(11),
        "+25 " + resistance(10) + ", +10 " + resistance(8) + ", -20 " + resistance(3),
        "+25 " + resistance(10) + ", +10 " + resistance(8) + ", -20 " + resistance(3),
        "+15 " + resistance(7) + ", +20 " + resistance(4) + ", +20 " + resistance(3),
        "+20 " + resistance(3),
        "+25 " + resistance(12) + ", +15 " + resistance(3),
    };
    // A copy is changed, so the loaded game stays as it was. The zero is put at attribute 2 of
    // race 3, in a table with 16 entries for each attribute.
    GameInfo info = data->m_gameInfo;
    info.raceAttributes[16 * 2 + 3] = 0;
    for (int race = 0; race < 11; ++race) {
        SCOPED_TRACE(race);
        const QStringList cells = RaceInfoCells(info, race);
        ASSERT_EQ(cells.size(), 9);
        EXPECT_EQ(cells[7], modifiers[race]);
        EXPECT_EQ(cells[8], race == 5   ? "-2 AC bonus, +1 To Mana Regen, -1/3 of Max Encumbrance"
                            : race == 6 ? "-1 To Mana Regen"
                                        : "");
    }
    EXPECT_EQ(RaceInfoCells(info, 3)[2], "0");
}

} // namespace
