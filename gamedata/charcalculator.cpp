/*
 * Computes what a character gets from its attributes, race, profession and level, and lays it out
 * as tabbed text. BuildCalculatorReport works through four sections and takes its base figures
 * from the profession's rules; the two SkillPoints functions supply the skill lines under either
 * rule set. Divisions between integers truncate at each step, so regrouping a formula changes its
 * results. g_pTextHelper must be set beforehand, as the skill names come from it.
 */
#include "charcalculator.h"

#include "gamerules.h"
#include "globals.h"
#include "platform/format.h"
#include "texthelper.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace {

constexpr const char* kEnd = "\r\n";

// The mean of one die is (sides + 1) / 2, so everything is summed doubled and halved at the end:
// 2d6+3 gives (2 * 7 + 6) * 0.5 = 10.0.
QString DiceAverage(const Dice& dice)
{
    return FormatText(QStringLiteral("%s, average %.1f"), FormatDiceRange(dice),
                      (dice.rolls * (dice.sides + 1) + 2 * dice.bonus) * 0.5);
}

// Hit points: constitution moves the bonus.
Dice HpDice(Dice dice, int a3, int editionBonus)
{
    dice.bonus += (a3 > 15) + (a3 > 17) - (a3 < 8) + editionBonus;
    return dice;
}

// The dice for the first and second favourite skill, in the order of favouritesW6; an empty one
// means that skill gets no points of its own.
struct Favourites {
    std::optional<Dice> x;
    std::optional<Dice> y;
};

Dice D(int sides, int bonus)
{
    return {bonus, 1, sides};
}

// The favourite skills' dice of Wizardry VI, at creation or at level-up.
Favourites FavouriteDiceW6(int profession, const std::array<int, 7>& a, bool levelUp)
{
    // Two attributes are averaged before the division: with a[4] = 15 and a[1] = 12, 27 / 2 / 3 +
    // 2 is 6, hence 1d4+6.
    if (!levelUp) {
        switch (profession) {
        case 1:
        case 5:
            return {D(4, a[1] / 3 + 2), {}};
        case 2:
            return {D(4, a[2] / 3 + 2), {}};
        case 3:
        case 6:
            return {D(4, (a[4] + a[1]) / 2 / 3 + 2), {}};
        case 4:
            return {D(3, (a[3] + a[1]) / 2 / 5 + 1), D(3, (a[5] + a[4]) / 2 / 5 + 1)};
        case 7:
            return {D(4, (a[2] + a[1]) / 2 / 3 + 2), {}};
        case 8:
        case 10:
        case 11:
            return {D(4, (a[5] + a[4]) / 2 / 3 + 2), {}};
        case 9:
            return {D(3, a[1] / 5 + 1), D(3, a[2] / 5 + 1)};
        case 12:
            return {D(3, (a[5] + a[4]) / 2 / 5 + 1), D(3, (a[2] + a[1]) / 2 / 5 + 1)};
        case 13:
            return {D(3, (a[5] + a[4]) / 2 / 5 + 1), D(3, (a[5] + a[4]) / 2 / 5 + 1)};
        default:
            return {};
        }
    }
    // Low attributes can make the bonus negative here; SkillPointsW6 lowers it further by level
    // and drops dice that can no longer reach 1.
    switch (profession) {
    case 1:
    case 5:
        return {D(3, a[1] / 3 - 1), {}};
    case 2:
        return {D(3, a[2] / 3 - 1), {}};
    case 3:
        return {D(3, (a[5] + a[4]) / 2 / 4 - 1), D(2, 0)};
    case 4:
        return {D(2, (a[3] + a[1]) / 2 / 4 - 1), D(2, (a[5] + a[4]) / 2 / 4 - 1)};
    case 6:
        return {D(3, (a[4] + a[1]) / 2 / 3 - 1), {}};
    case 7:
        return {D(3, (a[2] + a[1]) / 2 / 3 - 1), {}};
    case 9:
        return {D(2, a[1] / 4 - 1), D(2, a[2] / 4 - 1)};
    case 11:
        return {D(3, (a[5] + a[4]) / 2 / 3 - 1), {}};
    case 13:
        return {D(3, (a[5] + a[4]) / 2 / 4 - 1), D(2, (a[5] + a[4]) / 2 / 4 - 1)};
    default:
        return {};
    }
}

