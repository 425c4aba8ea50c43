#pragma once

#include "gamedata/globals.h"
#include "gamedata/launchers.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"
#include "platform/winconst.h"
#include "sandbox.h"
#include "w8.h"

#include <QSettings>
#include <memory>

// A sandbox with a settings profile, the game data object and the text helper of the run.
class GameDataTest : public SandboxTest {
protected:
    GameDataTest() { g_pTextHelper = &texts; }
    ~GameDataTest() override
    {
        if (g_pWizData == data.get())
            g_pWizData = nullptr;
        g_pTextHelper = nullptr;
        RegisterSettingsDialog({});
        RegisterNpcScriptCopier({});
    }

    // The default profile's values, written as another program would.
    void setProfile(const QString& wizpath, std::optional<int> language = 0)
    {
        QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
        file.setValue("SOFTWARE/*Vellumark* (default)/wizpath", wizpath);
        if (language)
            file.setValue("SOFTWARE/*Vellumark* (default)/wizlang", *language);
    }

    QString profileValue(const QString& name)
    {
        QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
        return file.value("SOFTWARE/*Vellumark* (default)/" + name).toString();
    }

    // Writes the installation, points the profile at it and starts the data.
    CWizardryData& load(const fixtures::Installation& installation)
    {
        installation.write();
        setProfile(installation.folder());
        return start();
    }

    CWizardryData& load(const fixtures::W8Installation& installation)
    {
        installation.write();
        setProfile(installation.folder());
        return start();
    }

    // A game data object of the run that loaded nothing.
    CWizardryData& bare()
    {
        data = std::make_unique<CWizardryData>();
        g_pWizData = data.get();
        return *data;
    }

    // Starts the data; the settings dialog, when it is asked for, answers as the runner says.
    CWizardryData& start(std::function<int()> settingsDialog = {})
    {
        data = std::make_unique<CWizardryData>();
        g_pWizData = data.get();
        RegisterSettingsDialog(std::move(settingsDialog));
        data->Initialize();
        return *data;
    }

    std::unique_ptr<CWizardryData> data;
    // The name tables and character tables of the run; LoadStringArrays is the test's to call.
    CTextHelper texts;
};
