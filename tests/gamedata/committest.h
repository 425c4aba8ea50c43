#pragma once

// What the tests of the commit functions share.

#include "gamedata/wizardrydata.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <set>
#include <utility>

// The seventeen dirty flags; a commit sets exactly one of them.
inline const std::pair<const char*, GameFile> kDirtyFlags[] = {
    {"items", GameFile::Items},
    {"monsters", GameFile::Monsters},
    {"loot", GameFile::Loot},
    {"text", GameFile::Text},
    {"incidents", GameFile::Incidents},
    {"maps", GameFile::Maps},
    {"level bits", GameFile::LevelBits},
    {"scripts", GameFile::Scripts},
    {"NPCs", GameFile::Npcs},
    {"item descriptions", GameFile::ItemDescriptions},
    {"spell descriptions", GameFile::SpellDescriptions},
    {"locations", GameFile::Locations},
    {"encounter tables", GameFile::EncounterTables},
    {"strings", GameFile::Strings},
    {"spell tables", GameFile::SpellTables},
    {"missiles", GameFile::Missiles},
    {"facts", GameFile::Facts},
};

// Exactly the files marked modified, and the data modified when there are any.
inline void ExpectFlags(const CWizardryData& wiz, const std::set<GameFile>& marked)
{
    EXPECT_EQ(wiz.isModified(), !marked.empty());
    for (const auto& [name, file] : kDirtyFlags)
        EXPECT_EQ(wiz.isModified(file), marked.contains(file)) << name;
}

inline const uint8_t* Raw(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}
