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
#include <vector>

const uint8_t* CWizardryData::getNpcRecord(int n, const uint8_t* previous) const
{
    n &= 0xFF; // NPC numbers are 8-bit
    if (n >= g_nNpcCount)
        return nullptr;
    if (n > 0 && previous)
        return previous + GetNpcRecordSize(previous);
    const uint8_t* record = m_w8Npcs.bytesAt(m_w8Npcs.recordsOffset(), 0);
    for (int i = 0; i < n; ++i)
        record += GetNpcRecordSize(record);
    return record;
}

const uint8_t* CWizardryData::getEncounterTable(int n, const uint8_t* previous) const
{
    if (unsigned(n) >= unsigned(g_nEncounterTableCount))
        return nullptr;
    if (n > 0 && previous)
        return previous + GetEncounterTableSize(previous);
    const uint8_t* table = m_w8EncounterTables.bytesAt(m_w8EncounterTables.recordsOffset(), 0);
    for (int i = 0; i < n; ++i)
        table += GetEncounterTableSize(table);
    return table;
}

const LocationFile* CWizardryData::getLocation(int n) const
{
    return unsigned(n) < m_arrLocations.size() ? &m_arrLocations[size_t(n)] : nullptr;
}

const NamedPointSet* CWizardryData::getNamedPointSet(int n)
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

void ReplaceDescription(GameFile file, const QStringList& descriptions, const QString& text, int n)
{
    const QString kept = DescriptionText(text);
    if (n >= 0 && n < descriptions.size() && descriptions[n] != kept)
        GetWizData()->storeW8Text(file, n, kept);
}

// A copy of a record of size bytes with its new name, stored as the new last
// record that grow makes; finish, when given, completes the copy by its number.
int Duplicate(const uint8_t* record, int size, int (*grow)(int size), const uint8_t* (*get)(int n), int nameOffset,
              const QByteArray& name, GameFile file, void (*finish)(uint8_t* copy, int added) = nullptr)
{
    if (!record)
        return -1;
    std::vector<uint8_t> copy(record, record + size); // the image moves as it grows
    PutName(copy.data(), size, nameOffset, name);
    const int added = grow(size);
    if (added < 0)
        return added;
    if (finish)
        finish(copy.data(), added);
    GetWizData()->commitBytes(get(added), copy.data(), size, file);
    return added;
}

} // namespace

QString CWizardryData::renameTreasures(const QByteArray& oldName, const QByteArray& newName)
{
    QString report;
    for (LocationFile& location : m_arrLocations) {
        for (const int n : location.findTreasures(oldName)) {
            PutName(location.getTreasureEntries() + n * kTreasureEntrySize, kTreasureEntrySize, kTreasureLootNameOffset,
                    newName + '\0');
            location.modified = true;
            markModified(GameFile::Locations);
            report += "-\t" + GetTextHelper()->getLevelLocationName(location.level) + "\n";
        }
    }
    return report;
}

QStringList& CWizardryData::w8Texts(GameFile file)
{
    return file == GameFile::Strings            ? m_arrW8Strings
           : file == GameFile::ItemDescriptions ? m_arrItemDescriptions
                                                : m_arrSpellDescriptions;
}

void CWizardryData::storeW8Text(GameFile file, int n, const QString& text)
{
    QStringList& texts = w8Texts(file);
    if (n < 0 || n >= texts.size())
        return;
    texts[n] = text;
    markModified(file);
}

void CWizardryData::growW8Texts(GameFile file, int count)
{
    QStringList& texts = w8Texts(file);
    if (texts.size() >= count)
        return;
    texts.resize(count);
    markModified(file);
}

void CWizardryData::storeLocation(int n, const LocationFile& location, const NamedPointSet& points)
{
    if (unsigned(n) < m_arrLocations.size() && location.modified && &m_arrLocations[size_t(n)] != &location)
        m_arrLocations[size_t(n)] = location;
    if (getNamedPointSet(n) && points.changed && &m_arrNamedPoints[size_t(n)] != &points)
        m_arrNamedPoints[size_t(n)] = points;
    markModified(GameFile::Locations);
}

void StoreLootRecordW8(int n, const uint8_t* record)
{
    CWizardryData* wiz = GetWizData();
    const uint8_t* stored = wiz->getLootRecord(n);
    if (!stored)
        return;
    const QByteArray oldName = RecordName(stored, g_nLootSize);
    const QByteArray newName = RecordName(record, g_nLootSize);
    if (!SameNameIgnoringCase(oldName, newName)) {
        const QString report = wiz->renameTreasures(oldName, newName);
        if (!report.isEmpty())
            AppMessageBox("Data of following location(s) was changed due to loot name change:\n" + report,
                          MB_ICONINFORMATION);
    }
    wiz->commitBytes(stored, record, g_nLootSize, GameFile::Loot);
}

