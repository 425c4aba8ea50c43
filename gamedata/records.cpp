// Finding records in the loaded images and committing edited ones.
#include "records.h"
#include "editionconstants.h"
#include "globals.h"
#include "w8databases.h"
#include "wizardrydata.h"

#include <QPixmap>
#include <algorithm>
#include <cstring>

namespace {

// The record of `size` bytes at `offset` of an image, or null when any of it
// lies outside the bytes that were loaded.
uint8_t* RecordAt(std::vector<uint8_t>& image, qsizetype length, qint64 offset, qint64 size)
{
    if (offset < 0 || size <= 0 || offset + size > length)
        return nullptr;
    return image.data() + offset;
}

// Record n of a table of `count` records.
uint8_t* TableRecord(std::vector<uint8_t>& image, int length, int tableOffset, int size, int count, int n)
{
    if (n < 0 || n >= count)
        return nullptr;
    return RecordAt(image, length, tableOffset + qint64(n) * size, size);
}

// `size` bytes at `at` into level l's block of a table. Wizardry VI keeps a
// level's map block and event block together in the new-game file, Wizardry
// VII has a table of each in the scenario file.
uint8_t* LevelRecord(CWizardryData& wiz, int level, int tableOffset, int blockSize, qint64 at, int size)
{
    // Another level's number would reach the tables behind the levels.
    if (level < 0 || level >= g_nLevelCount)
        return nullptr;
    if (wiz.m_bBane)
        return RecordAt(wiz.m_pNewGameData, wiz.m_nNewGameLength,
                        tableOffset + qint64(level) * (g_nMapBlockSize + g_nEventBlockSize) + at, size);
    return RecordAt(wiz.m_pScenarioData, wiz.m_nScenarioLength, tableOffset + qint64(level) * blockSize + at, size);
}

// Record n of a Wizardry 8 database of records of one size from base on.
uint8_t* DatabaseRecord(W8Database& database, size_t base, int size, int n)
{
    if (n < 0 || n >= database.count() || size <= 0)
        return nullptr;
    return database.bytesAt(base + size_t(n) * size_t(size), size_t(size));
}

QIcon IconOf(const std::vector<QImage>& list, int n)
{
    if (n < 0 || std::size_t(n) >= list.size())
        return {};
    return QIcon(QPixmap::fromImage(list[std::size_t(n)]));
}

} // namespace

QByteArray RecordName(const uint8_t* record, int size)
{
    const auto* text = reinterpret_cast<const char*>(record);
    return QByteArray(text, qsizetype(qstrnlen(text, uint(std::max(size, 0)))));
}

bool SameNameIgnoringCase(const QByteArray& a, const QByteArray& b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 'a' - 'A') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}


void Commit(uint8_t* target, const uint8_t* record, int size, GameFile file)
{
    if (!target)
        return;
    std::memmove(target, record, std::size_t(size));
    GetWizData()->markModified(file);
}

void CWizardryData::markModified(GameFile file)
{
    m_abModified[size_t(file)] = true;
    m_bModified = true;
}

uint8_t* CWizardryData::getItemRecord(int n)
{
    if (m_bW8)
        return DatabaseRecord(m_w8Items, 4, g_nItemSize, n);
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nItemOffset, g_nItemSize, g_nItemCount, n);
}

uint8_t* CWizardryData::getMonsterRecord(int n)
{
    if (m_bW8)
        return DatabaseRecord(m_w8Monsters, 4, g_nMonsterSize, n);
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nMonsterOffset, g_nMonsterSize, g_nMonsterCount, n);
}

uint8_t* CWizardryData::getLootRecord(int n)
{
    // Before the Wizardry 8 records stands the name table, which no loot number may reach.
    if (m_bW8)
        return m_w8Loot.isLoaded() ? DatabaseRecord(m_w8Loot, m_w8Loot.recordsOffset(), g_nLootSize, n) : nullptr;
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nLootOffset, g_nLootSize, g_nLootCount, n);
}

// Wizardry 8 spell, missile and fact records: fixed sizes after the database's head.
uint8_t* CWizardryData::getSpellTableRecord(int n)
{
    return DatabaseRecord(m_w8SpellTables, kSpellTableBase, kSpellTableRecordSize, n);
}

uint8_t* CWizardryData::getMissileRecord(int n)
{
    return DatabaseRecord(m_w8Missiles, kMissileBase, kMissileRecordSize, n);
}

uint8_t* CWizardryData::getFactRecord(int n)
{
    return DatabaseRecord(m_w8Facts, kFactBase, kFactRecordSize, n);
}

uint8_t* CWizardryData::getIncidentRecord(int n)
{
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nIncidentOffset, g_nIncidentSize, g_nIncidentCount, n);
}

uint8_t* CWizardryData::getLevelMapBlock(int level)
{
    return LevelRecord(*this, level, g_nMapBlockOffset, g_nMapBlockSize, 0, g_nMapBlockSize);
}

