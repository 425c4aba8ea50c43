// The game's pattern / replacement pairs are machine code of its program files and of the
// routines that replace them, and they are not shipped. Without them every table is empty and
// the patcher finds nothing to patch. A build that has them names a header like this one, with
// the same six tables at their full lengths, in RUNESHIM_PATTERNS.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<std::uint8_t, 0> kDosPatternA{};
inline constexpr std::array<std::uint8_t, 0> kDosReplacementA{};
inline constexpr std::array<std::uint8_t, 0> kDosPatternB{};
inline constexpr std::array<std::uint8_t, 0> kDosReplacementB{};
inline constexpr std::array<std::uint8_t, 0> kGoldPattern{};
inline constexpr std::array<std::uint8_t, 0> kGoldReplacement{};
