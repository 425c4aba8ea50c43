/*
 * Supplies the numbers that lead from a role to the first string of its list: a constant table of
 * built-in values and the changeable one in use.
 */
#include "stringroles.h"

// The rows stand in the order of W8Role, because a row carries no role number: row 20 is
// kRoleCursed.
const std::array<W8StringRole, kW8StringRoleCount> kDefaultW8StringRoles{{
    {"Resistances First String", 39},
    {"Attributes First String", 628},
    {"Races First String", 644},
    {"Professions First String", 676},
    {"Genders First String", 721},
    {"Skill Groups First String", 733},
    {"Skills First String", 738},
    {"Character Body Parts First String", 1066},
    {"Item Types First String", 1087},
    {"Item Unidentified Names First String", 1113},
    {"Armor Weight Classes First String", 1289},
    {"Weapon Ranges First String", 1307},
    {"Monster Attack Action Masks First String", 1311},
    {"Weapon Effects First String", 1330},
    {"Monster Types First String", 1400},
    {"Monster Factions First String", 1441},
    {"Monster Weapons First String", 1464},
    {"Monster Base Attack Actions First String", 1560},
    {"Monster Special Attacks First String", 1598},
    {"Location Names", 1783},
    {"Cursed String", 2298},
    {"Magic Spheres", 766},
    {"Magic Schools", 791},
    {"Spell Usage Time", 795},
    {"Spell Target", 798},
    {"Monster Body Parts First String", 1372},
}};

// Starts as a copy, so moving a role here leaves the built-in first strings untouched.
std::array<W8StringRole, kW8StringRoleCount> W8StringRoleTable = kDefaultW8StringRoles;
