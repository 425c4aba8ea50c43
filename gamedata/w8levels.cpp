// Wizardry 8 level files: the level table, the location files and the named
// points, and how a point table is found and replaced.
#include "w8levels.h"
#include "editionconstants.h"
#include "littleendian.h"
#include "log.h"
#include "wizardrydata.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The index is the level number. The null entries keep the numbers that have no level, so removing
// one would shift every later level to a wrong file. The stems carry no extension, which lets one
// entry serve both ".sts" and ".pvl".
const char* const kLevelPaths[40] = {
    "arnika\\arnika2",
    "ascension\\ascension",
    "bayjin\\bayjin1",
    "bayjin\\bayjin2",
    "circle\\circle",
    "marten\\marten1",
    "marten\\marten2",
    "mountainpass\\mountainpass",
    "monastery\\monastery1",
    "monastery\\monastery2",
    "mtgigas\\mtgigaswatercaves",
    nullptr,
    "mtgigas\\mtgigas1",
    "mtgigas\\mtgigas2",
    "mtgigas\\mtgigasouter",
    "mtgigas\\mtgigastop",
    "camp\\campnorapax",
    "rapax\\rapaxcellar",
    "rapax\\rapaxmainfloor",
    "rapax\\rapaxupperfloor",
    "rapax\\rapaxexterior",
    "rift\\rift1",
    "seacaves\\seacave1",
    nullptr,
    "swamp\\swamp",
    "trynnie\\trynnie1",
    "trynnie\\trynnie2",
    "connectivetissue\\arnika_trynton",
    nullptr,
    "connectivetissue2\\southeastwilderness",
    nullptr,
    "connectivetissue2\\northeastwilderness",
    "connectivetissue\\northwilderness",
    "connectivetissue\\arnika_starterdungeon",
    nullptr,
    nullptr,
    "savanttower\\savanttower",
    "trynnie\\ratkin",
    "camp\\camp",
    "dungeon\\dungeon",
};

constexpr uint32_t kPointMarker = 0xFFFFFFFF;

// A number without a level gives an empty string, which readLevelFile turns away, so the loading
// loops can pass each number through unchecked.
QString LevelFilePath(int level, const char* extension)
{
    const char* stem = GetW8LevelPath(level);
    return stem ? QString::fromLatin1(stem) + QLatin1StringView(extension) : QString();
}

} // namespace

const char* GetW8LevelPath(int level)
{
    // The range test runs before the table is touched. A number outside the table and a gap inside
    // it both come back as null.
    return level >= 0 && level < int(std::size(kLevelPaths)) ? kLevelPaths[level] : nullptr;
}

// The names are packed closer than the level numbers, so the offset grows past the gaps: 12 gives
// 11, 24 gives 22, 31 gives 27. Levels 5 and 6 trade places, and 29, 38 and 39 are mapped singly.
// The gaps 11, 23, 28, 30, 34 and 35 fall through to -1.
int GetW8LocationStringIndex(int level)
{
    if (level < 0)
        return level;
    if (level <= 4 || (level >= 7 && level <= 10))
        return level;
    switch (level) {
    case 5:
        return 6;
    case 6:
        return 5;
    case 29:
        return 26;
    case 38:
        return 102;
    case 39:
        return 33;
    default:
        break;
    }
    if (level >= 12 && level <= 22)
        return level - 1;
    if (level >= 24 && level <= 27)
        return level - 2;
    if (level >= 31 && level <= 33)
        return level - 4;
    if (level >= 36 && level <= 37)
        return level - 5;
    return -1;
}

