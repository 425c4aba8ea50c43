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
    const uint8_t* record = IsW8() ? nullptr : wiz.getLootRecord(loot);
    if (!record)
        return info;
    const int count = std::min<int>(g_nLootEntryCount, int(info.entries.size()));
    const RecordField& entries = LootLayout::entries;
    for (int i = 0; i < count; ++i) {
        const auto field = [&](const RecordField& inside) { return ReadField(record, entries.at(i, inside)); };
        info.entries[size_t(i)] = {uint8_t(field(LootEntryLayout::type)), uint8_t(field(LootEntryLayout::chance)),
                                   field(LootEntryLayout::a), field(LootEntryLayout::b)};
    }
    // The trap follows the entries: a 16-bit mask on Wizardry VI, 32 bits on VII.
    const RecordField mask{entries.offset + entries.stride * count, IsBane() ? FieldType::U16 : FieldType::I32};
    const int behind = mask.offset + FieldWidth(mask.type);
    info.trapMask = ReadField(record, mask);
    info.trapLevel = record[behind];
    info.explosion = record[behind + 1];
    return info;
}
