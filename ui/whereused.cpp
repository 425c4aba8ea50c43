#include "whereused.h"
#include "listctrl.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/littleendian.h"
#include "gamedata/locationfile.h"
#include "gamedata/lootinfo.h"
#include "gamedata/npcrecord.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"

#include <algorithm>
#include <climits>

namespace {

// Wizardry 8 loot records: 40 entries of 5 bytes from 260, the signed 16-bit
// selector at byte 0 and the signed 16-bit item id at byte 2. The game uses
// every slot whose selector is not 0, wherever it lies among the 40.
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
        if (ReadU16(entry) != 0 && int16_t(ReadU16(entry + 2)) == item)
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

// Wizardry 8 monsters: eight loot entries of ten bytes, the kind at byte 0
// (0 an item), a signed 16-bit gate at 1 (0: the entry never drops), the
// signed 16-bit id at 3 and the chance at 5.
constexpr int kMonsterLootEntries = 8;
constexpr int kMonsterLootEntrySize = 10;
constexpr int kMonsterImage = 0;
constexpr int kTraderImage = 1;
constexpr int kRpcImage = 3;
constexpr int kLocationImage = 5;

// The highest chance of the monster's item entries for the item; 0 for none.
int MonsterDropChance(const uint8_t* monster, int item)
{
    const int first = MonsterLayout::lootEntries.offset;
    if (first + kMonsterLootEntries * kMonsterLootEntrySize > g_nMonsterSize)
        return 0;
    int best = 0;
    for (int e = 0; e < kMonsterLootEntries; ++e) {
        const uint8_t* entry = monster + first + e * kMonsterLootEntrySize;
        if (entry[0] == 0 && ReadU16(entry + 1) != 0 && int16_t(ReadU16(entry + 3)) == item)
            best = std::max<int>(best, entry[5]);
    }
    return best;
}

bool SellsItem(const uint8_t* npc, int item)
{
    if (!HasNpcTrades(npc))
        return false;
    const int count = ReadField(npc, NpcLayout::tradeCount);
    const uint8_t* trades = npc + NpcLayout::trades;
    for (int t = 0; t < count; ++t)
        if (ReadField(trades + 6 * t, NpcTradeLayout::item) == item)
            return true;
    return false;
}

// An inventory slot with a count, or an equipment slot with its flag, that holds the item.
bool CarriesItem(const uint8_t* npc, int item)
{
    for (int slot = 0; slot < NpcLayout::packSlots; ++slot)
        if (ReadField(npc, NpcLayout::packKind.at(slot)) != 0 && ReadField(npc, NpcLayout::packItem.at(slot)) == item)
            return true;
    for (int slot = 0; slot < NpcLayout::equipSlots; ++slot)
        if (ReadField(npc, NpcLayout::equipKind.at(slot)) != 0 && ReadField(npc, NpcLayout::equipItem.at(slot)) == item)
            return true;
    return false;
}

int AddRow(CListCtrl* list, const QString& text, int image, int data)
{
    const int row = list->insertItem(list->getItemCount(), text, image);
    list->setItemData(row, data);
    return row;
}

} // namespace

void FillItemLootList(CListCtrl* list, int item)
{
    if (!list)
        return;
    list->deleteAllItems();
    CWizardryData* wiz = GetWizData();
    for (int n = 0; n < g_nLootCount; ++n) {
        bool gives = false;
        if (IsW8()) {
            const uint8_t* loot = wiz->getLootRecord(n);
            gives = loot && W8LootGives(loot, item);
        } else {
            gives = LootGives(GetLootInfo(n), item);
        }
        if (!gives)
            continue;
        const int row =
            list->insertItem(list->getItemCount(), GetUserHelper()->getLootName(n), IsW8() ? kW8LootImage : -1);
        list->setItemData(row, n);
    }
}

void FillItemUsageList(CListCtrl* list, int item)
{
    if (!list)
        return;
    list->deleteAllItems();
    const CWizardryData* wiz = GetWizData();
    for (int m = 0; m < g_nMonsterCount; ++m) {
        const uint8_t* monster = wiz->getMonsterRecord(m);
        if (!monster || (ReadField(monster, MonsterLayout::behaviour) & 1) != 0)
            continue;
        if (const int chance = MonsterDropChance(monster, item); chance > 0)
            AddRow(list, FormatText(QStringLiteral("%s   (%i%%)"), GetRecordLabel(m, kRecordMonster), chance),
                   kMonsterImage, m);
    }
    std::vector<const uint8_t*> carriers;
    const uint8_t* npc = nullptr;
    for (int j = 0; j < g_nNpcCount; ++j) {
        npc = wiz->getNpcRecord(j, npc);
        if (!npc)
            break;
        if (CarriesItem(npc, item))
            carriers.push_back(npc);
        if (SellsItem(npc, item))
            AddRow(list, FormatIdLabel(j, GetNpcName(npc)), kTraderImage, ~j);
    }
    for (const uint8_t* carrier : carriers) {
        const int id = ReadField(carrier, NpcLayout::npcId);
        // A damaged number far out of range must not overflow the row's data.
        const qint64 data = -(qint64(id) + 10001);
        AddRow(list, FormatIdLabel(id, GetNpcName(carrier)) + QStringLiteral(" (RPC's inventory)"), kRpcImage,
               int(std::clamp<qint64>(data, INT_MIN, INT_MAX)));
    }
}

void AddItemLocationRows(CListCtrl* list, int item)
{
    if (!list)
        return;
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        const LocationFile* location = GetWizData()->getLocation(level);
        if (!location || location->image().empty())
            continue;
        const int sites = int(location->findItemEntries(item).size());
        if (sites == 0)
            continue;
        const QString name = GetTextHelper()->getLevelLocationName(level);
        AddRow(list, sites >= 2 ? FormatText(QStringLiteral("%s (%i sites)"), name, sites) : name, kLocationImage,
               -1 - level);
    }
}
