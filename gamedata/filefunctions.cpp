/*
 * Builds backslash paths into the game folder and does the file work on them: lengths, bounded
 * whole reads, folder creation and a recursive listing. Callers learn of a failed read from the
 * empty result, and ReadGameFile adds a message box for a file over its limit.
 */
#include "filefunctions.h"
#include "globals.h"
#include "wizardrydata.h"

#include "log.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"

#include <QDir>

QString JoinGamePath(const QString& folder, const QString& name)
{
    return folder + '\\' + name;
}

QString MakeGamePath(const QString& name)
{
    return JoinGamePath(GetWizData()->m_strWizPath, name);
}

qint64 GetFileLength(const QString& path)
{
    return GameFileLength(path);
}

std::optional<QByteArray> ReadGameFile(const QString& path, qint64 maxLength)
{
    bool tooLong = false;
    std::optional<QByteArray> bytes = ReadWholeFile(path, maxLength, &tooLong);
    if (tooLong)
        ReportTooLargeFile(path, maxLength);
    return bytes;
}

void ReportTooLargeFile(const QString& path, qint64 maxLength)
{
    const QString shown = NativePath(path);
    WriteLog("\tThe file is larger than its kind can be and was not read:");
    WriteLogW(shown);
    AppMessageBox(FormatText(QStringLiteral("The game file %s is larger than a file of its kind can be (%s bytes at "
                                            "the most). It was not read, and it will not be written."),
                             shown, QString::number(maxLength)),
                  MB_ICONERROR);
}

QString GetCurrentFolder()
{
    return QDir::currentPath();
}

void CreatePathFolders(const QString& filePath, QSet<QString>* madeFolders)
{
    // Only backslashes separate folders here, so a path without one has nothing to create.
    const qsizetype end = filePath.lastIndexOf('\\');
    if (end < 0)
        return;
    const QString folder = filePath.left(end);
    if (madeFolders) {
        if (madeFolders->contains(folder))
            return;
        // Noted before the attempt, so a folder that could not be made is not tried again with the
        // same set.
        madeFolders->insert(folder);
    }
    // Parents come first: C:\a\b\f.txt makes C: and C:\a here, then C:\a\b below.
    for (qsizetype i = filePath.indexOf('\\'); i >= 0 && i < end; i = filePath.indexOf('\\', i + 1))
        MakeFolder(filePath.left(i));
    MakeFolder(folder);
}

// The extension has four characters with its dot, and a name of just that is skipped. The
// recursion passes prefixLength unchanged, so with a prefix of 5, C:\g\Sub\A.PIC gives sub\a.
void ScanFolder(int prefixLength, const QString& folder, const QString& extension, std::set<QString>& names)
{
    for (const auto& [name, isFolder] : FolderEntries(folder)) {
        if (isFolder)
            ScanFolder(prefixLength, folder + name + '\\', extension, names);
        else if (name.size() > 4 && name.right(4).compare(extension, Qt::CaseInsensitive) == 0)
            names.insert(LowerCaseAscii(folder + name).chopped(4).mid(prefixLength));
    }
}

QString LowerCaseAscii(QString text)
{
    for (QChar& character : text)
        if (character >= 'A' && character <= 'Z')
            character = QChar(character.unicode() + ('a' - 'A'));
    return text;
}
