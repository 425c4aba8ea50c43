// The search of Runeshim: a pattern and its replacement, and the patch of the first place the
// pattern stands in a program file's bytes.
#pragma once

#include <cstdint>
#include <span>

using Bytes = std::span<const std::uint8_t>;

// A pattern and its replacement of the same length, so a patch never changes the file's length.
struct PatchPair {
    Bytes pattern;
    Bytes replacement;
};

// Replaces the first (lowest) occurrence of the pattern; an absent, empty table matches nothing.
bool PatchFirstMatch(std::span<std::uint8_t> buffer, const PatchPair& pair);