QString SkillPointsW6(const CalculatorCharacter& c, bool levelUp)
{
    const ProfessionRules& rules = RulesOf(c.profession);
    const Favourites favourites = FavouriteDiceW6(c.profession, c.attributes, levelUp);
    QString parts[2];
    int low = 0;
    int high = 0;
    const std::optional<Dice> dice[2] = {favourites.x, favourites.y};
    for (int k = 0; k < 2; ++k) {
        if (!dice[k])
            continue;
        Dice d = *dice[k];
        // Every three levels take a point off: at level 9, 1d3+4 becomes 1d3+1, that is 2 to 4.
        if (levelUp)
            d.bonus -= c.level / 3;
        if (levelUp ? d.sides + d.bonus <= 0 : d.sides == 0)
            continue;
        parts[k] = FormatText(QStringLiteral(";  %s: %s"), g_pTextHelper->getSkillName(rules.favouritesW6[size_t(k)]),
                              FormatDiceRange(d));
        low += levelUp ? std::max(0, 1 + d.bonus) : 1 + d.bonus;
        high += levelUp ? std::max(0, d.sides + d.bonus) : d.sides + d.bonus;
    }
    // The free range pairs opposite ends, least with the favourites' highest and most with their
    // lowest: favourites of 2 to 4 at level-up leave 5 - 4 = 1 to 10 - 2 = 8.
    const int least = levelUp ? 5 : 10;
    const int most = levelUp ? 10 : 18;
    const QString free = low || high ? FormatText(QStringLiteral("; free (%i to %i)"), std::max(0, least - high),
                                                  std::max(0, most - low))
                                     : QString();
    return FormatText(QStringLiteral("Total Skill Points:\t\t\t\t%s%s%s%s"),
                      FormatDiceRange(levelUp ? kLevelUpSpW6 : kGenerationSpW6), parts[0], parts[1], free) +
           kEnd;
}

QString SkillPointsW7(const CalculatorCharacter& c, bool levelUp, int f)
{
    const ProfessionRules& rules = RulesOf(c.profession);
    const std::array<int, 7>& a = c.attributes;
    static constexpr int kGroups[] = {0, 1, 3};
    // Position i ties a pair to kGroups[i] and to the i-th base value; favourites are matched by
    // the group number instead, which skips 2.
    const std::pair<int, int> pairs[] = {{a[5], a[0]}, {a[4], a[3]}, {a[1], a[2]}};
    QString lines;
    for (size_t i = 0; i < 3; ++i) {
        const int group = kGroups[i];
        const int base = levelUp ? rules.levelUpSpW7[i] : rules.generationSpW7[i];
        // n is the highest total and n / 2 the lowest: attributes 15 and 12 with a base of 8 give
        // 27 / 6 + 8 - 3 = 9, so 4 to 9.
        const int n = std::max(1, (pairs[i].first + pairs[i].second) / 6 + base - 3);
        QString parts[2];
        int lowSum = 0;
        int highSum = 0;
        for (size_t k = 0; k < 2; ++k) {
            if (rules.favouritesW7[k] == kNoSkill || rules.favouriteGroupsW7[k] != group)
                continue;
            // Must not be zero for a favourite in this group. With n = 9, a divisor of 2 and f = 1
            // the range is 4 / 2 - 1 = 1 to 9 / 2 - 1 = 3.
            const int divisor = rules.favouriteDivisorsW7[k];
            const int lo = std::max(0, (n / 2) / divisor - f);
            const int hi = std::max(0, n / divisor - f);
            if (lo || hi) {
                parts[k] = FormatText(QStringLiteral(";  %s: (%i to %i)"),
                                      g_pTextHelper->getSkillName(rules.favouritesW7[k]), lo, hi);
                lowSum += lo;
                highSum += hi;
            }
        }
        // Unlike in SkillPointsW6, low goes with low and high with high: 4 to 9 less 1 to 3 leaves
        // 3 to 6.
        const QString free = lowSum || highSum ? FormatText(QStringLiteral("; free (%i to %i)"),
                                                            std::max(0, n / 2 - lowSum), std::max(0, n - highSum))
                                               : QString();
        // These dice span exactly n / 2 to n: for 9 they are 1d6+3.
        lines += FormatText(QStringLiteral("%s Skill Points:\t\t\t%s%s%s%s"), g_pTextHelper->getSkillGroupName(group),
                            FormatDiceRange(D(n - n / 2 + 1, n / 2 - 1)), parts[0], parts[1], free) +
                 kEnd;
    }
    return lines;
}

QString Heading(const char* title)
{
    return QStringLiteral("------------------------------------------- ") + title + kEnd;
}

} // namespace

