/*
 * Unpacks a loot record's entries and trap fields into a LootInfo, which stays as constructed when
 * there is no record.
 */
#include "lootinfo.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

#include <algorithm>

LootInfo GetLootInfo(int loot)
{
    LootInfo info;
    CWizardryData& wiz = *GetWizData();
    // When IsW8() holds, no record is looked up, whatever the loot number.
    const uint8_t* record = IsW8() ? nullptr : wiz.getLootRecord(loot);
    if (!record)
        return info;
    // The smaller bound keeps writes inside the array; entries from count on keep their initial
    // values.
    const int count = std::min<int>(g_nLootEntryCount, int(info.entries.size()));
    const RecordField& entries = LootLayout::entries;
    for (int i = 0; i < count; ++i) {
        const auto field = [&](const RecordField& inside) { return ReadField(record, entries.at(i, inside)); };
        info.entries[size_t(i)] = {uint8_t(field(LootEntryLayout::type)), uint8_t(field(LootEntryLayout::chance)),
                                   field(LootEntryLayout::a), field(LootEntryLayout::b)};
    }
    info.trapMask = ReadField(record, LootLayout::trapMask);
    info.trapLevel = uint8_t(ReadField(record, LootLayout::trapLevel));
    info.explosion = uint8_t(ReadField(record, LootLayout::explosion));
    return info;
}
