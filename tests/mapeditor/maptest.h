#pragma once

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "installation.h"
#include "namegroups.h"
#include "mapeditor/mapdata.h"
#include "sandbox.h"

#include <QDir>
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
        g_pUserHelper = &user;
    }
    ~MapTest() override
    {
        g_pWizData = nullptr;
        g_pTextHelper = nullptr;
        g_pWndMgr = nullptr;
        g_pUserHelper = nullptr;
    }

    CWizardryData& load(fixtures::Edition edition)
    {
        prepare(edition);
        return load();
    }

    // An installation of the edition with the name groups of its game, for the test to add to.
    fixtures::Installation& prepare(fixtures::Edition edition)
    {
        QDir(gameFolder()).removeRecursively(); // no file of an edition loaded before
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        game->text.groups = fixtures::NameGroups(edition);
        return *game;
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
        texts.LoadStringArrays();
        user.Initialize(path("program/"));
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
    CUserHelper user;
};
