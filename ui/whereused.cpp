/*
 * Finds the places that use an item, loot record or encounter table by scanning the loaded game
 * data, and shows them as list rows. The public functions walk loot records, monsters, NPCs or
 * locations, and small predicates decide from a record's fields whether it matches. Nothing is
 * kept between calls, so a list shows the data as it was when filled. A row's item data tells the
 * caller what it stands for, and its sign and range separate the kinds of row in a mixed list.
 */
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
#include "gamedata/records.h"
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
    // Integer division drops an entry that is cut off by the record's end: with offset 10, stride
    // 4 and a 31-byte record, 21 / 4 gives 5 entries. A record that ends before the array gives 0
    // through the clamp.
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
        // With a = 100 and b = 3 the items 100, 101 and 102 match; with b = 0 only 100 does.
        return item == entry.a || (entry.b > 0 && item > entry.a && item < entry.a + entry.b);
    });
}

constexpr int kMonsterImage = 0;
constexpr int kTraderImage = 1;
constexpr int kRpcImage = 3;
constexpr int kLocationImage = 5;

constexpr int kItemEntry = 0;
constexpr int kLootEntry = 1;

// The highest chance of the monster's loot entries of that kind for the item
// or loot record; 0 for none.
int MonsterDropChance(const uint8_t* monster, int kind, int number)
{
    const RecordField& entries = MonsterLayout::lootEntries;
    // All or nothing, unlike W8LootGives: when the record size can't hold the whole array, no
    // entry is read and the monster counts as not dropping anything.
    if (EntriesWithin(entries, g_nMonsterSize) < entries.count)
        return 0;
    int best = 0;
    for (int e = 0; e < entries.count; ++e) {
        const auto field = [&](const RecordField& inside) { return ReadField(monster, entries.at(e, inside)); };
        // The number is an item or a loot index depending on the kind, so both must match; an
        // entry whose gate is 0 is passed over.
        if (field(MonsterLootEntryLayoutW8::kind) == kind && field(MonsterLootEntryLayoutW8::gate) != 0 &&
            field(MonsterLootEntryLayoutW8::number) == number)
            best = std::max(best, field(MonsterLootEntryLayoutW8::chance));
    }
    return best;
}

bool SellsItem(const uint8_t* npc, int item)
{
    // The trade count is read only once HasNpcTrades has accepted the record.
    if (!HasNpcTrades(npc))
        return false;
    const int count = ReadField(npc, NpcLayout::tradeCount);
    for (int t = 0; t < count; ++t)
        if (ReadField(npc, NpcLayout::trades.at(t, NpcTradeLayout::item)) == item)
            return true;
    return false;
}

// An inventory slot with a count, or an equipment slot with its flag, that holds the item.
bool HoldsItem(const uint8_t* npc, int item)
{
    // The kind is tested first because a slot with kind 0 counts as empty, whatever item number it
    // still contains.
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

// The monsters that are not NPCs and drop the item or loot record, with their
// highest chance.
void AddMonsterRows(CListCtrl* list, int kind, int number)
{
    const CWizardryData* wiz = GetWizData();
    for (int m = 0; m < g_nMonsterCount; ++m) {
        const uint8_t* monster = wiz->getMonsterRecord(m);
        // A missing monster is skipped and the scan goes on, whereas ForEachNpc stops at the first
        // missing record.
        if (!monster || (ReadField(monster, MonsterLayout::behaviour) & 1) != 0)
            continue;
        if (const int chance = MonsterDropChance(monster, kind, number); chance > 0)
            AddRow(list, FormatText(QStringLiteral("%s   (%i%%)"), GetRecordLabel(m, kRecordMonster), chance),
                   kMonsterImage, m);
    }
}

// Calls the function with each NPC record and its index, in order.
template <typename Visit> void ForEachNpc(Visit visit)
{
    const uint8_t* npc = nullptr;
    for (int j = 0; j < g_nNpcCount; ++j) {
        // Each lookup is handed the previous record, starting from null, so the indexes have to be
        // visited in ascending order without gaps.
        npc = GetWizData()->getNpcRecord(j, npc);
        if (!npc)
            break;
        visit(npc, j);
    }
}

// Calls the function with each level that has a loaded location file.
template <typename Visit> void ForEachLocation(Visit visit)
{
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        const LocationFile* location = GetWizData()->getLocation(level);
        if (location && !location->image().empty())
            visit(*location, level);
    }
}

