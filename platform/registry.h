#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The current user's registry, kept in one INI file. A key path is written as on
// Windows ("SOFTWARE\\*Vellumark* (default)\\"); its backslashes become the
// groups of the file, so values of one key sit under one group.
namespace registry {

// The program's folder under the user's config folder, ending with a
// separator; the user files of the program live there beside the INI file.
QString Folder();
// The INI file in use: quillmere/registry.ini under the user's config folder.
QString FilePath();

// True when the file can be read (or does not exist yet) and written.
bool IsUsable();

std::optional<QString> ReadString(const QString& keyPath, const QString& valueName);
std::optional<quint32> ReadDword(const QString& keyPath, const QString& valueName);
std::optional<QByteArray> ReadBinary(const QString& keyPath, const QString& valueName);

bool WriteString(const QString& keyPath, const QString& valueName, const QString& value);
bool WriteDword(const QString& keyPath, const QString& valueName, quint32 value);
bool WriteBinary(const QString& keyPath, const QString& valueName, const QByteArray& value);

// The writes made while a batch lives reach the file together, once, when
// the outermost batch ends: each write of the file flushes it to the disk.
// Reads in a batch do not look at the file again for what other programs
// wrote meanwhile, so a run of reads after IsUsable looks at it once.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

} // namespace registry
