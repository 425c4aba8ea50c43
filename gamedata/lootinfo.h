#pragma once

#include <array>
#include <cstdint>

// A Wizardry VI/VII loot record unpacked: its entries (6 on Wizardry VI, 8 on
// Wizardry VII) and the trap that guards it.
enum LootEntryType : uint8_t {
    kLootNone = 0,
    kLootGold = 1,         // from b to a gold pieces
    kLootItems = 2,        // b items from item a on
    kLootDelayedItems = 3, // the same; the chance byte is a delay code
    kLootExperience = 4,   // a points
};

struct LootEntry {
    uint8_t type = kLootNone;
    uint8_t chance = 0;
    int a = 0;
    int b = 0;
};

struct LootInfo {
    std::array<LootEntry, 8> entries{}; // past the edition's count, none
    int trapMask = 0;
    uint8_t trapLevel = 0; // Wizardry VI: the byte at 38
    uint8_t explosion = 0; // Wizardry VI: the byte at 39
};

// The loot record of that number; all entries none for a number out of range.
LootInfo GetLootInfo(int loot);