// A row of the level's location, with the level as its data.
void AddLocationRow(CListCtrl* list, int level)
{
    AddRow(list, GetTextHelper()->getLevelLocationName(level), kLocationImage, level);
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
        // Wizardry 8 loot is tested on the raw record, which may be null; the other editions go
        // through the decoded LootInfo entries.
        if (IsW8()) {
            const uint8_t* loot = wiz->getLootRecord(n);
            gives = loot && W8LootGives(loot, item);
        } else {
            gives = LootGives(GetLootInfo(n), item);
        }
        if (gives)
            AddRow(list, GetUserHelper()->getLootName(n), IsW8() ? kW8LootImage : -1, n);
    }
}

void CollectRpcsHoldingItem(const uint8_t* npc, int item, std::vector<const uint8_t*>& holders)
{
    if (HoldsItem(npc, item))
        holders.push_back(npc);
}

void FillItemUsageList(CListCtrl* list, int item)
{
    if (!list)
        return;
    list->deleteAllItems();
    AddMonsterRows(list, kItemEntry, item);
    // Holders are gathered during the NPC walk but listed after it, so that the sellers come
    // first. The record pointers must therefore stay valid until the second loop ends. An NPC that
    // both sells and carries the item gets two rows.
    std::vector<const uint8_t*> holders;
    ForEachNpc([&](const uint8_t* npc, int j) {
        CollectRpcsHoldingItem(npc, item, holders);
        if (SellsItem(npc, item))
            AddRow(list, FormatIdLabel(j, GetNpcName(npc)), kTraderImage, -1 - j);
    });
    for (const uint8_t* holder : holders) {
        // Carriers are identified by the number stored in their record, not by their index in the
        // walk.
        const int id = ReadField(holder, NpcLayout::npcId);
        // A damaged number far out of range must not overflow the row's data.
        const qint64 data = -(qint64(id) + 10001);
        // Number 25 gives -10026, below the sellers' values as long as NPC indexes stay under
        // 10000. A number of INT_MAX gives -2147493648 in 64 bits and is stored as INT_MIN.
        AddRow(list, FormatIdLabel(id, GetNpcName(holder)) + QStringLiteral(" (RPC's inventory)"), kRpcImage,
               int(std::clamp<qint64>(data, INT_MIN, INT_MAX)));
    }
}

void FillLootUsageList(CListCtrl* list, int loot)
{
    if (!list)
        return;
    list->deleteAllItems();
    AddMonsterRows(list, kLootEntry, loot);
    ForEachNpc([&](const uint8_t* npc, int j) {
        // The NPC field is one higher than the loot index: loot 0 is stored as 1, so a field of 0
        // matches no valid loot.
        if (ReadField(npc, NpcLayout::dropLoot) == loot + 1)
            AddRow(list, FormatIdLabel(j, GetNpcName(npc)), kTraderImage, -1 - j);
    });
}

void FillLootLocationList(CListCtrl* list, int loot)
{
    if (!list)
        return;
    list->deleteAllItems();
    const CWizardryData* wiz = GetWizData();
    ForEachLocation([&](const LocationFile& location, int level) {
        const uint8_t* treasure = location.getTreasureEntries();
        // The entry pointer and the counter advance together, one fixed-size entry at a time.
        for (int n = 0; n < location.getTreasureCount(); ++n, treasure += kTreasureEntrySize) {
            const QByteArrayView name =
                RecordNameView(treasure + kTreasureLootNameOffset, kTreasureEntrySize - kTreasureLootNameOffset);
            // A treasure refers to its loot by name, so the name is resolved to an index before
            // comparing.
            if (wiz->findLootByName(name.toByteArray()) == loot)
                AddLocationRow(list, level);
        }
    });
}

void FillEncounterLocationList(CListCtrl* list, int table)
{
    if (!list)
        return;
    list->deleteAllItems();
    ForEachLocation([&](const LocationFile& location, int level) {
        // Only the number of generators found matters, one row for each; their values are not
        // used.
        for ([[maybe_unused]] const int generator : location.findGenerators(table))
            AddLocationRow(list, level);
    });
}

// Unlike the Fill functions this leaves existing rows in place, so it can extend a list that is
// already filled, and calling it twice repeats the rows.
void AddItemLocationRows(CListCtrl* list, int item)
{
    if (!list)
        return;
    ForEachLocation([&](const LocationFile& location, int level) {
        // Several entries on one level share a single row: one site shows the plain name, three
        // show the name with "(3 sites)".
        const int sites = int(location.findItemEntries(item).size());
        if (sites == 0)
            return;
        const QString name = GetTextHelper()->getLevelLocationName(level);
        AddRow(list, sites >= 2 ? FormatText(QStringLiteral("%s (%i sites)"), name, sites) : name, kLocationImage,
               -1 - level);
    });
}