void StoreSpellTableRecord(int n, const uint8_t* record)
{
    CWizardryData* wiz = GetWizData();
    wiz->commitBytes(wiz->getSpellTableRecord(n), record, kSpellTableRecordSize, GameFile::SpellTables);
}

void StoreMissileRecord(int n, const uint8_t* record)
{
    CWizardryData* wiz = GetWizData();
    wiz->commitBytes(wiz->getMissileRecord(n), record, kMissileRecordSize, GameFile::Missiles);
}

void StoreFactRecord(int n, const uint8_t* record)
{
    CWizardryData* wiz = GetWizData();
    wiz->commitBytes(wiz->getFactRecord(n), record, kFactRecordSize, GameFile::Facts);
}

void StoreItemDescription(const QString& text, int n)
{
    ReplaceDescription(GameFile::ItemDescriptions, GetWizData()->getItemDescriptions(), text, n);
}

void PadItemDescriptions(int count)
{
    GetWizData()->growW8Texts(GameFile::ItemDescriptions, count);
}

void StoreSpellDescription(const QString& text, int n)
{
    ReplaceDescription(GameFile::SpellDescriptions, GetWizData()->getSpellDescriptions(), text, n);
}

void StoreString(int n, const QString& text)
{
    GetWizData()->storeW8Text(GameFile::Strings, n, text);
}

void StoreLocation(int n, const LocationFile& location, const NamedPointSet& points)
{
    GetWizData()->storeLocation(n, location, points);
}

namespace {

// A record getter of the loaded game data, as the duplicates take it.
template <const uint8_t* (CWizardryData::*get)(int) const> const uint8_t* Record(int n)
{
    return (GetWizData()->*get)(n);
}

const uint8_t* EncounterTable(int n)
{
    return GetWizData()->getEncounterTable(n);
}

constexpr auto Item = Record<&CWizardryData::getItemRecord>;
constexpr auto Monster = Record<&CWizardryData::getMonsterRecord>;
constexpr auto Loot = Record<&CWizardryData::getLootRecord>;
constexpr auto Fact = Record<&CWizardryData::getFactRecord>;
constexpr auto Missile = Record<&CWizardryData::getMissileRecord>;

} // namespace

int DuplicateItemRecord(int n)
{
    return Duplicate(
        Item(n), g_nItemSize, [](int) { return GetWizData()->growItemTable(); }, Item, 0, WideName(u"<new item>"),
        GameFile::Items);
}

int DuplicateMonsterRecord(int n)
{
    // The record's own number goes into the copy.
    return Duplicate(
        Monster(n), g_nMonsterSize, [](int) { return GetWizData()->growMonsterTable(); }, Monster, 0,
        WideName(u"<new monster>"), GameFile::Monsters,
        [](uint8_t* copy, int added) {
            const RecordField id = MonsterLayout::monsterId;
            if (id.offset + FieldWidth(id.type) <= g_nMonsterSize)
                WriteField(copy, id, added);
        });
}

int DuplicateLootRecord(int n)
{
    return Duplicate(
        Loot(n), g_nLootSize, [](int) { return GetWizData()->growLootTable(); }, Loot, 0, NarrowName("<new loot>"),
        GameFile::Loot);
}

int DuplicateEncounterTable(int n)
{
    const uint8_t* table = EncounterTable(n);
    return Duplicate(
        table, table ? int(GetEncounterTableSize(table)) : 0,
        [](int size) { return GetWizData()->growEncounterTables(size); }, EncounterTable, 1,
        NarrowName("<new encounter table>"), GameFile::EncounterTables);
}

int DuplicateFactRecord(int n)
{
    return Duplicate(
        Fact(n), kFactRecordSize, [](int) { return GetWizData()->growFactTable(); }, Fact, 4, NarrowName("NEW_FACT"),
        GameFile::Facts);
}

int DuplicateMissileRecord(int n)
{
    return Duplicate(
        Missile(n), kMissileRecordSize, [](int) { return GetWizData()->growMissileTable(); }, Missile, 257,
        WideName(u"New Missile"), GameFile::Missiles);
}

int FixMonsterIdsW8()
{
    int fixed = 0;
    for (int n = 0; n < g_nMonsterCount; ++n) {
        const uint8_t* monster = GetWizData()->getMonsterRecord(n);
        if (!monster || ReadField(monster, MonsterLayout::monsterId) == n)
            continue;
        std::vector<uint8_t> copy(monster, monster + g_nMonsterSize);
        WriteField(copy.data(), MonsterLayout::monsterId, n);
        StoreMonsterRecord(n, copy.data());
        ++fixed;
    }
    return fixed;
}
