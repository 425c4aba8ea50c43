#pragma once

#include <QString>

// Paths in the game folder, written as the games name their files: the name
// follows the folder after a backslash ("<folder>\\scenario.dbs").
QString JoinGamePath(const QString& folder, const QString& name);
// The name in the loaded game's folder.
QString MakeGamePath(const QString& name);
// The file's length in bytes, -1 when it cannot be opened for reading.
qint64 GetFileLength(const QString& path);
