#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzzer shares: a Qt application without a screen, a seam that
// answers every question with its default, and a scratch game folder.
namespace fuzz {

// Call first in LLVMFuzzerTestOneInput.
void Prepare();

// An empty game folder of this run, made anew for each input.
QString FreshGameFolder();

void WriteGameFile(const QString& folder, const QString& name, const QByteArray& bytes);

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace fuzz
