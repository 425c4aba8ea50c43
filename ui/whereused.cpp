#include "whereused.h"
#include "listctrl.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/littleendian.h"
#include "gamedata/lootinfo.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"

#include <algorithm>

namespace {

// Wizardry 8 loot records: 40 entries of 5 bytes from 260, in use while byte 0
// is not 0, with the signed 16-bit item id at byte 2.
constexpr int kW8LootEntries = 260;
constexpr int kW8LootEntryCount = 40;
constexpr int kW8LootEntrySize = 5;
constexpr int kW8LootImage = 3;

bool W8LootGives(const uint8_t* loot, int item)
{
    // A record too short for all entries is read as far as it goes.
    const int entries = std::clamp((g_nLootSize - kW8LootEntries) / kW8LootEntrySize, 0, kW8LootEntryCount);
    for (int e = 0; e < entries; ++e) {
        const uint8_t* entry = loot + kW8LootEntries + e * kW8LootEntrySize;
        if (entry[0] == 0)
            return false;
        if (int16_t(ReadU16(entry + 2)) == item)
            return true;
    }
    return false;
}

// An entry of b items from item a on; one item when b is 0 or less.
bool LootGives(const LootInfo& loot, int item)
{
    return std::ranges::any_of(loot.entries, [item](const LootEntry& entry) {
        if (entry.type != kLootItems && entry.type != kLootDelayedItems)
            return false;
        return item == entry.a || (entry.b > 0 && item > entry.a && item < entry.a + entry.b);
    });
}

}  // namespace

void FillItemLootList(CListCtrl* list, int item)
{
    if (!list)
        return;
    list->deleteAllItems();
    CWizardryData* wiz = GetWizData();
    for (int n = 0; n < g_nLootCount; ++n) {
        bool gives = false;
        if (wiz->m_bW8) {
            const uint8_t* loot = wiz->getLootRecord(n);
            gives = loot && W8LootGives(loot, item);
        } else {
            gives = LootGives(GetLootInfo(n), item);
        }
        if (!gives)
            continue;
        const int row = list->insertItem(list->getItemCount(), GetUserHelper()->getLootName(n),
                                         wiz->m_bW8 ? kW8LootImage : -1);
        list->setItemData(row, n);
    }
}
