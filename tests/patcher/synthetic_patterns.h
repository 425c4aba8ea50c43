// Synthetic pattern / replacement pairs for the test build of the patcher: the lengths and the
// changed positions of the game's routines, but bytes that are machine code of nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace synthetic {

template <std::size_t N> using Table = std::array<std::uint8_t, N>;

template <std::size_t N> constexpr Table<N> ramp(unsigned step, unsigned start)
{
    Table<N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = static_cast<std::uint8_t>(start + step * i);
    return table;
}

// The table with the bytes first..last changed, except every `spareEvery`-th one counted from
// `first` (0: none spared).
template <std::size_t N>
constexpr Table<N> changed(Table<N> table, std::size_t first, std::size_t last, std::uint8_t mask,
                           std::size_t spareEvery = 0)
{
    for (std::size_t i = first; i <= last; ++i)
        if (spareEvery == 0 || (i - first) % spareEvery != 0)
            table[i] ^= mask;
    return table;
}

} // namespace synthetic

// 194 changed positions: 13..214 but the 8 spared ones.
inline constexpr synthetic::Table<222> kDosPatternA = synthetic::ramp<222>(7, 3);
inline constexpr synthetic::Table<222> kDosReplacementA = synthetic::changed(kDosPatternA, 13, 214, 0x5A, 26);
// B lies 12 positions from A, outside the changed ones; its replacement one more, inside.
inline constexpr synthetic::Table<222> kDosPatternB = synthetic::changed(kDosPatternA, 0, 11, 0xA5);
inline constexpr synthetic::Table<222> kDosReplacementB =
    synthetic::changed(synthetic::changed(kDosReplacementA, 0, 11, 0xA5), 14, 14, 0x0F);
// 178 changed positions: 44..238 but the 17 spared ones.
inline constexpr synthetic::Table<441> kGoldPattern = synthetic::ramp<441>(11, 0x55);
inline constexpr synthetic::Table<441> kGoldReplacement = synthetic::changed(kGoldPattern, 44, 238, 0x3C, 12);
