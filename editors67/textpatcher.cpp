#include "textpatcher.h"

#include "gamedata/edition.h"
#include "gamedata/filefunctions.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "platform/seam.h"
#include "resources/strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const char* const kReportFile = "runeshim_report";

enum Report : char { kReportError = 0, kReportPatched = 1, kReportNothingToPatch = 2, kReportNoPatterns = 3 };

// The first byte of the report in the folder, nothing when there is none.
std::optional<char> ReadReport(const QString& folder)
{
    QFile report(QDir(folder).filePath(QString::fromLatin1(kReportFile)));
    char byte = 0;
    if (!report.open(QIODevice::ReadOnly) || !report.getChar(&byte))
        return std::nullopt;
    return byte;
}

} // namespace

QString TextPatcherPath()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("runeshim.exe");
#else
    const QString name = QStringLiteral("runeshim");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

bool RunTextPatcher(QWidget* owner)
{
    const CWizardryData& wiz = *GetWizData();
    // Started by its absolute path with an argument list, never through a
    // shell, so neither a file in the current folder nor a quote in the game
    // folder's name changes what runs.
    QStringList arguments{NativePath(wiz.getWizPath() + wiz.getGameExeName())};
    if (IsGold())
        arguments << QStringLiteral("/g");
    arguments << QStringLiteral("/o");

    // The patcher runs in a folder of its own, so its report neither lands in
    // the user's current folder nor meets one left by an earlier run; the
    // folder goes, report and all, once the report is read.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        MessageBox(owner, LoadResString(57353), MB_ICONERROR);
        return false;
    }
    switch (TheSeam().runProgram({TextPatcherPath(), arguments, folder.path(), true})) {
    case Seam::ProgramRun::NotFound:
        MessageBox(owner, LoadResString(57354), MB_ICONERROR);
        return false;
    case Seam::ProgramRun::Failed:
        MessageBox(owner, LoadResString(57353), MB_ICONERROR);
        return false;
    case Seam::ProgramRun::Finished:
        break;
    }
    switch (ReadReport(folder.path()).value_or(char(-1))) {
    case kReportError:
        MessageBox(owner, LoadResString(57350), MB_ICONERROR);
        return false;
    case kReportPatched:
        MessageBox(owner, LoadResString(57351), MB_ICONINFORMATION);
        return true;
    case kReportNothingToPatch:
        MessageBox(owner, LoadResString(57352), MB_ICONINFORMATION);
        return true;
    case kReportNoPatterns:
        MessageBox(owner,
                   FormatText(QStringLiteral("This build of Runeshim has no patterns for the game's program, so it "
                                             "cannot patch %s. Nothing was changed."),
                              arguments.constFirst()),
                   MB_ICONWARNING);
        return false;
    default:
        MessageBox(owner, LoadResString(57353), MB_ICONERROR);
        return false;
    }
}
