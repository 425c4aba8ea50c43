/*
 * Turns the numbers of the game-information block and the rule tables into the cell texts of the
 * race and profession tables. The functions taking a GameInfo pick one race's or profession's
 * values out of flat arrays stored attribute by attribute or resistance by resistance, while the
 * experience rows come from the loaded game data. Resistance, skill and attribute names are looked
 * up in g_pTextHelper, so the edition constants and name tables must be set before a call.
 */
#include "gameinfotexts.h"

#include "editionconstants.h"
#include "gamerules.h"
#include "globals.h"
#include "platform/format.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include <QtEndian>
#include <algorithm>

namespace {

QString Resistance(int n)
{
    return g_pTextHelper->getResistanceName(n);
}

// The bonuses are fixed texts chosen by race number, with just the names looked up. Where a bonus
// depends on an attribute, the formula itself is shown, with the first three letters of attribute
// 3's name in it; nothing is calculated. Any other race gives an empty cell.
QString ResistanceModifiers(int race)
{
    const QString a = g_pTextHelper->getAttributeName(3).left(3);
    switch (race) {
    case 0:
        return FormatText(QStringLiteral("+20 %s"), Resistance(11));
    case 1:
        return FormatText(QStringLiteral("+20 %s"), Resistance(9));
    case 2:
    case 4:
        return FormatText(QStringLiteral("+(%s/5)*5 %s, +(%s/5)*5 %s"), a, Resistance(6), a, Resistance(12));
    case 3:
        return FormatText(QStringLiteral("+(%s/5)*5 %s"), a, Resistance(12));
    case 5:
        return FormatText(QStringLiteral("+25 %s, %s, %s, %s, %s"), Resistance(12), Resistance(4), Resistance(7),
                          Resistance(10), Resistance(11));
    case 6:
    case 7:
        return FormatText(QStringLiteral("+25 %s, +10 %s, -20 %s"), Resistance(10), Resistance(8), Resistance(3));
    case 8:
        return FormatText(QStringLiteral("+15 %s, +20 %s, +20 %s"), Resistance(7), Resistance(4), Resistance(3));
    case 9:
        return FormatText(QStringLiteral("+20 %s"), Resistance(3));
    case 10:
        return FormatText(QStringLiteral("+25 %s, +15 %s"), Resistance(12), Resistance(3));
    default:
        return {};
    }
}

QString RaceFeatures(int race)
{
    if (race == 5)
        return QStringLiteral("-2 AC bonus, +1 To Mana Regen, -1/3 of Max Encumbrance");
    if (race == 6)
        return QStringLiteral("-1 To Mana Regen");
    return {};
}

// Lower case for A to Z only, as the game's names hold other letters too.
QString LowerAsciiLetters(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return text;
}

// The first skill replaces the placeholder and the second is added after a comma. Lower-casing
// comes last, so it covers the joined text.
QString FavouriteSkills(const ProfessionRules& rules, bool bane)
{
    const std::array<int, 2>& skills = bane ? rules.favouritesW6 : rules.favouritesW7;
    QString text = QStringLiteral("<none>");
    if (skills[0] != kNoSkill)
        text = g_pTextHelper->getSkillName(skills[0]);
    if (skills[1] != kNoSkill)
        text += ", " + g_pTextHelper->getSkillName(skills[1]);
    return LowerAsciiLetters(text);
}

QString ProfessionFeatures(int profession, bool bane)
{
    if (profession == 12 || profession == 13)
        return QStringLiteral("AC bonus");
    if (profession == 4 && !bane)
        return FormatText(QStringLiteral("Missile expert: %s x 2, Miss chance -15"),
                          g_pTextHelper->getWeaponEffectName(6));
    return {};
}

// The entry is a 32-bit little-endian number; a missing one counts as 0.
int Experience(int profession, int level)
{
    const uint8_t* value = GetWizData()->getClassExperience(profession, level);
    return value ? int(qFromLittleEndian<quint32>(value)) : 0;
}

} // namespace

