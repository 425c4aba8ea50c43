// Wizardry 8 record access: the records of variable length and the level files,
// and the commit functions of the texts and the locations.
#include "records8.h"
#include "editionconstants.h"
#include "globals.h"
#include "littleendian.h"
#include "recordlayouts.h"
#include "records.h"
#include "texthelper.h"
#include "w8databases.h"
#include "wizardrydata.h"

#include <algorithm>
#include <vector>

// The records differ in length, so record n is reached by stepping over the sizes of those before
// it. A caller that goes through the numbers in order passes record n - 1 as previous and saves
// the walk from the start. Nothing checks that previous is that record; another pointer gives
// another record.
const uint8_t* CWizardryData::getNpcRecord(int n, const uint8_t* previous) const
{
    // The mask also rules out negative numbers, so one upper bound suffices: -1 becomes 255 and
    // 256 becomes 0.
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
    // The numbers are not masked here. As unsigned, a negative one exceeds the count and is
    // refused.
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
    // The pointer leads to the list's own element; storeLocation compares this address to tell a
    // copy from the element itself.
    return unsigned(n) < m_arrLocations.size() ? &m_arrLocations[size_t(n)] : nullptr;
}

// Not const, as the first request loads the named points.
const NamedPointSet* CWizardryData::getNamedPointSet(int n)
{
    if (!m_bNamedPointsLoaded)
        loadNamedPoints();
    return unsigned(n) < m_arrNamedPoints.size() ? &m_arrNamedPoints[size_t(n)] : nullptr;
}

namespace {

// Writes a terminated name at offset of a record of size bytes, cut to fit.
void PutName(uint8_t* record, int size, int offset, const QByteArray& name)
{
    // A name that is cut loses its zero too and then ends with the record. With size 10 and offset
    // 6, only 4 bytes of a longer name are written; an offset past the size writes none.
    std::copy_n(name.begin(), std::clamp<qsizetype>(size - offset, 0, name.size()), record + offset);
}

// The most of a text the game reads as a description: a longer one is cut,
// never within a surrogate pair.
QString DescriptionText(const QString& text)
{
    QString kept = text.left(kDescriptionMaxUnits - 1);
    // Only a cut can split a pair here, so a text that fitted keeps its last unit whatever it is.
    if (kept.size() < text.size() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept;
}

void ReplaceDescription(GameFile file, const QStringList& descriptions, const QString& text, int n)
{
    // The cut form is compared, so a text that differs only past the limit does not mark the file
    // modified.
    const QString kept = DescriptionText(text);
    if (n >= 0 && n < descriptions.size() && descriptions[n] != kept)
        GetWizData()->storeW8Text(file, n, kept);
}

} // namespace

// The report gets one line per changed entry, so a level with two such entries is listed twice. It
// stays empty when no entry has the old name.
QString CWizardryData::renameTreasures(const QByteArray& oldName, const QByteArray& newName)
{
    QString report;
    for (LocationFile& location : m_arrLocations) {
        for (const int n : location.findTreasures(oldName)) {
            // The added zero ends the new name before what is left of a longer old one: "Gold"
            // over "Silver" writes 5 bytes and leaves the "r" behind the zero.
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
    // Any value other than the first two selects the spell descriptions, so callers must pass one
    // of the three text files.
    return file == GameFile::Strings            ? m_arrW8Strings
           : file == GameFile::ItemDescriptions ? m_arrItemDescriptions
                                                : m_arrSpellDescriptions;
}

// An equal text marks the file modified as well; ReplaceDescription filters those out beforehand,
// StoreString does not.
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
    // The list only grows, so no existing text is dropped by a smaller count.
    if (texts.size() >= count)
        return;
    texts.resize(count);
    markModified(file);
}

void CWizardryData::storeLocation(int n, const LocationFile& location, const NamedPointSet& points)
{
    // The address test skips the assignment when the caller edited the list's own element.
    if (unsigned(n) < m_arrLocations.size() && location.modified && &m_arrLocations[size_t(n)] != &location)
        m_arrLocations[size_t(n)] = location;
    // getNamedPointSet must come first: it loads the points if needed and checks n before the list
    // is indexed.
    if (getNamedPointSet(n) && points.changed && &m_arrNamedPoints[size_t(n)] != &points)
        m_arrNamedPoints[size_t(n)] = points;
    markModified(GameFile::Locations);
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

int FixMonsterIdsW8()
{
    int fixed = 0;
    for (int n = 0; n < g_nMonsterCount; ++n) {
        const uint8_t* monster = GetWizData()->getMonsterRecord(n);
        if (!monster || ReadField(monster, MonsterLayout::monsterId) == n)
            continue;
        // The getter gives read-only bytes, so the id is changed in a copy and the whole record is
        // stored. Monster 7 with id 12 gets id 7.
        std::vector<uint8_t> copy(monster, monster + g_nMonsterSize);
        WriteField(copy.data(), MonsterLayout::monsterId, n);
        StoreRecord(kRecordMonster, n, copy.data());
        ++fixed;
    }
    return fixed;
}
