/*
 * Decides which seam answers the program and carries the longer methods of the headless one. Two
 * pointers are kept apart, so an installed seam covers the platform's without losing it, and
 * clearing it uncovers the platform's again. Both are borrowed: nothing here deletes them, so a
 * seam has to outlive its time in either place.
 */
#include "seam.h"
#include "winconst.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace {

// Far longer than a patch of a game program takes; a program still running
// then is taken as hung and ended.
constexpr int kProgramRunLimit = 60000;

HeadlessSeam g_headlessSeam;
Seam* g_platformSeam = nullptr;
Seam* g_installedSeam = nullptr;

} // namespace

// The mask first drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, 0x24
// & 0xF is 4, and the answer is IDNO.
int ClosedMessageBoxResult(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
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

Seam::ProgramRun RunProgramToEnd(const Seam::ProgramStart& start)
{
    if (!QFileInfo(start.program).isFile())
        return Seam::ProgramRun::NotFound;
    QProcess process;
    process.setProgram(start.program);
    process.setArguments(start.arguments);
    process.setWorkingDirectory(start.workingFolder);
    // With null devices a program that reads input meets its end at once, and one that prints a
    // lot cannot block on a full pipe.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return Seam::ProgramRun::Failed;
    if (!process.waitForFinished(kProgramRunLimit)) {
        process.kill();
        // Lets the killed program go before the QProcess is destroyed.
        process.waitForFinished();
        return Seam::ProgramRun::Failed;
    }
    return process.exitStatus() == QProcess::NormalExit ? Seam::ProgramRun::Finished : Seam::ProgramRun::Failed;
}

quint32 HeadlessSeam::tickCount()
{
    // Started once, by the first call, so ticks count from there; the 32-bit value wraps after
    // about 49.7 days.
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
