#pragma once

#include <array>

// Wizardry 8 finds its names in "strings\stringdata.dat" through string roles:
// each role is the index of the first string of a list (races, skills and so
// on). The user may move a role's first string; the table holds the current ones.
struct W8StringRole {
    const char* name;
    int first;
};

inline constexpr int kW8StringRoleCount = 26;

enum W8Role : int {
    kRoleResistances = 0,
    kRoleAttributes = 1,
    kRoleRaces = 2,
    kRoleProfessions = 3,
    kRoleGenders = 4,
    kRoleSkillGroups = 5,
    kRoleSkills = 6,
    kRoleCharacterBodyParts = 7,
    kRoleItemTypes = 8,
    kRoleUnidentifiedNames = 9,
    kRoleArmorWeightClasses = 10,
    kRoleWeaponRanges = 11,
    kRoleAttackActionMasks = 12,
    kRoleWeaponEffects = 13,
    kRoleMonsterTypes = 14,
    kRoleMonsterFactions = 15,
    kRoleMonsterWeapons = 16,
    kRoleBaseAttackActions = 17,
    kRoleSpecialAttacks = 18,
    kRoleLocationNames = 19,
    kRoleCursed = 20,
    kRoleMagicSpheres = 21,
    kRoleMagicSchools = 22,
    kRoleSpellUsageTime = 23,
    kRoleSpellTarget = 24,
    kRoleMonsterBodyParts = 25,
};

// The roles with the first strings built into the program.
extern const std::array<W8StringRole, kW8StringRoleCount> kDefaultW8StringRoles;
// The roles in use.
extern std::array<W8StringRole, kW8StringRoleCount> W8StringRoleTable;
