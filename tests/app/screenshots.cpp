// Starts Quillmere on the demo installations, offscreen, and saves what its
// windows show as PNG files: take_screenshots <folder>. The main windows of
// Wizardry VII and 8 with the Wizardry 8 Editors menu, both about boxes and
// the image changer on a picture shifted towards red.
#include "app/editorapp.h"
#include "bmpbuilder.h"
#include "demo.h"
#include "platform/dialog.h"
#include "platform/scriptedseam.h"
#include "platform/widgetplatform.h"
#include "platform/winconst.h"
#include "platform/windowops.h"
#include "resources/ids.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void Save(QWidget& widget, const QString& file)
{
    if (!widget.grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

// A picture of colour bands for the image changer.
QString WriteBands(const QString& folder)
{
    // The factors keep each channel within its byte: x * 4 ends at 236, y * 6 at 234, and 255 - x
    // * 4 falls to 19. A width above 64 or a height above 43 would spill into the neighbouring
    // channel.
    fixtures::BmpPicture bands{60, 40, 24, {}, {}};
    for (int y = 0; y < bands.height; ++y)
        for (int x = 0; x < bands.width; ++x)
            bands.pixels.push_back(uint32_t(x * 4) << 16 | uint32_t(y * 6) << 8 | uint32_t(255 - x * 4));
    const QString path = folder + "/bands.bmp";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(fixtures::BmpFileBytes(bands));
    return path;
}

// Runs one edition from installation to exit. The seam outlives the call and the handlers capture
// locals by reference, so they have to be answered before this returns.
void TakeScreenshots(ScriptedSeam& seam, const QString& root, const QString& out, fixtures::DemoEdition edition,
                     const QString& name)
{
    const QString folder = root + '/' + name;
    fixtures::WriteDemoInstallation(folder, edition);
    QSettings registry(root + "/config/quillmere/registry.ini", QSettings::IniFormat);
    registry.setValue(QStringLiteral("SOFTWARE/*Vellumark* (default)/wizpath"), folder);
    registry.setValue(QStringLiteral("SOFTWARE/*Vellumark* (default)/wizlang"), 0);
    // The settings object lives until the end of the function, so the values must be written out
    // explicitly before the editor starts and reads them.
    registry.sync();

    CEditorApp editor({});
    if (!editor.InitInstance()) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(name));
        return;
    }
    auto* window = dynamic_cast<Dialog*>(AppMainWindow());
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    Save(*window, QStringLiteral("%1/main-%2.png").arg(out, name));
    // Registered before the command below, which opens the box and needs its answer ready.
    seam.answerModal(IDD_ABOUT, [&](QDialog& about) {
        Save(about, QStringLiteral("%1/about-%2.png").arg(out, name));
        return IDOK;
    });
    window->sendCommand(ID_ABOUT);
    if (edition == fixtures::DemoEdition::W8) {
        if (QMenu* editors = window->menuBarPopup(0)) {
            // popup() returns at once, unlike exec(), so the open menu can be grabbed and then
            // hidden.
            editors->popup(window->mapToGlobal(QPoint(0, window->clientTop())));
            Save(*editors, QStringLiteral("%1/menu-%2.png").arg(out, name));
            editors->hide();
        }
        const QString bands = WriteBands(root);
        seam.answerModal(IDD_IMAGE_CHANGER, [&](QDialog& shown) {
            auto& changer = static_cast<Dialog&>(shown);
            // The file name must be waiting before the open command asks for it.
            seam.answerFile(bands);
            changer.sendCommand(IDC_BUTTON_OPEN_BITMAP);
            changer.item<QSlider>(IDC_SLIDER_RED)->setSliderPosition(120);
            changer.item<QSlider>(IDC_SLIDER_BLUE)->setSliderPosition(-60);
            QCoreApplication::processEvents();
            Save(changer, QStringLiteral("%1/imagechanger.png").arg(out));
            return IDCANCEL;
        });
        window->sendCommand(IDC_BUTTON_IMAGE_CHANGER);
    }
    editor.ExitInstance();
}

}  // namespace

int main(int argc, char* argv[])
{
    // QApplication reads the platform when it is constructed, so the default is set before that; a
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Otherwise closing the first edition's windows could quit the application before the second
    // one runs.
    QApplication::setQuitOnLastWindowClosed(false);
    UseWidgetPlatform();
    if (argc != 2) {
        std::fprintf(stderr, "usage: take_screenshots <folder>\n");
        return 1;
    }
    // Made absolute before the current directory changes below, or a relative folder would end up
    // inside the temporary one.
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir root;
    // Points Qt's settings at the temporary folder, where TakeScreenshots writes registry.ini, and
    // leaves the user's own alone.
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    QDir::setCurrent(root.path());

    ScriptedSeam seam;
    seam.setFailureHandler([](const QString& what) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(what)); });
    InstallSeam(&seam);
    TakeScreenshots(seam, root.path(), out, fixtures::DemoEdition::Dos, "dos");
    TakeScreenshots(seam, root.path(), out, fixtures::DemoEdition::W8, "w8");
    // The seam is a local object, so it is uninstalled before it is destroyed.
    InstallSeam(nullptr);
    return 0;
}
