// Runeshim's search over a program file: the input is a length byte, a pattern of that many
// bytes (1 to 64) and the file. The patch must replace exactly the lowest place the pattern
// stands at, or leave the file alone when it stands nowhere.
#include "fuzzseeds.h"
#include "patternsearch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The lowest start of the pattern in the file, compared byte by byte; -1 for none.
std::ptrdiff_t LowestPlace(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& pattern)
{
    for (std::size_t at = 0; at + pattern.size() <= file.size(); ++at) {
        std::size_t same = 0;
        while (same < pattern.size() && file[at + same] == pattern[same])
            ++same;
        if (same == pattern.size())
            return static_cast<std::ptrdiff_t>(at);
    }
    return -1;
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    // A length byte, the pattern, then the file: the pattern at the very end, twice, cut short, absent.
    const std::string pattern = "\x55\x8B\xEC\x83\xEC\x10";
    const std::pair<const char*, std::string> files[] = {{"end", std::string(200, '\x90') + pattern},
                                                         {"twice", pattern + std::string(50, '\x90') + pattern},
                                                         {"short", pattern.substr(0, 5)},
                                                         {"absent", std::string(300, '\x90')}};
    std::vector<Seed> seeds;
    for (const auto& [name, file] : files)
        seeds.push_back({name, char(pattern.size() - 1) + pattern + file});
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t length = std::min<std::size_t>(data[0] % 64 + 1, size - 1);
    const std::vector<std::uint8_t> pattern(data + 1, data + 1 + length);
    const std::vector<std::uint8_t> file(data + 1 + length, data + size);
    std::vector<std::uint8_t> replacement(pattern);
    for (std::uint8_t& byte : replacement)
        byte = static_cast<std::uint8_t>(~byte);

    std::vector<std::uint8_t> patched(file);
    const bool found = PatchFirstMatch(patched, {pattern, replacement});

    const std::ptrdiff_t place = pattern.empty() ? -1 : LowestPlace(file, pattern);
    std::vector<std::uint8_t> expected(file);
    if (place >= 0)
        std::copy(replacement.begin(), replacement.end(), expected.begin() + place);
    if (found != (place >= 0) || patched != expected)
        std::abort();
    return 0;
}
