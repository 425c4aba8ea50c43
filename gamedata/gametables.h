#pragma once

#include <QByteArrayView>
#include <cstdint>

class QIODevice;

// Reading the tables inside the game's programs.

// Finds the first place of the pattern in the file, from its start: true with
// the file positioned right after it, else false.
bool FindPatternInFile(QIODevice& file, QByteArrayView pattern);
// Reads count characters, each '1' setting bit first + i of the set (bits past
// 63 are dropped), then skips the given number of bytes.
void ReadBitString(uint64_t& set, int first, int count, int skip, QIODevice& file);
