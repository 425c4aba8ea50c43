#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <optional>
#include <set>

// Paths in the game folder, written as the games name their files: the name
// follows the folder after a backslash ("<folder>\\scenario.dbs").
QString JoinGamePath(const QString& folder, const QString& name);
// The name in the loaded game's folder.
QString MakeGamePath(const QString& name);
// The file's length in bytes, -1 when it cannot be opened for reading.
qint64 GetFileLength(const QString& path);
// A game file read whole, no further than maxLength bytes, the most a file of
// its kind can hold: a longer one was written by no game, and reading it
// could take all the memory, so it is refused with a message that names it.
// Nothing when it cannot be read or was refused.
std::optional<QByteArray> ReadGameFile(const QString& path, qint64 maxLength);
// The message that refuses such a file.
void ReportTooLargeFile(const QString& path, qint64 maxLength);
// The process's current folder.
QString GetCurrentFolder();
// Creates every folder on the way to the file (the path up to its last
// backslash). Folders in the set are taken as made; new ones are added to it.
// Errors are ignored: the write that follows reports them.
void CreatePathFolders(const QString& filePath, QSet<QString>* madeFolders);
// Adds the files of the folder tree (the folder ends with a backslash) whose
// names end in the extension, whatever its case: each as folder + name,
// lower-cased, without its first prefixLength characters and the extension.
void ScanFolder(int prefixLength, const QString& folder, const QString& extension, std::set<QString>& names);
// Game file names compare after lower-casing the letters A to Z only.
QString LowerCaseAscii(QString text);