uint8_t* CWizardryData::getLevelEventBlock(int level)
{
    return LevelRecord(*this, level, g_nEventBlockOffset, g_nEventBlockSize, 0, g_nEventBlockSize);
}

uint8_t* CWizardryData::getLevelMapEntry(int level, int n)
{
    return LevelRecord(*this, level, g_nMapBlockOffset, g_nMapBlockSize, 12 * qint64(n), 12);
}

uint8_t* CWizardryData::getClassExperience(int profession, int level)
{
    return RecordAt(m_pScenarioData, m_nScenarioLength, 4 * (16 * qint64(profession) + level - 1), 4);
}

uint8_t* CWizardryData::getSpellInfo(int n)
{
    if (unsigned(n) >= unsigned(g_nSpellCount))
        return nullptr;
    return RecordAt(m_pSpellInfo, qsizetype(m_pSpellInfo.size()), 6 * qint64(n), 6);
}

int CWizardryData::getGlyphIndex(int code) const
{
    return m_bBane && code == 32 ? 63 : code - 1;
}

int CWizardryData::findLootByName(const QByteArray& name)
{
    for (int n = 0; n < g_nLootCount; ++n) {
        const uint8_t* record = getLootRecord(n);
        if (!record)
            break;
        if (SameNameIgnoringCase(RecordName(record, g_nLootSize), name))
            return n;
    }
    return -1;
}

QIcon CWizardryData::getItemGlyphIcon(int selector, int n) const
{
    return IconOf(selector == 0 ? m_ilItemGlyphs : m_ilItemGlyphsLarge, n);
}

QIcon CWizardryData::getStateIcon(int selector, int n) const
{
    if (selector == 0)
        return IconOf(m_ilCharStates, n);
    if (selector == 2 || m_bBane)
        return IconOf(m_ilCharStatesLarge, n);
    return IconOf(m_ilFontGlyphs, n);
}

const QImage* CWizardryData::getMapDetailBitmap(int scale, int n) const
{
    const std::vector<QImage>& bitmaps = scale == 2 ? m_arrMapDetailLarge : m_arrMapDetailSmall;
    return n >= 0 && std::size_t(n) < bitmaps.size() ? &bitmaps[std::size_t(n)] : nullptr;
}

int CWizardryData::getMapTileIndex(int entry) const
{
    return entry >= 0 && std::size_t(entry) < m_mapTileIndex.size() ? m_mapTileIndex[std::size_t(entry)] : -1;
}

void StoreItemRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getItemRecord(n), record, g_nItemSize, GameFile::Items);
}

void SwapItemRecords(int a, int b)
{
    CWizardryData* wiz = GetWizData();
    uint8_t* first = wiz->getItemRecord(a);
    uint8_t* second = wiz->getItemRecord(b);
    if (!first || !second)
        return;
    std::swap_ranges(first, first + g_nItemSize, second);
    GetWizData()->markModified(GameFile::Items);
}

void StoreMonsterRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getMonsterRecord(n), record, g_nMonsterSize, GameFile::Monsters);
}

void StoreLootRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getLootRecord(n), record, g_nLootSize, GameFile::Loot);
}

void StoreIncidentRecord(int n, const uint8_t* record)
{
    Commit(GetWizData()->getIncidentRecord(n), record, g_nIncidentSize, GameFile::Incidents);
}

void StoreScriptCommand(int block, int command, const uint8_t* bytes)
{
    // The table ends where the loot table begins.
    if (block < 0 || block >= g_nScriptCount || command < 0 || command >= 8)
        return;
    CWizardryData* wiz = GetWizData();
    const qint64 offset = g_nScriptTableOffset + 32 * qint64(block) + 4 * qint64(command);
    Commit(RecordAt(wiz->m_pScenarioData, wiz->m_nScenarioLength, offset, 4), bytes, 4,
           GameFile::Scripts);
}

void StoreMapLevel(int level, const uint8_t* mapBlock, const uint8_t* eventBlock, bool& changed)
{
    CWizardryData* wiz = GetWizData();
    uint8_t* map = wiz->getLevelMapBlock(level);
    uint8_t* events = wiz->getLevelEventBlock(level);
    if (!map || !events)
        return;
    std::memmove(map, mapBlock, std::size_t(g_nMapBlockSize));
    std::memmove(events, eventBlock, std::size_t(g_nEventBlockSize));
    changed = false;
    GetWizData()->markModified(GameFile::Maps);
}

void StoreLevelBitRow(int level, const uint8_t* bits)
{
    if (level < 0 || level >= g_nLevelCount)
        return;
    CWizardryData* wiz = GetWizData();
    const int rowSize = g_nEventIdCount / 8;
    Commit(RecordAt(wiz->m_pNewGameData, wiz->m_nNewGameLength, qint64(level) * rowSize, rowSize), bits, rowSize,
           GameFile::LevelBits);
}
