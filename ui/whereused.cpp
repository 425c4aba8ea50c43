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

constexpr int kW8LootImage = 3;

// Entries of an array that the records reach, as far as they go.
int EntriesWithin(const RecordField& entries, int recordSize)
{
    if (!entries.present() || entries.stride <= 0)
        return 0;
    return std::clamp((recordSize - entries.offset) / entries.stride, 0, entries.count);
}

bool W8LootGives(const uint8_t* loot, int item)
{
    // The game uses every entry whose selector is not 0, wherever it lies among them.
    const RecordField& entries = LootLayoutW8::entries;
    for (int e = 0; e < EntriesWithin(entries, g_nLootSize); ++e)
        if (ReadField(loot, entries.at(e, LootEntryLayoutW8::selector)) != 0 &&
            ReadField(loot, entries.at(e, LootEntryLayoutW8::item)) == item)
            return true;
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

constexpr int kMonsterImage = 0;
constexpr int kTraderImage = 1;
constexpr int kRpcImage = 3;
constexpr int kLocationImage = 5;

// The highest chance of the monster's item entries for the item; 0 for none.
int MonsterDropChance(const uint8_t* monster, int item)
{
    const RecordField& entries = MonsterLayout::lootEntries;
    if (EntriesWithin(entries, g_nMonsterSize) < entries.count)
        return 0;
    int best = 0;
    for (int e = 0; e < entries.count; ++e) {
        const auto field = [&](const RecordField& inside) { return ReadField(monster, entries.at(e, inside)); };
        if (field(MonsterLootEntryLayoutW8::kind) == 0 && field(MonsterLootEntryLayoutW8::gate) != 0 &&
            field(MonsterLootEntryLayoutW8::number) == item)
            best = std::max(best, field(MonsterLootEntryLayoutW8::chance));
    }
    return best;
}

bool SellsItem(const uint8_t* npc, int item)
{
    if (!HasNpcTrades(npc))
        return false;
    const int count = ReadField(npc, NpcLayout::tradeCount);
    for (int t = 0; t < count; ++t)
        if (ReadField(npc, NpcLayout::trades.at(t, NpcTradeLayout::item)) == item)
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
