#pragma once

#include "app/dlgmain.h"
#include "app/editorapp.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"
#include "platform/windowops.h"
#include "platform/winconst.h"
#include "resources/ids.h"
#include "sandbox.h"

#include <QSettings>
#include <memory>

// The whole program started on a synthetic installation, run by the script.
class AppTest : public SandboxTest {
protected:
    ~AppTest() override { exit(); }

    static QString keyOf(const QStringList& arguments)
    {
        return arguments.isEmpty() ? QStringLiteral("SOFTWARE/*Vellumark* (default)/")
                                   : QStringLiteral("SOFTWARE/*Vellumark* (custom)/%1/").arg(arguments.join(' '));
    }

    void setProfile(const QStringList& arguments, const QString& wizpath, int language = 0)
    {
        QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
        file.setValue(keyOf(arguments) + "wizpath", wizpath);
        file.setValue(keyOf(arguments) + "wizlang", language);
    }

    QVariant profileValue(const QStringList& arguments, const QString& name)
    {
        QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
        return file.value(keyOf(arguments) + name);
    }

    bool start(fixtures::Edition edition, QStringList arguments = {}, int language = 0)
    {
        fixtures::Installation(gameFolder(), edition).write();
        setProfile(arguments, gameFolder(), language);
        return launch(std::move(arguments));
    }

    bool launch(QStringList arguments = {})
    {
        app = std::make_unique<CEditorApp>(std::move(arguments));
        return app->InitInstance();
    }

    void exit()
    {
        if (app)
            app->ExitInstance();
        app.reset();
    }

    CDlgMainBase* mainWindow() const { return dynamic_cast<CDlgMainBase*>(AppMainWindow()); }

    std::unique_ptr<CEditorApp> app;
};
