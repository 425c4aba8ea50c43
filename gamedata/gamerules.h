#pragma once

#include "dice.h"

#include <array>
#include <cstdint>

// The character-creation rules the game programs keep in their code rather
// than in tables the editor could read: one entry per profession.
struct ProfessionRules {
    Dice generationHp;
    Dice levelUpHp;
    int missChanceGeneration;
    Dice missChanceLevelUp;
    std::array<int, 6> manaRegenW7; // per magic sphere
    std::array<int, 6> manaRegenW6;
    std::array<int, 3> generationSpW7; // skill groups 0, 1 and 3
    std::array<int, 3> levelUpSpW7;
    // Favourite skills (kNoSkill: none), with the divisor and skill group the
    // calculator gives each on Wizardry VII.
    std::array<int, 2> favouritesW7;
    std::array<int, 2> favouriteDivisorsW7;
    std::array<int, 2> favouriteGroupsW7;
    std::array<int, 2> favouritesW6;
    std::array<int, 5> attacks; // the attack table's t0 to t4
};

inline constexpr int kNoSkill = 255;
inline constexpr int kRuleProfessions = 14;

// The rules of profession 0 to 13; profession 0 for any other number.
const ProfessionRules& RulesOf(int profession);

// Wizardry VI draws every profession's skill points alike.
inline constexpr Dice kGenerationSpW6 = {9, 1, 9};
inline constexpr Dice kLevelUpSpW6 = {4, 1, 6};