// Finds the closing marker first, then walks back over whole points to the opening one. With the
// closing marker at 1000 and two points, start moves from 1000 over 843 to 686, where the marker
// is at 678 and the count at 682. An empty table is valid, with start equal to end.
std::optional<PointTable> FindPointTable(std::span<const uint8_t> file)
{
    if (file.size() < 84)
        return std::nullopt;
    // The size test above leaves end at 4 or more. The search moves in steps of four bytes, so it
    // meets a marker only at a multiple of four from this position.
    size_t end = file.size() - 80;
    while (ReadU32(file.data() + end) != kPointMarker) {
        if (end < 4)
            return std::nullopt;
        end -= 4;
    }
    size_t start = end;
    // The test against 8 guards the read in front of start. The test in the body stops before the
    // unsigned subtraction could wrap below zero.
    while (start < 8 || ReadU32(file.data() + start - 8) != kPointMarker) {
        if (start < 8 + kNamedPointSize)
            return std::nullopt;
        start -= kNamedPointSize;
    }
    // The walk stops at the first matching marker, so the count is compared with the distance
    // covered. Four bytes of 0xFF inside a point could otherwise pass for the opening marker.
    const uint32_t count = ReadU32(file.data() + start - 4);
    if (end - start != size_t(count) * kNamedPointSize)
        return std::nullopt;
    return PointTable{start, end, count};
}

// Works on its own copy of the file and returns nothing if no table is found. Going from two
// points to three lengthens the result by 157 bytes, while an empty list leaves both markers
// around a count of zero, which FindPointTable accepts again.
std::optional<std::vector<uint8_t>> SpliceNamedPoints(std::vector<uint8_t> file, const std::vector<NamedPoint>& points)
{
    const std::optional<PointTable> table = FindPointTable(file);
    if (!table)
        return std::nullopt;
    WriteU32(file.data() + table->start - 4, uint32_t(points.size()));
    // After the erase, the returned position is that of the closing marker, so inserting there
    // puts the new points between count and marker.
    const auto at = file.erase(file.begin() + std::ptrdiff_t(table->start), file.begin() + std::ptrdiff_t(table->end));
    std::vector<uint8_t> bytes;
    for (const NamedPoint& point : points)
        bytes.insert(bytes.end(), point.bytes.begin(), point.bytes.end());
    file.insert(at, bytes.begin(), bytes.end());
    return file;
}

// An empty path, a path not in the archive map and a failed read all give nothing, and length is
// then left as it was.
std::optional<std::vector<uint8_t>> CWizardryData::readLevelFile(const QString& path, int* length)
{
    const auto found = m_mapLevelsSlf.find(path);
    if (path.isEmpty() || found == m_mapLevelsSlf.end())
        return std::nullopt;
    std::vector<uint8_t> file;
    if (!readArchiveEntry(path, found->second, file))
        return std::nullopt;
    if (length)
        *length = int(found->second.length);
    return file;
}

// An entry is added even when the file could not be read, so the position in m_arrLocations stays
// equal to the level number.
void CWizardryData::loadLocations()
{
    m_arrLocations.clear();
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        LocationFile location;
        location.level = level;
        location.path = LevelFilePath(level, ".sts");
        if (std::optional<std::vector<uint8_t>> image = readLevelFile(location.path, &location.size))
            location.setImage(std::move(*image));
        // Kept for the readers that need only part of it; the location editor refuses it.
        if (const QString fault = location.image().empty() ? QString() : location.describeFault(); !fault.isEmpty()) {
            WriteLog("\tA location file cannot be edited:");
            WriteLogW(location.path + QStringLiteral(": ") + fault);
        }
        m_arrLocations.push_back(std::move(location));
    }
}

// A level without a file or a valid table still gets a set, with no points, which keeps position
// and level number equal.
void CWizardryData::loadNamedPoints()
{
    m_arrNamedPoints.clear();
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        NamedPointSet set;
        set.level = level;
        set.path = LevelFilePath(level, ".pvl");
        const std::optional<std::vector<uint8_t>> file = readLevelFile(set.path);
        if (const std::optional<PointTable> table = file ? FindPointTable(*file) : std::nullopt)
            for (uint32_t i = 0; i < table->count; ++i) {
                NamedPoint point;
                // The copy stays inside the file because FindPointTable has matched the count to
                // the table's length. Point 2 begins 314 bytes after start.
                std::copy_n(file->begin() + std::ptrdiff_t(table->start + i * kNamedPointSize), kNamedPointSize,
                            point.bytes.begin());
                set.points.push_back(point);
            }
        m_arrNamedPoints.push_back(std::move(set));
    }
    m_bNamedPointsLoaded = true;
}
