#include "seam.h"
#include "winconst.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

HeadlessSeam g_headlessSeam;
Seam* g_platformSeam = nullptr;
Seam* g_installedSeam = nullptr;

}  // namespace

int ClosedMessageBoxResult(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

int HeadlessSeam::messageBox(const Message& message)
{
    return ClosedMessageBoxResult(message.style);
}

int HeadlessSeam::runModal(QDialog&, int)
{
    return IDCANCEL;
}

bool HeadlessSeam::startProgram(const ProgramStart& start)
{
    return QProcess::startDetached(start.program, start.arguments, start.workingFolder);
}

quint32 HeadlessSeam::tickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return quint32(clock.elapsed());
}

Seam& TheSeam()
{
    if (g_installedSeam)
        return *g_installedSeam;
    return g_platformSeam ? *g_platformSeam : g_headlessSeam;
}

void InstallSeam(Seam* seam)
{
    g_installedSeam = seam;
}

void SetPlatformSeam(Seam* seam)
{
    g_platformSeam = seam;
}
