#pragma once

#include <QString>

// Dice as the games store them: rolls of sides plus a bonus.
struct Dice {
    int bonus;
    int rolls;
    int sides;
};

// "1d4+2 (3 to 6)" and "1d4+2"; empty for dice of nothing (recordtext.cpp).
QString FormatDiceRange(const Dice& dice);
QString FormatDice(const Dice& dice);
