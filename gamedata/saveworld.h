#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <vector>

// The state of the game world that a Wizardry VI or VII save file holds
// beside its characters: where the party stands, the game time, the party's
// running effects, which NPCs are gone and, in Wizardry VII, the items lying
// in the world, the wandering NPCs, the alliances and the merchants' stock.
// Values the file is too short for read as 0.

// An item lying in the world: 8 bytes of the file.
struct WorldItem {
    uint8_t level = 0; // 255: none
    uint8_t flags = 0; // bit 7 identified
    uint8_t cell = 0;  // x in the high nibble, y in the low
    uint8_t quadrant = 0;
    uint16_t item = 0; // 0: none
    uint8_t count = 0;
    uint8_t icon = 0; // the marker glyph

    int x() const { return cell >> 4; }
    int y() const { return cell & 0x0F; }
    // Wizardry VI items count as identified whatever the flag holds.
    bool identified() const;
    // The entries a list shows: an item on a level.
    bool listed() const { return item != 0 && level != 255; }
};

struct PartyPlace {
    int level = 0;
    int x = 0;
    int y = 0;
    int quadrant = 0;
    int facing = 0; // 0-3
};

// A running spell effect: minutes left and its power or bonus.
struct EffectSlot {
    int duration = 0;
    int value = 0;
};

// One of the 20 NPCs that wander in Wizardry VII.
struct WanderingNpc {
    int place = 0; // a place name's index
    int quadrant = 0;
    bool alive = false;
    int saleMask = 0; // bit j: sells item 400 + j (j 0-10)
};

inline constexpr int kWanderingNpcCount = 20;
inline constexpr int kStockCounterCount = 100;
inline constexpr int kEffectSlotCount = 6;
inline constexpr int kAllianceCount = 8;

struct SaveWorld {
    int skippedRecords = 0;       // the count A of 6-byte records before the items (VII)
    int itemCount = 0;            // the count B of world item entries the file names (VII)
    std::vector<WorldItem> items; // the entries the file holds, in file order
    PartyPlace party;
    int minutes = 0; // elapsed game time
    std::array<EffectSlot, kEffectSlotCount> effects{};
    std::vector<uint8_t> npcStateBits; // bit n of byte n / 8: NPC n is gone
    std::array<int, kAllianceCount> alliances{};
    std::array<WanderingNpc, kWanderingNpcCount> wanderers{};
    std::array<int, kStockCounterCount> stock{};
    // The file's length and the first byte past the world data it was read
    // for: a shorter file left the values beyond its end 0.
    qsizetype fileLength = 0;
    qsizetype extent = 0;

    bool complete() const { return extent <= fileLength; }
    // False for an NPC id beyond the bits the file keeps.
    bool isNpcGone(int npc) const;
    // The delay code that "Advanced item" loot entries compare with: a step
    // every five days from day 11 on, 0 before.
    int delayCode() const;
};

// The world part of a save file of the loaded edition.
SaveWorld ReadSaveWorld(QByteArrayView file);
