#include "seam.h"
#include "winconst.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

namespace {

HeadlessSeam g_headlessSeam;
Seam* g_platformSeam = nullptr;
Seam* g_installedSeam = nullptr;

} // namespace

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

namespace {

// Drops the user's input to every window while it lives: what is typed or
// clicked during a program's run must not act once it ends, and no window
// may close under the code that waits for the run.
class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

// Waits for the process to end with the event loop running, so that windows
// repaint; false when the limit passed first.
bool WaitForEnd(QProcess& process, int limit)
{
    if (!QCoreApplication::instance())
        return process.waitForFinished(limit);
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const InputBlocker blocker;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    bound.start(limit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    return process.state() == QProcess::NotRunning;
}

} // namespace

Seam::ProgramRun RunProgramToEnd(const Seam::ProgramStart& start)
{
    if (!QFileInfo(start.program).isFile())
        return Seam::ProgramRun::NotFound;
    QProcess process;
    process.setProgram(start.program);
    process.setArguments(start.arguments);
    process.setWorkingDirectory(start.workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return Seam::ProgramRun::Failed;
    if (!WaitForEnd(process, start.timeLimit)) {
        process.kill();
        process.waitForFinished();
        return Seam::ProgramRun::Failed;
    }
    return process.exitStatus() == QProcess::NormalExit ? Seam::ProgramRun::Finished : Seam::ProgramRun::Failed;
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
