// Wizardry 8 record access: the records of variable length and the level files,
// the commit functions of the Wizardry 8 records and the duplicates.
#include "records8.h"
#include "editionconstants.h"
#include "globals.h"
#include "littleendian.h"
#include "recordlayouts.h"
#include "records.h"
#include "texthelper.h"
#include "w8databases.h"
#include "wizardrydata.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <string_view>

uint8_t* CWizardryData::getNpcRecord(int n, const uint8_t* previous)
{
    n &= 0xFF; // NPC numbers are 8-bit
    if (n >= g_nNpcCount)
        return nullptr;
    if (n > 0 && previous)
        return const_cast<uint8_t*>(previous) + GetNpcRecordSize(previous);
    uint8_t* record = m_w8Npcs.bytesAt(m_w8Npcs.recordsOffset(), 0);
    for (int i = 0; i < n; ++i)
        record += GetNpcRecordSize(record);
    return record;
}

uint8_t* CWizardryData::getEncounterTable(int n, const uint8_t* previous)
{
    if (unsigned(n) >= unsigned(g_nEncounterTableCount))
        return nullptr;
    if (n > 0 && previous)
        return const_cast<uint8_t*>(previous) + GetEncounterTableSize(previous);
    uint8_t* table = m_w8EncounterTables.bytesAt(m_w8EncounterTables.recordsOffset(), 0);
    for (int i = 0; i < n; ++i)
        table += GetEncounterTableSize(table);
    return table;
}

LocationFile* CWizardryData::getLocation(int n)
{
    return unsigned(n) < m_arrLocations.size() ? &m_arrLocations[size_t(n)] : nullptr;
}

NamedPointSet* CWizardryData::getNamedPointSet(int n)
{
    if (!m_bNamedPointsLoaded)
        loadNamedPoints();
    return unsigned(n) < m_arrNamedPoints.size() ? &m_arrNamedPoints[size_t(n)] : nullptr;
}

namespace {

// A name and its terminator, as it is written into a record.
QByteArray NarrowName(const char* name)
{
    return QByteArray(name, qsizetype(qstrlen(name)) + 1);
}

QByteArray WideName(std::u16string_view name)
{
    QByteArray bytes;
    for (const char16_t unit : name)
        bytes.append(char(unit & 0xFF)).append(char(unit >> 8));
    return bytes + QByteArray(2, '\0');
}

// Writes a terminated name at offset of a record of size bytes, cut to fit.
void PutName(uint8_t* record, int size, int offset, const QByteArray& name)
{
    std::copy_n(name.begin(), std::clamp<qsizetype>(size - offset, 0, name.size()), record + offset);
}

// The most of a text the game reads as a description: a longer one is cut,
// never within a surrogate pair.
QString DescriptionText(const QString& text)
{
    QString kept = text.left(kDescriptionMaxUnits - 1);
    if (kept.size() < text.size() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept;
}

void ReplaceDescription(QStringList& descriptions, const QString& text, int n, GameFile file)
{
    const QString kept = DescriptionText(text);
    if (n < 0 || n >= descriptions.size() || descriptions[n] == kept)
        return;
    descriptions[n] = kept;
    GetWizData()->markModified(file);
}

// Grows a database by one record, copies record n into it and names the copy.
int Duplicate(int n, int (CWizardryData::*grow)(), uint8_t* (CWizardryData::*get)(int), int size, int nameOffset,
              const QByteArray& name, GameFile file)
{
    CWizardryData* wiz = GetWizData();
    if (!(wiz->*get)(n))
        return -1;
    const int added = (wiz->*grow)();
    if (added < 0)
        return added;
    uint8_t* copy = (wiz->*get)(added);
    std::copy_n((wiz->*get)(n), size, copy);
    PutName(copy, size, nameOffset, name);
    GetWizData()->markModified(file);
    return added;
}

// Carries a loot record's new name into the treasures that named the old one;
// one line per changed treasure.
QString RenameTreasures(CWizardryData& wiz, const QByteArray& oldName, const QByteArray& newName)
{
    QString report;
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        LocationFile* location = wiz.getLocation(level);
        if (!location || location->image.empty())
            continue;
        uint8_t* entry = location->getTreasureEntries();
        for (int i = 0; i < location->getTreasureCount(); ++i, entry += kTreasureEntrySize) {
            constexpr int nameSize = kTreasureEntrySize - kTreasureLootNameOffset;
            if (!SameNameIgnoringCase(RecordName(entry + kTreasureLootNameOffset, nameSize), oldName))
                continue;
            PutName(entry, kTreasureEntrySize, kTreasureLootNameOffset, newName + '\0');
            location->modified = true;
            wiz.markModified(GameFile::Locations);
            report += "-\t" + GetTextHelper()->getLevelLocationName(level) + "\n";
        }
    }
    return report;
}

} // namespace