QStringList RaceInfoCells(const GameInfo& info, int race)
{
    QStringList cells;
    // With 8 attributes this gives seven cells, 0 to 6. The block keeps 16 races per attribute, so
    // attribute 3 of race 2 is at 16 * 3 + 2 = 50.
    for (int a = 0; a + 1 < std::min(g_nAttributeCount, 8); ++a)
        cells << FormatText(QStringLiteral("%i"), int(info.raceAttributes[size_t(16 * a + race)]));
    return cells << ResistanceModifiers(race) << RaceFeatures(race);
}

QStringList ProfessionInfoCells(const GameInfo& info, int profession, bool bane)
{
    QStringList cells;
    for (int a = 0; a + 1 < std::min(g_nAttributeCount, 8); ++a) {
        // The rows hold 15 professions here, not 16 as for races: attribute 2 of profession 4 is
        // at 34.
        const int value = info.professionAttributes[size_t(15 * a + profession)];
        cells << (value ? FormatText(QStringLiteral("%i"), value) : QString());
    }
    const ProfessionRules& rules = RulesOf(profession);
    const std::array<int, 6>& mana = bane ? rules.manaRegenW6 : rules.manaRegenW7;
    cells << FormatDiceRange(rules.generationHp) << FormatDiceRange(rules.levelUpHp)
          << FormatText(QStringLiteral("%i / %s"), rules.missChanceGeneration, FormatDice(rules.missChanceLevelUp))
          << FormatText(QStringLiteral("%i:%i:%i:%i:%i:%i"), mana[0], mana[1], mana[2], mana[3], mana[4], mana[5]);
    // Both branches add two cells, generation then level-up, so the columns after them stay in
    // place. Wizardry VII splits each into its three skill groups.
    if (bane) {
        cells << FormatDice(kGenerationSpW6) << FormatDice(kLevelUpSpW6);
    } else {
        for (const std::array<int, 3>& sp : {rules.generationSpW7, rules.levelUpSpW7})
            cells << FormatText(QStringLiteral("%i:%i:%i"), sp[0], sp[1], sp[2]);
    }
    return cells << FavouriteSkills(rules, bane) << ProfessionFeatures(profession, bane);
}

std::vector<ResistanceRow> ProfessionResistanceRows(const GameInfo& info, int profession)
{
    // Professions share columns of percentages, so the profession is first mapped to its column.
    // Both clamps keep odd numbers inside the arrays.
    const int column = info.professionColumns[size_t(std::clamp(profession, 0, 13))];
    std::vector<ResistanceRow> rows;
    int base = 0;
    int level = 0;
    for (int i = 0; i < std::min(g_nResistanceCount, 13); ++i) {
        // Ten columns per resistance: resistance 2 in column 5 is at 25.
        const size_t at = size_t(10 * i + std::clamp(column, 0, 9));
        base += info.elementBase[at];
        level += info.elementLevel[at];
        rows.push_back({FormatText(QStringLiteral("%i%%"), info.elementBase[at]),
                        FormatText(QStringLiteral("%i%%"), info.elementLevel[at])});
    }
    // The sums form one extra row after the resistances and carry no percent sign.
    rows.push_back({FormatText(QStringLiteral("%i"), base), FormatText(QStringLiteral("%i"), level)});
    return rows;
}

QStringList ProfessionExperienceRows(int profession)
{
    QStringList rows;
    // The table is read one entry below the level shown: level 2 takes entry 1 and level 17 takes
    // entry 16. The closing increment is the difference of the last two entries, 16 and 15.
    for (int level = 2; level <= 17; ++level)
        rows << FormatText(QStringLiteral("%i"), Experience(profession, level - 1));
    return rows << FormatText(QStringLiteral("+%i"), Experience(profession, 16) - Experience(profession, 15));
}
