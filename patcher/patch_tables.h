// The three pattern / replacement pairs, taken from the header the build names in
// RUNESHIM_PATTERNS, and the checks that catch a table copied wrong.
#pragma once

#include RUNESHIM_PATTERNS

#include "patternsearch.h"

#include <cstddef>
#include <cstdint>

inline constexpr PatchPair kDosPairA{kDosPatternA, kDosReplacementA};
inline constexpr PatchPair kDosPairB{kDosPatternB, kDosReplacementB};
inline constexpr PatchPair kGoldPair{kGoldPattern, kGoldReplacement};

namespace table_checks {

constexpr bool isEmpty(const PatchPair& pair)
{
    return pair.pattern.empty() && pair.replacement.empty();
}

constexpr std::size_t countDifferences(Bytes a, Bytes b)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

// The pair is `length` bytes long and the replacement differs from the pattern in `changed`
// positions, all within first..last.
constexpr bool pairHolds(const PatchPair& pair, std::size_t length, std::size_t changed, std::size_t first,
                         std::size_t last)
{
    if (pair.pattern.size() != length || pair.replacement.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if ((i < first || i > last) && pair.pattern[i] != pair.replacement[i])
            return false;
    return countDifferences(pair.pattern, pair.replacement) == changed;
}

// Both pairs change the same positions (their lengths are checked before).
constexpr bool sameChangedPositions(const PatchPair& a, const PatchPair& b)
{
    for (std::size_t i = 0; i < a.pattern.size(); ++i)
        if ((a.pattern[i] != a.replacement[i]) != (b.pattern[i] != b.replacement[i]))
            return false;
    return true;
}

// The two DOS forms of the routine: 222 bytes, 194 changed positions within 13..214, the same
// for both; the patterns lie 12 positions apart, the replacements 13.
constexpr bool dosPairsHold(const PatchPair& a, const PatchPair& b)
{
    if (isEmpty(a) && isEmpty(b))
        return true;
    return pairHolds(a, 222, 194, 13, 214) && pairHolds(b, 222, 194, 13, 214) && sameChangedPositions(a, b) &&
           countDifferences(a.pattern, b.pattern) == 12 && countDifferences(a.replacement, b.replacement) == 13;
}

// The Gold routine: 441 bytes, 178 changed positions within 44..238.
constexpr bool goldPairHolds(const PatchPair& gold)
{
    return isEmpty(gold) || pairHolds(gold, 441, 178, 44, 238);
}

} // namespace table_checks

static_assert(table_checks::dosPairsHold(kDosPairA, kDosPairB),
              "DOS tables: two pairs of 222 bytes changed in the same 194 positions within 13..214, "
              "patterns 12 and replacements 13 positions apart");
static_assert(table_checks::goldPairHolds(kGoldPair),
              "Gold tables: one pair of 441 bytes changed in 178 positions within 44..238");
