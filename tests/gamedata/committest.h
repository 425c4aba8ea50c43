#pragma once

// What the tests of the commit functions share.

#include "gamedata/wizardrydata.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <utility>

// The seventeen dirty flags; a commit sets exactly one of them.
inline const std::pair<const char*, bool CWizardryData::*> kDirtyFlags[] = {
    {"items", &CWizardryData::m_bItemsModified},
    {"monsters", &CWizardryData::m_bMonstersModified},
    {"loot", &CWizardryData::m_bLootModified},
    {"text", &CWizardryData::m_bTextModified},
    {"incidents", &CWizardryData::m_bIncidentsModified},
    {"maps", &CWizardryData::m_bMapsModified},
    {"level bits", &CWizardryData::m_bLevelBitsModified},
    {"scripts", &CWizardryData::m_bScriptsModified},
    {"NPCs", &CWizardryData::m_bNpcsModified},
    {"item descriptions", &CWizardryData::m_bItemDescModified},
    {"spell descriptions", &CWizardryData::m_bSpellDescModified},
    {"locations", &CWizardryData::m_bLocationsModified},
    {"encounter tables", &CWizardryData::m_bEncounterTablesModified},
    {"strings", &CWizardryData::m_bStringsModified},
    {"spell tables", &CWizardryData::m_bSpellTablesModified},
    {"missiles", &CWizardryData::m_bMissilesModified},
    {"facts", &CWizardryData::m_bFactsModified},
};

inline void ExpectFlags(const CWizardryData& wiz, bool modified, bool CWizardryData::*dirty)
{
    EXPECT_EQ(wiz.m_bModified, modified);
    for (const auto& [name, flag] : kDirtyFlags)
        EXPECT_EQ(wiz.*flag, flag == dirty) << name;
}

inline const uint8_t* Raw(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}
