/*
 * Overwrites the first occurrence of a byte pattern in place.
 */
#include "patternsearch.h"

#include <algorithm>

bool PatchFirstMatch(std::span<std::uint8_t> buffer, const PatchPair& pair)
{
    // std::search reports an empty pattern as found at the start.
    if (pair.pattern.empty())
        return false;
    const auto found = std::search(buffer.begin(), buffer.end(), pair.pattern.begin(), pair.pattern.end());
    if (found == buffer.end())
        return false;
    std::copy(pair.replacement.begin(), pair.replacement.end(), found);
    return true;
}
