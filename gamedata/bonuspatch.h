#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <span>

// The game programs' code that draws a new character's attribute bonus, and
// the same code changed to draw a bonus the way the player expects.
// Game programs are a few megabytes at most.
inline constexpr qint64 kLargestGameProgram = 64 << 20;

enum class BonusPattern { Bane, BaneGerman, DosA, DosB, DosGerman, GoldA, GoldB };

// The code as the program holds it, and its replacement (four bytes changed).
QByteArray BonusPatternBytes(BonusPattern pattern);
QByteArray BonusReplacementBytes(BonusPattern pattern);

// Copies the replacement over the first place in the buffer that holds the
// whole pattern; false, the buffer unchanged, when there is none.
bool FindAndReplaceBytes(std::span<uint8_t> buffer, std::span<const uint8_t> pattern,
                         std::span<const uint8_t> replacement);

// The same on a game file, which is written anew only when the pattern was
// found; false when the file cannot be read, lacks the pattern or cannot be
// written, and then the file is as it was.
bool PatchFileBytes(const QByteArray& pattern, const QByteArray& replacement, const QString& gamePath);
