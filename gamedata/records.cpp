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
const uint8_t* RecordAt(const std::vector<uint8_t>& image, qsizetype length, qint64 offset, qint64 size)
{
    // The sum is taken in 64 bits and the end is exclusive: with length 100 and size 10, offset 90
    // is accepted and 91 is not. A size of 0 or less gives null, so a record size that is not set
    // yields no pointer.
    if (offset < 0 || size <= 0 || offset + size > length)
        return nullptr;
    return image.data() + offset;
}

// Record n of a table of `count` records.
const uint8_t* TableRecord(const std::vector<uint8_t>& image, int length, int tableOffset, int size, int count, int n)
{
    if (n < 0 || n >= count)
        return nullptr;
    // Widening n before the multiplication keeps a large record number from overflowing int before
    // RecordAt can test the offset.
    return RecordAt(image, length, tableOffset + qint64(n) * size, size);
}

// Record n of a Wizardry 8 database of records of one size from base on.
const uint8_t* DatabaseRecord(const W8Database& database, size_t base, int size, int n)
{
    // The sign tests must come before the casts below, where a negative number would turn into a
    // huge size_t.
    if (n < 0 || n >= database.count() || size <= 0)
        return nullptr;
    return database.bytesAt(base + size_t(n) * size_t(size), size_t(size));
}

QIcon IconOf(const std::vector<QImage>& list, int n)
{
    // The negative test runs first, since the cast would make a huge index of it; either way the
    // caller gets a null icon, not an error.
    if (n < 0 || std::size_t(n) >= list.size())
        return {};
    return QIcon(QPixmap::fromImage(list[std::size_t(n)]));
}

} // namespace

// Copies the characters, so the result stays valid after the record changes or goes away, unlike
// that of RecordNameView.
QByteArray RecordName(const uint8_t* record, int size)
{
    return RecordNameView(record, size).toByteArray();
}

// The view points into the record itself and holds only as long as those bytes stay in place. A
// name without a zero ends at size.
QByteArrayView RecordNameView(const uint8_t* record, int size)
{
    const auto* text = reinterpret_cast<const char*>(record);
    // A negative size cast to uint would become a huge limit, so it is raised to 0 first and gives
    // an empty view.
    return QByteArrayView(text, qsizetype(qstrnlen(text, uint(std::max(size, 0)))));
}

bool SameNameIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    // Only the letters A to Z are folded, e.g. Q: 81 + 97 - 65 = 113, which is q. Other bytes,
    // accented letters among them, must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 'a' - 'A') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

void CWizardryData::markModified(GameFile file)
{
    m_abModified[size_t(file)] = true;
    m_bModified = true;
}

// Turns a read-only record pointer into a writable one by finding the loaded image that holds its
// whole range. The spell table behind getSpellInfo is not among the images searched, so its
// records cannot be committed this way.
uint8_t* CWizardryData::writableBytes(const uint8_t* target, int size)
{
    if (!target || size < 0)
        return nullptr;
    const auto inside = [target, size](std::vector<uint8_t>& image, int length) -> uint8_t* {
        const uint8_t* begin = image.data();
        // The whole range must fit, not just its first byte, or a write could run past the loaded
        // bytes.
        const bool holds = target >= begin && target - begin + qint64(size) <= length;
        return holds ? image.data() + (target - begin) : nullptr;
    };
    if (uint8_t* bytes = inside(m_pScenarioData, m_nScenarioLength))
        return bytes;
    if (uint8_t* bytes = inside(m_pNewGameData, m_nNewGameLength))
        return bytes;
    if (uint8_t* bytes = inside(m_pTextData, m_nTextLength))
        return bytes;
    for (W8Database* database : w8Databases())
        if (uint8_t* bytes = database->writableAt(target, size_t(size)))
            return bytes;
    return nullptr;
}

void CWizardryData::commitBytes(const uint8_t* target, const uint8_t* bytes, int size, GameFile file)
{
    // A target that is null or in no image changes nothing and marks no file, so callers may pass
    // a getter's result unchecked.
    if (uint8_t* stored = writableBytes(target, size)) {
        // memmove allows the new bytes to come from the same image, even overlapping the target.
        std::memmove(stored, bytes, std::size_t(size));
        markModified(file);
    }
}

void CWizardryData::swapBytes(const uint8_t* first, const uint8_t* second, int size, GameFile file)
{
    uint8_t* a = writableBytes(first, size);
    uint8_t* b = writableBytes(second, size);
    // Both places are resolved before a byte moves, so one bad pointer cannot leave a half-done
    // swap.
    if (a && b) {
        std::swap_ranges(a, a + size, b);
        markModified(file);
    }
}

