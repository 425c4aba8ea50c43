#pragma once

#include "demo.h"
#include "installation.h"
#include "recordtables.h"
#include "uitest.h"

#include <memory>

// A synthetic installation of one edition with the demo's names and items,
// loaded as the program loads it, with the shared objects the editors reach.
class EditorTest : public LoadedGameTest {
protected:
    fixtures::Installation& prepare(fixtures::Edition edition)
    {
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        fixtures::AddDemoContent(*game);
        return *game;
    }

    // Writes the installation as it stands and starts the data on it.
    CWizardryData& load()
    {
        game->write();
        return startData();
    }

    // Starts the data on the installation in the game folder.
    CWizardryData& startData()
    {
        start(game->folder());
        return *data;
    }

    CWizardryData& load(fixtures::Edition edition)
    {
        prepare(edition);
        return load();
    }

    std::unique_ptr<fixtures::Installation> game;
};
