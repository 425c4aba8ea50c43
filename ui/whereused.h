#pragma once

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
// the monster as item data); the NPCs that sell it (image 1, ~the NPC's index);
// then the NPCs that carry it in their inventory or equipment (image 3,
// -10001 - the NPC's number).
void FillItemUsageList(CListCtrl* list, int item);
