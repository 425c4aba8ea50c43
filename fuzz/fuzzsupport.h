#pragma once

#include "fuzzseeds.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every Qt fuzzer shares: a Qt application without a screen, a seam that
// answers every question with its default, and a scratch game folder.
namespace fuzz {

// Call first in LLVMFuzzerTestOneInput.
void Prepare();

// An empty game folder of this run, made anew for each input. It lies in
// memory where the system offers a memory file system, so that the saves'
// temporary files and renames cost little.
QString FreshGameFolder();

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

// Ends the run as a finding when a condition the code promises does not hold.
void Check(bool condition);

// A little-endian 16-bit value at `at`, 0 past the end.
int U16At(const QByteArray& bytes, qsizetype at);

}  // namespace fuzz
