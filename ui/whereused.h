#pragma once

class CListCtrl;

// Where-used lists: each empties the list, then adds a row per place that
// uses the record, with what the row stands for as its item data.

// The loot records that can give the item: one row per loot, with its name
// and the loot index as item data.
void FillItemLootList(CListCtrl* list, int item);
