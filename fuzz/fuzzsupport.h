#pragma once

#include "fuzzseeds.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ScriptedSeam;

// What every Qt fuzzer shares: a Qt application without a screen, a seam that
// answers every question with its default, and a scratch game folder.
namespace fuzz {

// What one input runs with: a Qt application without a screen (made at the
// first input and kept to the end of the process) and a seam that answers
// every question with its default. Made first in LLVMFuzzerTestOneInput and
// kept to its end, so that nothing of one input stays for the next, where
// the fuzzer would take it for a leak.
class Run {
public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    std::unique_ptr<ScriptedSeam> m_seam;
};

// An empty game folder, made anew for each input, on the file system in
// memory that the fuzz build keeps the game files on (platform/memoryfiles.h):
// everything written before is gone.
QString FreshGameFolder();

// Writes a file below the folder, making the folders on the way; the name has "/" separators.
void WriteGameFile(const QString& folder, const QString& name, const QByteArray& bytes);

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline Seed MakeSeed(const QString& name, const QByteArray& bytes)
{
    return Seed{name.toStdString(), bytes.toStdString()};
}

// Reads every byte of `size` bytes at `data` (nothing for null), so that a
// pointer past its buffer shows.
void Touch(const uint8_t* data, size_t size);

// Frames 0 to limit - 1 of `count` and the one past the count: a reader takes
// the same paths for the others.
std::vector<int> FramesToRead(int count, int limit);

// Ends the run as a finding when a condition the code promises does not hold.
void Check(bool condition);

// A little-endian 16-bit value at `at`, 0 past the end.
int U16At(const QByteArray& bytes, qsizetype at);

// "msg.hdr" of records of recordSize bytes, its group count held to the
// records the file holds or one more: a count past them only has the file
// refused, which one record too many shows as well as 65535 do.
QByteArray WithTextHeaderCountNearItsRecords(QByteArray headers, int recordSize);

} // namespace fuzz
