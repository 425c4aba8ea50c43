#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Wizardry 8 levels: each has a location file (".sts": monster groups, items,
// generators, treasures) and a named-point file (".pvl") in the levels archive.

// The archive path of a level without its extension, or null for a number
// that has no level.
const char* GetW8LevelPath(int level);
// The index of a level's name among the location names, or -1 when it has
// none; a negative level is returned as it is.
int GetW8LocationStringIndex(int level);

// The loaded ".sts" file of one level. Seven sections follow a 32-byte header,
// each a 10-byte head whose u32 at 6 is the length of the content after it.
struct LocationFile {
    std::vector<uint8_t> image;  // empty when the level has no file
    int size = 0;
    QString path;  // stem and ".sts", empty when the level has none
    bool modified = false;
    int level = 0;

    // Section 6, the treasures: their count at 14 and 384-byte entries from 18,
    // each naming its loot at 128. Null when the image does not reach it.
    const uint8_t* getTreasureSection() const;
    const uint8_t* getTreasureEntries() const;
    uint8_t* getTreasureEntries();
    // The treasure entries that lie inside the image.
    int getTreasureCount() const;
};

inline constexpr int kTreasureEntrySize = 384;
inline constexpr int kTreasureLootNameOffset = 128;

// A named position of a level, 157 bytes kept as read: the name at 1, then
// x, z and y as floats at 129, 133 and 137.
inline constexpr int kNamedPointSize = 157;
struct NamedPoint {
    std::array<uint8_t, kNamedPointSize> bytes{};
};

// The named points of one level's ".pvl" file.
struct NamedPointSet {
    std::vector<NamedPoint> points;
    QString path;  // stem and ".pvl", empty when the level has none
    bool changed = false;
    int level = 0;
};

// The point table of a ".pvl" file: 0xFFFFFFFF and the count before the
// points, 0xFFFFFFFF after them, found backwards from 80 bytes before the end.
struct PointTable {
    size_t start;  // the first point
    size_t end;    // the closing marker
    uint32_t count;
};
// Nothing when the markers are missing or the count does not match the table.
std::optional<PointTable> FindPointTable(std::span<const uint8_t> file);
// The file with its points replaced; the bytes around the table stay as they are.
std::optional<std::vector<uint8_t>> SpliceNamedPoints(std::vector<uint8_t> file, const std::vector<NamedPoint>& points);
