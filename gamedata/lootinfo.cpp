#include "lootinfo.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

#include <algorithm>

namespace {

// An entry: a and b, then its type and chance.
constexpr int kEntrySize = 6;
constexpr RecordField kEntryA{0, FieldType::I16};
constexpr RecordField kEntryB{2, FieldType::I16};
constexpr RecordField kEntryType{4, FieldType::U8};
constexpr RecordField kEntryChance{5, FieldType::U8};

} // namespace

LootInfo GetLootInfo(int loot)
{
    LootInfo info;
    CWizardryData& wiz = *GetWizData();
    const uint8_t* record = IsW8() ? nullptr : wiz.getLootRecord(loot);
    if (!record)
        return info;
    const int count = std::min<int>(g_nLootEntryCount, int(info.entries.size()));
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = record + kEntrySize * i;
        info.entries[size_t(i)] = {uint8_t(ReadField(entry, kEntryType)), uint8_t(ReadField(entry, kEntryChance)),
                                   ReadField(entry, kEntryA), ReadField(entry, kEntryB)};
    }
    // The trap follows the entries: a 16-bit mask on Wizardry VI, 32 bits on VII.
    const RecordField mask{kEntrySize * count, IsBane() ? FieldType::U16 : FieldType::I32};
    const int behind = mask.offset + FieldWidth(mask.type);
    info.trapMask = ReadField(record, mask);
    info.trapLevel = record[behind];
    info.explosion = record[behind + 1];
    return info;
}
