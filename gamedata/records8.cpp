// Wizardry 8 record access: the getters into the database images.
#include "editionconstants.h"
#include "littleendian.h"
#include "w8databases.h"
#include "wizardrydata.h"

uint8_t* CWizardryData::getNpcRecord(int n, const uint8_t* previous)
{
    n &= 0xFF;  // NPC numbers are 8-bit
    if (n >= g_nNpcCount)
        return nullptr;
    if (n > 0 && previous)
        return const_cast<uint8_t*>(previous) + GetNpcRecordSize(previous);
    uint8_t* record = m_pW8Npcs.data() + 4;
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
    uint8_t* table = m_pW8EncounterTables.data() + 8 + kNameTableBlockSize * ReadU32(m_pW8EncounterTables.data());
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
