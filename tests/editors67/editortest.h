#pragma once

#include "demo.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "installation.h"
#include "platform/winconst.h"
#include "recordtables.h"
#include "sandbox.h"

#include <QSettings>
#include <memory>

// A synthetic installation of one edition with the demo's names and items,
// loaded as the program loads it, with the shared objects the editors reach.
class EditorTest : public SandboxTest {
protected:
    EditorTest()
    {
        g_pTextHelper = &texts;
        g_pWndMgr = &windows;
        g_pUserHelper = &user;
    }
    ~EditorTest() override
    {
        g_pWizData = nullptr;
        g_pTextHelper = nullptr;
        g_pWndMgr = nullptr;
        g_pUserHelper = nullptr;
    }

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

    CWizardryData& load(fixtures::Edition edition)
    {
        prepare(edition);
        return load();
    }

    std::unique_ptr<fixtures::Installation> game;
    std::unique_ptr<CWizardryData> data;
    CTextHelper texts;
    CWndMgr windows;
    CUserHelper user;
};
