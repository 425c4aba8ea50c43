#pragma once

#include <cstdint>
#include <vector>

class CListCtrl;

// Where-used lists: each empties the list, then adds a row per place that
// uses the record, with what the row stands for as its item data.

// The loot records that can give the item: one row per loot, with its name
// and the loot index as item data.
void FillItemLootList(CListCtrl* list, int item);

// Wizardry 8: appends a row per level whose loaded location file has item
// entries of the item, "%s (%i sites)" from two on (image 5, -1 - the level).
void AddItemLocationRows(CListCtrl* list, int item);
// Wizardry 8: where the item drops, is sold and is carried. The monsters that
// are not NPCs whose loot entries name it, with their highest chance (image 0,
// the monster as item data); the NPCs that sell it (image 1, -1 - the NPC's index);
// then the NPCs that carry it in their inventory or equipment (image 3,
// -10001 - the NPC's number).
void FillItemUsageList(CListCtrl* list, int item);

// Wizardry 8: appends the NPC record to the holders when one of its inventory
// slots with a count, or one of its equipment slots with its flag, holds the
// item; once, however many do.
void CollectRpcsHoldingItem(const uint8_t* npc, int item, std::vector<const uint8_t*>& holders);

// Wizardry 8: who drops the loot record: the monsters that are not NPCs whose
// loot entries name it, with their highest chance (image 0, the monster), then
// the NPCs whose loot it is (image 1, -1 - the NPC's index).
void FillLootUsageList(CListCtrl* list, int loot);
// Wizardry 8: a row per treasure that holds the loot, named after its level's
// location (image 5, the level); a level with several such treasures is listed
// once for each.
void FillLootLocationList(CListCtrl* list, int loot);
// Wizardry 8: a row per monster generator that draws from the encounter table,
// named after its level's location (image 5, the level).
void FillEncounterLocationList(CListCtrl* list, int table);
