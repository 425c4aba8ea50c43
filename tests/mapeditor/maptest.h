#pragma once

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "installation.h"
#include "mapeditor/mapdata.h"
#include "sandbox.h"

#include <QSettings>
#include <memory>

// A synthetic installation of one edition, loaded as the program loads it,
// with the shared objects the map code reaches.
class MapTest : public SandboxTest {
protected:
    MapTest()
    {
        g_pTextHelper = &texts;
        g_pWndMgr = &windows;
    }
    ~MapTest() override
    {
        g_pWizData = nullptr;
        g_pTextHelper = nullptr;
        g_pWndMgr = nullptr;
    }

    CWizardryData& load(fixtures::Edition edition)
    {
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        return load();
    }

    // Writes the installation as it stands and starts the data on it.
    CWizardryData& load()
    {
        game->write();
        QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
        file.setValue("SOFTWARE/*Vellumark* (default)/wizpath", game->folder());
        file.setValue("SOFTWARE/*Vellumark* (default)/wizlang", 0);
        file.sync();
        data = std::make_unique<CWizardryData>();
        g_pWizData = data.get();
        data->Initialize();
        return *data;
    }

    // A game data object of the run that loaded nothing.
    CWizardryData& bare()
    {
        data = std::make_unique<CWizardryData>();
        g_pWizData = data.get();
        return *data;
    }

    // Level n of the loaded data in a model of its own.
    CMapData level(int n)
    {
        CMapData map;
        map.loadMap({data->getLevelMapBlock(n), data->getLevelEventBlock(n), n, false});
        return map;
    }

    std::unique_ptr<fixtures::Installation> game;
    std::unique_ptr<CWizardryData> data;
    CTextHelper texts;
    CWndMgr windows;
};