const uint8_t* CWizardryData::getItemRecord(int n) const
{
    // Wizardry 8 records follow a 4-byte head, and the database's own count limits n, not
    // g_nItemCount: with records of 100 bytes, item 3 starts at 4 + 300 = 304.
    if (m_bW8)
        return DatabaseRecord(m_w8Items, 4, g_nItemSize, n);
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nItemOffset, g_nItemSize, g_nItemCount, n);
}

const uint8_t* CWizardryData::getMonsterRecord(int n) const
{
    if (m_bW8)
        return DatabaseRecord(m_w8Monsters, 4, g_nMonsterSize, n);
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nMonsterOffset, g_nMonsterSize, g_nMonsterCount, n);
}

const uint8_t* CWizardryData::getLootRecord(int n) const
{
    // Before the Wizardry 8 records stands the name table, which no loot number may reach.
    if (m_bW8)
        return m_w8Loot.isLoaded() ? DatabaseRecord(m_w8Loot, m_w8Loot.recordsOffset(), g_nLootSize, n) : nullptr;
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nLootOffset, g_nLootSize, g_nLootCount, n);
}

// Wizardry 8 spell, missile and fact records: fixed sizes after the database's head.
const uint8_t* CWizardryData::getSpellTableRecord(int n) const
{
    return DatabaseRecord(m_w8SpellTables, kSpellTableBase, kSpellTableRecordSize, n);
}

const uint8_t* CWizardryData::getMissileRecord(int n) const
{
    return DatabaseRecord(m_w8Missiles, kMissileBase, kMissileRecordSize, n);
}

const uint8_t* CWizardryData::getFactRecord(int n) const
{
    return DatabaseRecord(m_w8Facts, kFactBase, kFactRecordSize, n);
}

const uint8_t* CWizardryData::getIncidentRecord(int n) const
{
    return TableRecord(m_pScenarioData, m_nScenarioLength, g_nIncidentOffset, g_nIncidentSize, g_nIncidentCount, n);
}

// The byte offset at counts from the start of the level's own block; blockSize is the step between
// levels except on Bane.
const uint8_t* CWizardryData::levelRecord(int level, int tableOffset, int blockSize, qint64 at, int size) const
{
    // Another level's number would reach the tables behind the levels.
    if (level < 0 || level >= g_nLevelCount)
        return nullptr;
    // Bane stores each level's map and event blocks together in the new game image, so both tables
    // step by the sum of the sizes. With blocks of 100 and 40 bytes, level 2 lies 280 bytes behind
    // the table offset.
    if (m_bBane)
        return RecordAt(m_pNewGameData, m_nNewGameLength,
                        tableOffset + qint64(level) * (g_nMapBlockSize + g_nEventBlockSize) + at, size);
    return RecordAt(m_pScenarioData, m_nScenarioLength, tableOffset + qint64(level) * blockSize + at, size);
}

const uint8_t* CWizardryData::getLevelMapBlock(int level) const
{
    return levelRecord(level, g_nMapBlockOffset, g_nMapBlockSize, 0, g_nMapBlockSize);
}

const uint8_t* CWizardryData::getLevelEventBlock(int level) const
{
    return levelRecord(level, g_nEventBlockOffset, g_nEventBlockSize, 0, g_nEventBlockSize);
}

const uint8_t* CWizardryData::getLevelMapEntry(int level, int n) const
{
    return levelRecord(level, g_nMapBlockOffset, g_nMapBlockSize, 12 * qint64(n), 12);
}

const uint8_t* CWizardryData::getClassExperience(int profession, int level) const
{
    // Sixteen 4-byte numbers a profession from the start of the scenario image, with levels
    // counted from 1: profession 2, level 3 is at 4 * (32 + 2) = 136.
    return RecordAt(m_pScenarioData, m_nScenarioLength, 4 * (16 * qint64(profession) + level - 1), 4);
}

const uint8_t* CWizardryData::getSpellInfo(int n) const
{
    // The unsigned comparison also rejects negative numbers, which become larger than any spell
    // count.
    if (unsigned(n) >= unsigned(g_nSpellCount))
        return nullptr;
    return RecordAt(m_pSpellInfo, qsizetype(m_pSpellInfo.size()), 6 * qint64(n), 6);
}

int CWizardryData::getGlyphIndex(int code) const
{
    // Codes count from 1 and glyphs from 0, except that Bane's space, code 32, is glyph 63 instead
    // of 31.
    return m_bBane && code == 32 ? 63 : code - 1;
}

// Returns the lowest matching number when several records share a name, or -1 when none has it.
int CWizardryData::findLootByName(const QByteArray& name) const
{
    for (int n = 0; n < g_nLootCount; ++n) {
        const uint8_t* record = getLootRecord(n);
        if (!record)
            break;
        if (SameNameIgnoringCase(RecordNameView(record, g_nLootSize), name))
            return n;
    }
    return -1;
}

