#pragma once

#include "locationfile.h"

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

// A named position of a level, 157 bytes kept as read: the name at 1, then
// x, z and y as floats at 129, 133 and 137.
inline constexpr int kNamedPointSize = 157;
struct NamedPoint {
    std::array<uint8_t, kNamedPointSize> bytes{};
};

// The named points of one level's ".pvl" file.
struct NamedPointSet {
    std::vector<NamedPoint> points;
    QString path; // stem and ".pvl", empty when the level has none
    bool changed = false;
    int level = 0;
};

// The point table of a ".pvl" file: 0xFFFFFFFF and the count before the
// points, 0xFFFFFFFF after them, found backwards from 80 bytes before the end.
struct PointTable {
    size_t start; // the first point
    size_t end;   // the closing marker
    uint32_t count;
};
// Nothing when the markers are missing or the count does not match the table.
std::optional<PointTable> FindPointTable(std::span<const uint8_t> file);
// The file with its points replaced; the bytes around the table stay as they are.
std::optional<std::vector<uint8_t>> SpliceNamedPoints(std::vector<uint8_t> file, const std::vector<NamedPoint>& points);