QString BuildCalculatorReport(const CalculatorCharacter& c)
{
    const ProfessionRules& rules = RulesOf(c.profession);
    const std::array<int, 7>& a = c.attributes;
    // A higher level from before a change of profession still counts for initiative, attacks and
    // swings; level 0 is taken as 1 and nothing counts above 20.
    int el = std::max(c.level, c.maxPreviousLevel);
    el = el == 0 ? 1 : std::min(el, 20);
    const int f = std::max(0, (c.level - 1) / 2);

    QString report = Heading("Generation-Time properties");
    report += FormatText(QStringLiteral("%s:\t\t\t\t\t%s"), "HP",
                         DiceAverage(HpDice(rules.generationHp, a[3], c.bane ? 0 : 4))) +
              kEnd;
    // The attribute is added once more above 15 and again above 17: a[3] = 18 and a[0] = 10 give
    // 108 + 30 + 36 = 174.
    const int stamina = 6 * a[3] + 3 * a[0] + (a[3] > 15 ? a[3] : 0) + (a[3] > 17 ? a[3] : 0);
    report += FormatText(QStringLiteral("%s:\t\t\t\t%i"), "STAMINA", stamina) + kEnd;
    int g = 0;
    if (c.bane) {
        g = a[3] > 15;
    } else {
        // a[2] weighs double: a[3] = 15 and a[2] = 18 give 51 / 3 = 17, so both steps count.
        const int t = (a[3] + 2 * a[2]) / 3;
        g = (t > 13) + (t > 16);
    }
    g += c.race == 5 ? 1 : c.race == 6 ? -1 : 0;
    std::array<int, 6> mana = c.bane ? rules.manaRegenW6 : rules.manaRegenW7;
    for (int& rate : mana)
        rate = std::max(1, rate + g);
    report += FormatText(QStringLiteral("MANA REGENERATION RATES:\t\t%i, %i, %i, %i, %i, %i"), mana[0], mana[1],
                         mana[2], mana[3], mana[4], mana[5]) +
              kEnd;
    report += c.bane ? SkillPointsW6(c, false) : SkillPointsW7(c, false, f);

    report += kEnd + Heading("LevelUP-Time properties");
    report += FormatText(QStringLiteral("%s:\t\t\t\t\t%s"), "HP", DiceAverage(HpDice(rules.levelUpHp, a[3], 0))) + kEnd;
    report += FormatText(QStringLiteral("%s:\t\t\t\t%s"), "STAMINA", DiceAverage(D(4, (a[3] + a[0]) / 6 - 1))) + kEnd;
    report += c.bane ? SkillPointsW6(c, true) : SkillPointsW7(c, true, f);

    report += kEnd + Heading("General properties");
    const int u = 6 * a[0] + 3 * a[3] + (a[0] > 15 ? a[0] : 0) + (a[0] > 17 ? a[0] : 0);
    report += FormatText(QStringLiteral("CARRYING CAPACITY:\t\t\t%.1f"), u * (c.race == 5 ? 10 : 15) * 0.1) + kEnd;
    report += FormatText(QStringLiteral("INITIATIVE:\t\t\t\t%i"), el + a[5]) + kEnd;

    report += kEnd + Heading("Combat properties");
    const int ac = 10 - (a[5] > 15) - (a[5] > 17) - (c.race == 5 ? 2 : 0);
    report += (c.profession == 12 || c.profession == 13
                   ? FormatText(QStringLiteral("BASE AC:\t\t\t\t%i - Ninjutsu/10"), ac - std::min(c.level / 2, 10))
                   : FormatText(QStringLiteral("BASE AC:\t\t\t\t%i"), ac)) +
              kEnd;
    report += FormatText(QStringLiteral("PRIMARY HAND DAMAGE Bonus:\t\t%i"), (a[0] > 15) + (a[0] > 17)) + kEnd;
    report += FormatText(QStringLiteral("PRIMARY HAND TO HIT Bonus:\t\t%i"), (a[4] > 15) + (a[4] > 17)) + kEnd;
    report += FormatText(QStringLiteral("SECONDARY HAND TO HIT Bonus:\t\t%i"), int(a[4] > 17)) + kEnd;
    const std::array<int, 5>& t = rules.attacks;
    // The limit for attacks and swings alike: t[0], or one more than a third of the level if that
    // is less, so el = 7 allows at most 3.
    const int most = std::max(1, std::min(t[0], el / 3 + 1));
    // t[3] here and t[1] below are divisors and must not be zero. With t[3] = 3, t[4] = 4, el = 7
    // and a[5] = 12 the sum is 6 / 3 + 2 - 1 = 3.
    report += FormatText(QStringLiteral("ATTACKS PER ROUND:\t\t\t%i"),
                         std::min(most, std::max(1, (t[3] - t[4] + el) / t[3] + a[5] / 6 - 1))) +
              kEnd;
    report += FormatText(QStringLiteral("SWINGS PER ATTACK:\t\t\t1d%i"),
                         std::min(most, std::max(1, (t[1] - t[2] + el) / t[1] + a[4] / 6 - 1))) +
              kEnd;
    return report;
}

// Only the sums matter, so a value below the race's offsets one above it, and the result can be
// negative; the second gender adds a point.
int CalculatorBonus(const CalculatorCharacter& c, const std::array<int, 7>& raceValues)
{
    return std::accumulate(c.attributes.begin(), c.attributes.end(), 0) -
           std::accumulate(raceValues.begin(), raceValues.end(), 0) + (c.secondGender ? 1 : 0);
}