QIcon CWizardryData::getItemGlyphIcon(int selector, int n)
{
    return IconOf(getItemGlyphs(selector), n);
}

QIcon CWizardryData::getStateIcon(int selector, int n)
{
    // The number n indexes a different list by case: selectors 0 and 2, and every selector on
    // Bane, use the state pictures, while the rest use the font glyphs.
    if (selector == 0 || selector == 2 || m_bBane) {
        usePictures(PictureList::CharStates);
        return IconOf(selector == 0 ? m_ilCharStates : m_ilCharStatesLarge, n);
    }
    usePictures(PictureList::FontGlyphs);
    return IconOf(m_ilFontGlyphs, n);
}

// The pointer leads into the member list, which keeps ownership; any scale other than 2 gets the
// small bitmap.
const QImage* CWizardryData::getMapDetailBitmap(int scale, int n)
{
    usePictures(PictureList::MapDetails);
    const std::vector<QImage>& bitmaps = scale == 2 ? m_arrMapDetailLarge : m_arrMapDetailSmall;
    return n >= 0 && std::size_t(n) < bitmaps.size() ? &bitmaps[std::size_t(n)] : nullptr;
}

int CWizardryData::getMapTileIndex(int entry)
{
    // Requested before the size test, so that the test judges the table as it stands after the
    // request.
    usePictures(PictureList::MapDetails);
    return entry >= 0 && std::size_t(entry) < m_mapTileIndex.size() ? m_mapTileIndex[std::size_t(entry)] : -1;
}

const std::vector<QImage>& CWizardryData::getItemGlyphs(int selector)
{
    usePictures(PictureList::ItemGlyphs);
    return selector == 0 ? m_ilItemGlyphs : m_ilItemGlyphsLarge;
}

const std::vector<QImage>& CWizardryData::getItemImages()
{
    usePictures(PictureList::ItemImages);
    return m_ilItemImages;
}

const std::vector<QImage>& CWizardryData::getMapEventIcons()
{
    usePictures(PictureList::MapEvents);
    return m_ilMapEvents;
}

const uint8_t* CWizardryData::getScriptBlock(int n) const
{
    // The table ends where the loot table begins.
    if (n < 0 || n >= g_nScriptCount)
        return nullptr;
    // A block is eight commands of four bytes, hence 32.
    return RecordAt(m_pScenarioData, m_nScenarioLength, g_nScriptTableOffset + 32 * qint64(n), 32);
}

const uint8_t* CWizardryData::getLevelBitRow(int level) const
{
    if (level < 0 || level >= g_nLevelCount)
        return nullptr;
    // One bit per event id, so a row holds all ids only if their count is a multiple of 8: 512 ids
    // take 64 bytes, and level 3 starts at byte 192.
    const int rowSize = g_nEventIdCount / 8;
    return RecordAt(m_pNewGameData, m_nNewGameLength, qint64(level) * rowSize, rowSize);
}

// Only the contents change places; item numbers stored elsewhere are not adjusted and then mean
// the other item.
void SwapItemRecords(int a, int b)
{
    CWizardryData* wiz = GetWizData();
    const uint8_t* first = wiz->getItemRecord(a);
    const uint8_t* second = wiz->getItemRecord(b);
    if (!first || !second)
        return;
    wiz->swapBytes(first, second, g_nItemSize, GameFile::Items);
}

void StoreScriptCommand(int block, int command, const uint8_t* bytes)
{
    CWizardryData* wiz = GetWizData();
    const uint8_t* commands = wiz->getScriptBlock(block);
    // Command 3 starts 12 bytes into its block. The caller's buffer must hold four bytes; a block
    // or command out of range is ignored.
    if (commands && command >= 0 && command < 8)
        wiz->commitBytes(commands + 4 * command, bytes, 4, GameFile::Scripts);
}

void StoreMapLevel(int level, const uint8_t* mapBlock, const uint8_t* eventBlock, bool& changed)
{
    CWizardryData* wiz = GetWizData();
    const uint8_t* map = wiz->getLevelMapBlock(level);
    const uint8_t* events = wiz->getLevelEventBlock(level);
    // Both blocks must be found before either is written, so a level's map and events are stored
    // together or not at all. On this return changed keeps its value, and the caller's edits still
    // count as unsaved.
    if (!map || !events)
        return;
    wiz->commitBytes(map, mapBlock, g_nMapBlockSize, GameFile::Maps);
    wiz->commitBytes(events, eventBlock, g_nEventBlockSize, GameFile::Maps);
    changed = false;
}

void StoreLevelBitRow(int level, const uint8_t* bits)
{
    CWizardryData* wiz = GetWizData();
    // A level out of range gives a null row, which commitBytes ignores.
    wiz->commitBytes(wiz->getLevelBitRow(level), bits, g_nEventIdCount / 8, GameFile::LevelBits);
}
