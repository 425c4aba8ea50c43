#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Game files are named as the games name them, with backslashes
// ("<folder>\\scenario.dbs", "<folder>\\data\\data.slf"), and installed
// folders spell their names in any case. Every file operation of the game
// data goes through the functions below, which find the file on disk through
// NativePath. The fuzzers build them on a file system in memory instead
// (memoryfiles.cpp, QUILL_MEMORY_FILES).

// Backslashes become separators and each part that exists in another case is
// matched without regard to case; parts that do not exist keep their spelling.
QString NativePath(const QString& gamePath);

// The whole file, or nothing when it cannot be opened or read or holds more
// than maxLength bytes: each kind of file is read no further than its format
// can reach, so that a damaged or hostile file cannot take the memory. A file
// that is too long sets *tooLong.
std::optional<QByteArray> ReadWholeFile(const QString& gamePath, qint64 maxLength, bool* tooLong = nullptr);
// Up to `length` bytes from `offset`, fewer where the file ends; nothing when
// it cannot be opened or read.
std::optional<QByteArray> ReadFilePart(const QString& gamePath, qint64 offset, qint64 length);
// Exactly as many bytes as the buffer holds, from `offset`, read straight
// into it; false when the file is shorter or cannot be opened or read.
bool ReadFilePartInto(const QString& gamePath, qint64 offset, std::span<uint8_t> bytes);
// The file's length in bytes, -1 when it cannot be opened for reading.
qint64 GameFileLength(const QString& gamePath);

// What tells that a file changed: its length and its time of change, or that
// there is no such file.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 changed = 0; // nanoseconds since the epoch (a count of writes in memory)
    bool operator==(const FileStamp&) const = default;
};
FileStamp GameFileStamp(const QString& gamePath);

enum class WriteResult { Ok, CannotOpen, WriteFailed };

// Writes the whole file through a temporary file beside it that replaces the
// old one only when every byte was written and flushed to the disk, so a
// failure (a full disk among them) leaves the old file as it was. A file
// without any write permission is not replaced (CannotOpen).
WriteResult WriteWholeFile(const QString& gamePath, const QByteArray& data);

// A write past the process's limit on file sizes then fails as on a full disk,
// and is reported, instead of ending the program in the middle of a save.
void IgnoreFileSizeSignal();

// Bytes to write at an offset into a file.
struct FilePart {
    qint64 offset;
    std::span<const uint8_t> bytes;
};
// Writes the parts into the existing file, keeping the rest of it and its
// length; the file is written anew as WriteWholeFile writes, so a failure
// leaves it as it was. False, and nothing written, when there is no such
// file, a part reaches past its end or the write failed.
bool WriteFileParts(const QString& gamePath, std::span<const FilePart> parts);
// Writes the part over the file's own bytes in place, keeping the rest of it
// and its length: for a file too large to write anew (a game archive). False,
// with nothing written, when there is no such file or the part reaches past
// its end; a write that fails part of the way may leave some bytes written.
bool WriteFilePartInPlace(const QString& gamePath, const FilePart& part);
// Whether every part lies within a file of that length.
inline bool PartsLieInside(std::span<const FilePart> parts, qint64 length)
{
    return std::ranges::all_of(parts, [length](const FilePart& part) {
        return part.offset >= 0 && part.offset <= length && qint64(part.bytes.size()) <= length - part.offset;
    });
}

// The entries of a folder, without "." and ".."; a link to a folder is left
// out, as the tree below it is not the game's to walk.
struct FolderEntry {
    QString name;
    bool folder;
};
std::vector<FolderEntry> FolderEntries(const QString& gamePath);
// Makes the folder whose parent exists; errors are left to the writes that follow.
void MakeFolder(const QString& gamePath);

// While a FolderHold lives, each folder is looked at once: a load that reads
// many files sees each folder as it was at its first lookup, and a file that
// its folder's listing does not hold costs no system call. A file written
// through these functions is added to what it saw; a message box and a modal
// dialog let it look again.
class FolderHold {
public:
    FolderHold();
    ~FolderHold();
    // The folders may have changed: what holds saw is looked at again.
    static void lookAgain();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
};

// Tests stand in for a full disk: when the hook answers true for a native
// path, writing that file fails after its temporary file was made.
void SetWriteFaultForTesting(std::function<bool(const QString& nativePath)> hook);
// And for a file that opens but cannot be read: reading it fails.
void SetReadFaultForTesting(std::function<bool(const QString& nativePath)> hook);
