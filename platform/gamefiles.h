#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Game files are named as the games name them, with backslashes
// ("<folder>\\scenario.dbs", "<folder>\\data\\data.slf"), and installed
// folders spell their names in any case. Every file operation goes through
// NativePath, which turns such a name into the path of the file on disk.

// Backslashes become separators and each part that exists in another case is
// matched without regard to case; parts that do not exist keep their spelling.
QString NativePath(const QString& gamePath);

// The whole file, or nothing when it cannot be opened or read.
std::optional<QByteArray> ReadWholeFile(const QString& gamePath);

enum class WriteResult { Ok, CannotOpen, WriteFailed };

// Writes the whole file through a temporary file beside it that replaces the
// old one only when every byte was written, so a failure leaves the old file as
// it was. A file without any write permission is not replaced (CannotOpen).
WriteResult WriteWholeFile(const QString& gamePath, const QByteArray& data);

// Tests stand in for a full disk: when the hook answers true for a native
// path, writing that file fails after its temporary file was made.
void SetWriteFaultForTesting(std::function<bool(const QString& nativePath)> hook);
// And for a file that opens but cannot be read: reading it fails.
void SetReadFaultForTesting(std::function<bool(const QString& nativePath)> hook);
