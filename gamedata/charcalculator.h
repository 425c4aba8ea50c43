#pragma once

#include <QString>
#include <array>

// What the character calculator is given: the character as the user set it up.
struct CalculatorCharacter {
    int race = 0;
    int profession = 0;
    bool secondGender = false;
    std::array<int, 7> attributes{}; // A0 to A6
    int level = 0;                   // 0: at creation
    int maxPreviousLevel = 0;        // 0: no change of profession
    bool bane = false;               // Wizardry VI rules, else Wizardry VII
};

// The report of what the character gets at creation, at each level-up, in
// general and in combat: lines ending in CR LF, columns by tabs.
QString BuildCalculatorReport(const CalculatorCharacter& character);
// The attribute points spent above the race's values.
int CalculatorBonus(const CalculatorCharacter& character, const std::array<int, 7>& raceValues);