void StoreLootRecordW8(int n, const uint8_t* record)
{
    CWizardryData* wiz = GetWizData();
    uint8_t* stored = wiz->getLootRecord(n);
    if (!stored)
        return;
    const QByteArray oldName = RecordName(stored, g_nLootSize);
    const QByteArray newName = RecordName(record, g_nLootSize);
    if (!SameNameIgnoringCase(oldName, newName)) {
        const QString report = RenameTreasures(*wiz, oldName, newName);
        if (!report.isEmpty())
            AppMessageBox("Data of following location(s) was changed due to loot name change:\n" + report,
                          MB_ICONINFORMATION);
    }
    Commit(stored, record, g_nLootSize, GameFile::Loot);
}

void StoreSpellTableRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getSpellTableRecord(n), record, kSpellTableRecordSize, GameFile::SpellTables);
}

void StoreMissileRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getMissileRecord(n), record, kMissileRecordSize, GameFile::Missiles);
}

void StoreFactRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getFactRecord(n), record, kFactRecordSize, GameFile::Facts);
}

void StoreItemDescription(const QString& text, int n)
{
    ReplaceDescription(GetWizData()->m_arrItemDescriptions, text, n, GameFile::ItemDescriptions);
}

void StoreSpellDescription(const QString& text, int n)
{
    ReplaceDescription(GetWizData()->m_arrSpellDescriptions, text, n, GameFile::SpellDescriptions);
}

void StoreString(int n, const QString& text)
{
    QStringList& strings = GetWizData()->m_arrW8Strings;
    if (n < 0 || n >= strings.size())
        return;
    strings[n] = text;
    GetWizData()->markModified(GameFile::Strings);
}

void StoreLocation(int n, const LocationFile& location, const NamedPointSet& points)
{
    CWizardryData* wiz = GetWizData();
    LocationFile* stored = wiz->getLocation(n);
    if (location.modified && stored && stored != &location)
        *stored = location;
    NamedPointSet* set = wiz->getNamedPointSet(n);
    if (points.changed && set && set != &points)
        *set = points;
    GetWizData()->markModified(GameFile::Locations);
}

int DuplicateItemRecord(int n)
{
    return Duplicate(n, &CWizardryData::growItemTable, &CWizardryData::getItemRecord, g_nItemSize, 0,
                     WideName(u"<new item>"), GameFile::Items);
}

int DuplicateMonsterRecord(int n)
{
    const int added = Duplicate(n, &CWizardryData::growMonsterTable, &CWizardryData::getMonsterRecord, g_nMonsterSize,
                                0, WideName(u"<new monster>"), GameFile::Monsters);
    const RecordField id = MonsterLayout::monsterId;
    if (added >= 0 && id.offset + FieldWidth(id.type) <= g_nMonsterSize)
        WriteField(GetWizData()->getMonsterRecord(added), id, added);
    return added;
}

int DuplicateLootRecord(int n)
{
    return Duplicate(n, &CWizardryData::growLootTable, &CWizardryData::getLootRecord, g_nLootSize, 0,
                     NarrowName("<new loot>"), GameFile::Loot);
}

int DuplicateEncounterTable(int n)
{
    CWizardryData* wiz = GetWizData();
    const uint8_t* table = wiz->getEncounterTable(n);
    if (!table)
        return -1;
    const int size = int(GetEncounterTableSize(table));
    const int added = wiz->growEncounterTables(size);
    if (added < 0)
        return added;
    uint8_t* copy = wiz->getEncounterTable(added);
    std::copy_n(wiz->getEncounterTable(n), size, copy);
    PutName(copy, size, 1, NarrowName("<new encounter table>"));
    GetWizData()->markModified(GameFile::EncounterTables);
    return added;
}

int DuplicateFactRecord(int n)
{
    return Duplicate(n, &CWizardryData::growFactTable, &CWizardryData::getFactRecord, kFactRecordSize, 4,
                     NarrowName("NEW_FACT"), GameFile::Facts);
}

int DuplicateMissileRecord(int n)
{
    return Duplicate(n, &CWizardryData::growMissileTable, &CWizardryData::getMissileRecord, kMissileRecordSize, 257,
                     WideName(u"New Missile"), GameFile::Missiles);
}
