/*
 * Patches one stretch of code in a game program by searching for it and copying an equally long
 * variant over it. The stretches are kept as hex text with the offsets of the four bytes that
 * differ, so the replacement is derived from the pattern and cannot drift from it. PatchFileBytes
 * works on the whole file in memory and reaches the write only after the search succeeded.
 */
#include "bonuspatch.h"

#include "platform/gamefiles.h"

#include <algorithm>
#include <array>

namespace {

struct PatternEntry {
    const char* hex;
    // The changed bytes: 06 to 14 at 1, 05 to 07 at the second, 08 to 00 at the last two.
    std::array<int, 4> changed;
};

// Offsets count from 0 into the decoded pattern: byte 15 is the 05 in the Gold entries, byte 9 in
// the others. Their order is that of the new values in BonusReplacementBytes.
constexpr std::array<int, 4> kGoldChanges = {1, 15, 52, 89};
constexpr std::array<int, 4> kDosChanges = {1, 9, 30, 47};

const PatternEntry& Entry(BonusPattern pattern)
{
    // The enum value is the index, so the entries must stand in the order of BonusPattern.
    static const PatternEntry kEntries[] = {
        {"B8 06 00 50 E8 F6 75 59 05 05 00 A3 AC 56 B8 14 00 50 E8 E8 75 59 85 C0 75 05 83 06 AC 56 08 "
         "B8 14 00 50 E8 D7 75 59 85 C0 75 05 83 06 AC 56 08",
         kDosChanges},
        {"B8 06 00 50 E8 F6 75 59 05 05 00 A3 D0 56 B8 14 00 50 E8 E8 75 59 85 C0 75 05 83 06 D0 56 08 "
         "B8 14 00 50 E8 D7 75 59 85 C0 75 05 83 06 D0 56 08",
         kDosChanges},
        {"B8 06 00 50 E8 13 54 59 05 05 00 A3 94 95 B8 14 00 50 E8 05 54 59 85 C0 75 05 83 06 94 95 08 "
         "B8 14 00 50 E8 F4 53 59 85 C0 75 05 83 06 94 95 08",
         kDosChanges},
        {"B8 06 00 50 E8 06 54 59 05 05 00 A3 B8 95 B8 14 00 50 E8 F8 53 59 85 C0 75 05 83 06 B8 95 08 "
         "B8 14 00 50 E8 E7 53 59 85 C0 75 05 83 06 B8 95 08",
         kDosChanges},
        {"B8 06 00 50 E8 FD 53 59 05 05 00 A3 BC 95 B8 14 00 50 E8 EF 53 59 85 C0 75 05 83 06 BC 95 08 "
         "B8 14 00 50 E8 DE 53 59 85 C0 75 05 83 06 BC 95 08",
         kDosChanges},
        {"6A 06 E8 16 DB FD FF 83 C4 04 0F BF C0 83 C0 05 66 A3 E8 F2 64 00 6A 14 E8 00 DB FD FF 83 C4 04 "
         "0F BF C0 85 C0 0F 85 10 00 00 00 0F BF 05 E8 F2 64 00 83 C0 08 66 A3 E8 F2 64 00 6A 14 E8 DB DA "
         "FD FF 83 C4 04 0F BF C0 85 C0 0F 85 10 00 00 00 0F BF 05 E8 F2 64 00 83 C0 08",
         kGoldChanges},
        {"6A 06 E8 30 7A 02 00 83 C4 04 0F BF C0 83 C0 05 66 A3 C8 FF 69 00 6A 14 E8 1A 7A 02 00 83 C4 04 "
         "0F BF C0 85 C0 0F 85 10 00 00 00 0F BF 05 C8 FF 69 00 83 C0 08 66 A3 C8 FF 69 00 6A 14 E8 F5 79 "
         "02 00 83 C4 04 0F BF C0 85 C0 0F 85 10 00 00 00 0F BF 05 C8 FF 69 00 83 C0 08",
         kGoldChanges},
    };
    return kEntries[int(pattern)];
}

std::span<const uint8_t> Bytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

} // namespace

QByteArray BonusPatternBytes(BonusPattern pattern)
{
    return QByteArray::fromHex(Entry(pattern).hex);
}

QByteArray BonusReplacementBytes(BonusPattern pattern)
{
    static constexpr char kNew[] = {0x14, 0x07, 0x00, 0x00};
    QByteArray bytes = BonusPatternBytes(pattern);
    // Changing bytes in place keeps the length, which FindAndReplaceBytes demands; for GoldA byte
    // 52 goes from 08 to 00.
    for (size_t i = 0; i < 4; ++i)
        bytes[Entry(pattern).changed[i]] = kNew[i];
    return bytes;
}

bool FindAndReplaceBytes(std::span<uint8_t> buffer, std::span<const uint8_t> pattern,
                         std::span<const uint8_t> replacement)
{
    // std::search finds an empty pattern at the very start, which would count as a match, and a
    // longer replacement could run past the end of the buffer.
    if (pattern.empty() || replacement.size() != pattern.size())
        return false;
    // Iterator form: the fuzz build's clang cannot instantiate ranges::search over spans of this libstdc++.
    const auto found = std::search(buffer.begin(), buffer.end(), pattern.begin(), pattern.end());
    if (found == buffer.end())
        return false;
    std::copy(replacement.begin(), replacement.end(), found);
    return true;
}

bool PatchFileBytes(const QByteArray& pattern, const QByteArray& replacement, const QString& gamePath)
{
    std::optional<QByteArray> file = ReadWholeFile(gamePath, kLargestGameProgram);
    if (!file || file->isEmpty())
        return false;
    // The span looks straight into the QByteArray, so the replacement lands in the bytes that
    // WriteWholeFile gets; the array must not be resized meanwhile.
    std::span<uint8_t> buffer(reinterpret_cast<uint8_t*>(file->data()), size_t(file->size()));
    if (!FindAndReplaceBytes(buffer, Bytes(pattern), Bytes(replacement)))
        return false;
    return WriteWholeFile(gamePath, *file) == WriteResult::Ok;
}
