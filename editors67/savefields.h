#pragma once

#include "gamedata/recordlayouts.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class CExtListCtrl;

// The fields of a save-file character record (SaveFileLayout) as the Save
// File Viewer and its dialogs show them. The record holds every field of the
// layout (the readers zero-fill a shorter one).

// The value columns of lists whose rows the viewer has set up: the 13
// resistances (base and final percent; Wizardry VI has no final, and shows the
// base twice), count skills from skill first on, the 8 attributes.
void FillSaveResistanceList(const uint8_t* record, CExtListCtrl* list);
void FillSaveSkillList(const uint8_t* record, int first, int count, CExtListCtrl* list);
void FillSaveAttributeList(const uint8_t* record, CExtListCtrl* list);

QString GetSaveRaceName(const uint8_t* record);
QString GetSaveGenderName(const uint8_t* record);
QString GetSaveProfessionName(const uint8_t* record);
QString GetSaveRankName(const uint8_t* record);
QString FormatSaveHitPoints(const uint8_t* record);
QString FormatSaveStamina(const uint8_t* record);
QString FormatSaveLoad(const uint8_t* record);
QString FormatSaveLevel(const uint8_t* record);
QString FormatSaveLives(const uint8_t* record);
QString FormatSaveMaxLevel(const uint8_t* record); // empty for 0
QString FormatSaveAttacks(const uint8_t* record);
QString FormatSaveSwings(const uint8_t* record);
QString FormatSaveAge(const uint8_t* record); // in years
QString FormatSaveExperience(const uint8_t* record);
QString FormatSaveKills(const uint8_t* record);
// What the next level still needs: from the profession's table up to level
// 16, growing by its last step beyond; empty for a level below 1 or a
// profession the table lacks.
QString FormatSaveExpToNextLevel(const uint8_t* record);
// The names of the attack modes whose bits the field sets, blank-separated.
QString FormatAttackModes(const uint8_t* record, RecordField modes);

// An entry of the character's inventory.
struct SaveInventoryEntry {
    int item = 0;   // read signed: below 0 no item; the Items dialog lists no item 0 either
    int weight = 0; // tenths of a pound, of one item of a stack
    int count = 0;  // or charges
    int flags = 0;  // bit 0 equipped, bit 1 cursed, bit 7 identified

    bool equipped() const { return flags & 1; }
    bool cursed() const { return flags & 2; }
    // Wizardry VI items count as identified whatever bit 7 holds.
    bool identified() const;
    // The item's record; null for no item or a number the game lacks.
    const uint8_t* record() const;
};
// Entry n; nothing for a number beyond the inventory.
std::optional<SaveInventoryEntry> GetSaveInventoryEntry(const uint8_t* record, int n);
// The entry an equipped slot names (0 primary hand, 1 secondary, 2
// miscellaneous, 3-7 body parts); nothing for an empty slot, one beyond the
// inventory, or an entry that holds no item the game has.
std::optional<SaveInventoryEntry> GetEquippedEntry(const uint8_t* record, int slot);
// An item as the party knows it: its display name when identified, else the
// name of its appearance.
QString GetKnownItemName(int item, bool identified);

// The load and what it costs: the ratio of carried weight to capacity in
// percent (0 for a capacity of 0) gives an armour-class penalty of 0, 1, 2
// or 4 and the colour of the load box (invalid: the window text colour).
struct SaveLoadPenalty {
    int penalty = 0;
    QColor colour;
};
SaveLoadPenalty GetSaveLoadPenalty(const uint8_t* record);
