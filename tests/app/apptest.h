/*
 * Gives tests a running editor inside a sandbox, and checks whether dialog contents fit their
 * controls. A test writes game files and a settings profile, then launches the program, which has
 * to find both in place; start() does the three steps in that order. The running program is held
 * in one pointer, which the destructor shuts down. The free functions work on any open dialog.
 */
#pragma once

#include "app/dlgmain.h"
#include "app/editorapp.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"
#include "platform/winconst.h"
#include "platform/windowops.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "sandbox.h"
#include "textfit.h"
#include "ui/imagebutton.h"

#include <QFontMetrics>
#include <QSettings>
#include <memory>

// The whole program started on a synthetic installation, run by the script.
class AppTest : public SandboxTest {
protected:
    // Runs before the SandboxTest part is destroyed, so the program ends while its surroundings
    // still exist.
    ~AppTest() override { exit(); }

    // The trailing slash lets callers append a value name. Arguments {"a", "b"} give a key ending
    // in "(custom)/a b/".
    static QString keyOf(const QStringList& arguments)
    {
        return arguments.isEmpty() ? QStringLiteral("SOFTWARE/*Vellumark* (default)/")
                                   : QStringLiteral("SOFTWARE/*Vellumark* (custom)/%1/").arg(arguments.join(' '));
    }

    void setProfile(const QStringList& arguments, const QString& wizpath, int language = 0)
    {
        // The local QSettings writes its values out when it is destroyed at the end of this
        // method, before a later launch() reads them.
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
        // The arguments are moved last, since setProfile() still needs them for the key.
        return launch(std::move(arguments));
    }

    bool launch(QStringList arguments = {})
    {
        // Call exit() before launching again: this assignment destroys a previous program without
        // its ExitInstance().
        app = std::make_unique<CEditorApp>(std::move(arguments));
        return app->InitInstance();
    }

    void exit()
    {
        // A repeated call does nothing, so a test may exit early and leave the destructor its own
        // call.
        if (app)
            app->ExitInstance();
        app.reset();
    }

    // Null when there is no main window or it is of another type.
    CDlgMainBase* mainWindow() const { return dynamic_cast<CDlgMainBase*>(AppMainWindow()); }

    std::unique_ptr<CEditorApp> app;
};

// The image and the text side by side, or the text from its fixed place, within the button.
inline bool ContentFits(const CImageButton& button)
{
    const QFontMetrics metrics(button.font());
    const int text = metrics.horizontalAdvance(QString(button.text()).remove('&'));
    const int image = button.imageSize().width();
    // A negative x means no fixed text place. An image 20 wide and text 50 wide then need 20 + 8 +
    // 50 = 78 pixels; without an image the gap of 8 falls away.
    const int width = button.textPos().x() >= 0 ? button.textPos().x() + text : image + (image > 0 ? 8 : 0) + text;
    return width <= button.width() && button.imageSize().height() <= button.height() &&
           metrics.height() <= button.height();
}

// Every control of the dialog's template that is shown lies inside it, its text whole.
inline void ExpectControlsWhole(const Dialog& dialog)
{
    for (const ControlTemplate& control : DialogResource(dialog.templateId()).controls) {
        // Template entries without a widget, and hidden ones, are passed over. isVisibleTo() also
        // works while the dialog itself is not shown.
        const QWidget* widget = dialog.GetDlgItem(control.id);
        if (!widget || !widget->isVisibleTo(&dialog))
            continue;
        EXPECT_TRUE(dialog.rect().contains(widget->geometry())) << dialog.templateId() << ": " << control.id;
        if (const auto* button = dynamic_cast<const CImageButton*>(widget))
            EXPECT_TRUE(ContentFits(*button)) << dialog.templateId() << ": " << control.id;
        else
            EXPECT_EQ(TextFault(*widget), "") << dialog.templateId() << ": " << control.id;
    }
}
