#pragma once

#include <QSet>
#include <QString>
#include <set>

// Paths in the game folder, written as the games name their files: the name
// follows the folder after a backslash ("<folder>\\scenario.dbs").
QString JoinGamePath(const QString& folder, const QString& name);
// The name in the loaded game's folder.
QString MakeGamePath(const QString& name);
// The file's length in bytes, -1 when it cannot be opened for reading.
qint64 GetFileLength(const QString& path);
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
