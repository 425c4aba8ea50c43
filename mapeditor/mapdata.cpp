/*
 * Reads and edits one level as two raw byte blocks, the map block with its bit-packed cells and
 * the event block with its parallel arrays, for either edition. Cell methods turn a quadrant, x
 * and y into a byte, shift and mask through the loaded edition's layout; event methods work on
 * slot numbers kept in quadrant and cell order. loadMap comes first: it fills the blocks, then
 * derives drawing positions and passage links from them. Edits write straight into the blocks and
 * set m_bChanged, but leave those derived values alone until computeLayout or buildLinks runs
 * again.
 */
#include "mapdata.h"
#include "mapeventfields.h"
#include "mapevents.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/littleendian.h"
#include "gamedata/records.h"
#include "gamedata/wizardrydata.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Where the fields of a map block lie in each edition.
struct MapBlockLayout {
    int northWalls;
    int eastWalls;
    int quadrantX;
    int quadrantY;
    int features;
    int featureDirections;
    int flagPlanes[4]; // flags 1, 2, 4, 8; 0 where the edition has no plane
    int battleX;       // Wizardry VI keeps flag 8 as lists of cells
    int battleY;
    int setPair;
    int setChance;
};

// The bytes before the walls hold the monster sets, 12 bytes apiece: room for 8 in Wizardry VI (96
// / 12) and for 12 in VII (144 / 12). The arrays then follow by quadrant: VII's north walls take
// 32 bytes for each of 16 quadrants, and 144 + 512 gives the 656 where its east walls begin.
constexpr MapBlockLayout kBaneLayout{96, 288, 480, 492, 504, 888, {1082, 1178, 0, 0}, 1274, 1298, 1322, 1334};
constexpr MapBlockLayout kCodsLayout{144, 656, 1168, 1184, 1200, 1968, {2224, 2352, 2480, 2608}, 0, 0, 2736, 2752};

constexpr int kNoEvent = 255;
constexpr int kBattleEntries = 5;

const MapBlockLayout& Layout()
{
    return IsBane() ? kBaneLayout : kCodsLayout;
}

int SlotCount()
{
    return g_nMapEventCount;
}

int QuadrantCount()
{
    return g_nQuadrantCount;
}

MapPosition PositionIn(const std::array<uint8_t, kMapBlockCapacity>& block, const MapBlockLayout& layout, int q)
{
    return {block[std::size_t(layout.quadrantX + q)], block[std::size_t(layout.quadrantY + q)]};
}

// The event block's parallel arrays of the loaded edition.
// Made again only when the edition's slot count changed: a render reads
// thousands of events.
const MapEventLayout& Events()
{
    // No slot count is -1, so the first call makes the layout.
    static int madeFor = -1;
    static MapEventLayout layout;
    if (madeFor != SlotCount()) {
        madeFor = SlotCount();
        layout = MapEventLayout::ForSlots(madeFor);
    }
    return layout;
}

using EventArray = RecordField MapEventLayout::*;
// The arrays of an event's own values.
constexpr EventArray kEventArrays[] = {&MapEventLayout::param1,   &MapEventLayout::param2, &MapEventLayout::param3,
                                       &MapEventLayout::kind,     &MapEventLayout::x,      &MapEventLayout::y,
                                       &MapEventLayout::quadrant, &MapEventLayout::id,     &MapEventLayout::param4};

// Element i of one of the arrays, the first events among them.
RecordField EventField(EventArray array, int i)
{
    return (Events().*array).at(i);
}

int ReadEvent(const uint8_t* block, EventArray array, int i)
{
    return ReadField(block, EventField(array, i));
}

void WriteEvent(uint8_t* block, EventArray array, int i, int v)
{
    WriteField(block, EventField(array, i), v);
}

// An element of a byte array.
uint8_t& EventByte(uint8_t* block, EventArray array, int i)
{
    return block[EventField(array, i).offset];
}

// Kind 0 marks a free slot; searching, inserting and deleting events all rely on it.
int KindAt(const uint8_t* block, int i)
{
    return ReadEvent(block, &MapEventLayout::kind, i);
}

// A first-event entry names an event only when it is a slot in use.
bool NamesEvent(const uint8_t* block, int entry)
{
    return entry < SlotCount() && KindAt(block, entry) != 0;
}

// The first slot from `from` on whose event stands on the cell, -1 for none.
// The quadrant, x and y bytes are searched as arrays in turn, each from the
// slot the one before found, until all three agree on one: a map's unused
// slots, all zero, would otherwise each be looked at for the cells of its
// first quadrant.
int FindCellSlot(const uint8_t* block, const MapCellPos& cell, int from)
{
    const MapEventLayout events = Events();
    const uint8_t* arrays[3] = {block + events.quadrant.offset, block + events.x.offset, block + events.y.offset};
    const int values[3] = {cell.quadrant, cell.x, cell.y};
    // memchr compares only the low byte of the value it is given, so 256 would be found as 0. Such
    // a cell has no events.
    if (std::ranges::any_of(values, [](int value) { return value < 0 || value > 255; }))
        return -1;
    int i = from;
    // agreeing counts how many arrays in a row gave the same slot. From slot 10, the quadrant may
    // be found at 12 (1), x at 12 (2) and y at 14, which starts over at 1; then the quadrant and x
    // at 14 bring it to 3 and 14 is the answer. No match is passed over, since each search stops
    // at the first slot its array allows.
    for (int k = 0, agreeing = 0; agreeing < 3 && i < SlotCount(); k = (k + 1) % 3) {
        const auto* next =
            static_cast<const uint8_t*>(std::memchr(arrays[k] + i, values[k], std::size_t(SlotCount() - i)));
        if (!next)
            return -1;
        const int found = int(next - arrays[k]);
        agreeing = found == i ? agreeing + 1 : 1;
        i = found;
    }
    return i < SlotCount() ? i : -1;
}

// Fields of 2 or 4 bits per cell, packed from the lowest bits up.
int ReadBits(const uint8_t* block, int at, int shift, int mask)
{
    return block[at] >> shift & mask;
}

void WriteBits(uint8_t* block, int at, int shift, int mask, int value)
{
    // The value is masked as well as the byte, so one too large for its field loses its high bits
    // instead of spilling into the neighbouring cells.
    block[at] = uint8_t((block[at] & ~(mask << shift)) | (value & mask) << shift);
}

// Where a packed field lies: its byte in the block, how far it is shifted up in that byte, and its
// mask before shifting.
struct BitPlace {
    int at;
    int shift;
    int mask;
};

// A row of eight cells takes 2 bytes and a quadrant 16. Quadrant 1, x 5, y 3 lies at base + 16 + 6
// + 1, shifted by 2.
BitPlace TwoBitPlace(int base, int q, int x, int y)
{
    return {base + 16 * q + 2 * y + x / 4, 2 * (x % 4), 3};
}

// A row takes 4 bytes and a quadrant 32, with the even x in the low half of the byte. Quadrant 0,
// x 5, y 1 lies at base + 4 + 2, shifted by 4.
BitPlace FourBitPlace(int base, int q, int x, int y)
{
    return {base + 32 * q + 4 * y + x / 2, 4 * (x % 2), 15};
}

// A cell's north or east wall: two bits in Wizardry VI, four in VII.
BitPlace WallPlace(bool north, int q, int x, int y)
{
    if (IsBane())
        return TwoBitPlace(north ? kBaneLayout.northWalls : kBaneLayout.eastWalls, q, x, y);
    return FourBitPlace(north ? kCodsLayout.northWalls : kCodsLayout.eastWalls, q, x, y);
}

// A CODS feature: three of the 24 two-bit units of its row, the first the most significant.
BitPlace FeatureUnit(int q, int x, int y, int k)
{
    // A row's 24 units fill 6 bytes, so a quadrant takes 48, and a feature may straddle two bytes:
    // x 2 has units 6 and 7 at the top of byte 1 and unit 8 at the bottom of byte 2. That is why
    // the callers go unit by unit.
    const int unit = 3 * x + k;
    return {kCodsLayout.features + 48 * q + 6 * y + unit / 4, 2 * (unit % 4), 3};
}

// Bits [bit, bit + count) of a bit stream that starts at a byte, the first
// the lowest; the bytes they lie in are read as one little-endian word.
// count is at most 25.
int StreamBits(const uint8_t* block, int start, int bit, int count)
{
    // The highest byte is read first, so that the lowest ends up at the bottom of the word. For
    // quadrant 1's battle list, bit 15 and count 15, bytes 3, 2 and 1 are joined, shifted down by
    // 7 and masked to 15 bits. The limit of 25 comes from the shift: 7 + 25 bits just fill the
    // word.
    uint32_t word = 0;
    for (int at = (bit + count - 1) / 8; at >= bit / 8; --at)
        word = word << 8 | block[start + at];
    return int(word >> bit % 8 & ((1u << count) - 1));
}

void SetStreamBits(uint8_t* block, int start, int bit, int count, int value)
{
    // Writing bit by bit lets a field cross a byte border and leaves the bits around it as they
    // were.
    for (int k = 0; k < count; ++k) {
        const int n = bit + k;
        uint8_t& byte = block[start + n / 8];
        byte = uint8_t((byte & ~(1 << n % 8)) | (value >> k & 1) << n % 8);
    }
}

// The two words of a quadrant's battle list hold five 3-bit entries each.
struct BattleEntry {
    int x;
    int y;
};

BattleEntry BattleEntryOf(const std::array<int, 2>& list, int k)
{
    // Entry k takes bits 3k to 3k + 2 of both words, so entry 2 is bits 6 to 8. The x and y of one
    // entry share the same place in their lists.
    return {list[0] >> 3 * k & 7, list[1] >> 3 * k & 7};
}

void WriteBattleEntry(uint8_t* block, int q, int k, int x, int y)
{
    SetStreamBits(block, kBaneLayout.battleX, 15 * q + 3 * k, 3, x);
    SetStreamBits(block, kBaneLayout.battleY, 15 * q + 3 * k, 3, y);
}

bool AllSolid(int a, int b, int c)
{
    // The third wall may be -1 for a side not known yet, which does not speak against solid. The
    // first two must be real values.
    return a == 2 && b == 2 && (c == 2 || c == -1);
}

constexpr int kWallSolid = 2;
constexpr int kWallForest = 4;

// What lies beyond a Wizardry VII level's edge, map by map.
enum class EdgeRule { SolidOrForest, Map4, OpenOnFlag1, Map12, Map7, OpenOnFlag2, Map27, Solid };
// Indexed by map number; the number after each row is the map of its first entry. getEdgeWall
// checks the range before it looks here.
constexpr EdgeRule kEdgeRules[32] = {
    EdgeRule::SolidOrForest, EdgeRule::SolidOrForest, EdgeRule::SolidOrForest, EdgeRule::SolidOrForest, // 0
    EdgeRule::Map4,          EdgeRule::SolidOrForest, EdgeRule::SolidOrForest, EdgeRule::Map7,          // 4
    EdgeRule::OpenOnFlag1,   EdgeRule::OpenOnFlag1,   EdgeRule::OpenOnFlag1,   EdgeRule::OpenOnFlag1,   // 8
    EdgeRule::Map12,         EdgeRule::SolidOrForest, EdgeRule::OpenOnFlag2,   EdgeRule::Solid,         // 12
    EdgeRule::OpenOnFlag2,   EdgeRule::Solid,         EdgeRule::OpenOnFlag2,   EdgeRule::OpenOnFlag2,   // 16
    EdgeRule::OpenOnFlag2,   EdgeRule::OpenOnFlag2,   EdgeRule::Solid,         EdgeRule::Solid,         // 20
    EdgeRule::Solid,         EdgeRule::Solid,         EdgeRule::Solid,         EdgeRule::Map27,         // 24
    EdgeRule::Solid,         EdgeRule::Solid,         EdgeRule::Solid,         EdgeRule::OpenOnFlag2,   // 28
};

// A Wizardry VII cell's picture from its landscape masks: the first rule
// whose flags the cell has any of gives the picture.
struct MaskRule {
    int flags;
    int picture;
};
// Rules left out of an initializer are zero, and flags of 0 match no cell, so a short list falls
// through to otherwise. The order counts: on kOpenLand a cell with both kCellFlag1 and kCellFlag4
// gets picture 2, not 3.
struct MaskPictures {
    MaskRule rules[3];
    int otherwise;
};
constexpr MaskPictures kOpenLand{{{kCellFlag1, 2}, {kCellFlag4, 3}}, 4};
constexpr MaskPictures kShores{{{kCellFlag1, 1}, {kCellFlag4, 3}}, 4};
constexpr MaskPictures kSeaWest{{{kCellFlag2, 5}, {kCellFlag1, 1}, {kCellFlag4, 3}}, 4};
constexpr MaskPictures kMountain{{{kCellFlag4, 3}}, 0};
constexpr MaskPictures kCity{{{kCellFlag2, 1}, {kCellFlag1 | kCellFlag4, 2}}, 3};
constexpr MaskPictures kMunkharama{{{kCellFlag2, 1}, {kCellFlag4, 2}}, 3};
constexpr MaskPictures kSkyCity{{{kCellFlag4, 2}}, 3};
constexpr MaskPictures kDungeon{{{kCellFlag1, -1}, {kCellFlag4, 1}}, 0};
constexpr MaskPictures kCave{{{kCellFlag4, 1}}, 0};
constexpr MaskPictures kWateryCave{{{kCellFlag2, 5}, {kCellFlag4, 1}}, 0};
constexpr const MaskPictures* kMaskPictures[32] = {
    &kOpenLand, &kOpenLand,   &kOpenLand, &kOpenLand,   &kOpenLand, &kOpenLand, &kOpenLand, &kMountain, // 0
    &kShores,   &kShores,     &kSeaWest,  &kShores,     &kShores,   &kOpenLand, &kCity,     &kDungeon,  // 8
    &kCity,     &kCave,       &kCity,     &kMunkharama, &kSkyCity,  &kCity,     &kCave,     &kDungeon,  // 16
    &kCave,     &kWateryCave, &kDungeon,  &kMountain,   &kCave,     &kCave,     &kCave,     &kCity,     // 24
};

// A Wizardry VII cell with walls on all four sides: the solid box's picture,
// and on the maps that tell more apart, what equal walls, the sets of three
// forest sides and the landscape picture 3 give.
enum class ForestSides { None, SetA, SetB };
struct EnclosedPictures {
    int solidBox;
    bool moreRules;
    ForestSides sides;
    bool threeGivesSeven;
    int otherwise; // -1: the landscape picture
};
// Without moreRules only solidBox is read; a cell that is not solid all round keeps its landscape
// picture.
constexpr EnclosedPictures kSolid6{6, false, ForestSides::None, false, -1};
constexpr EnclosedPictures kSolid5{5, false, ForestSides::None, false, -1};
constexpr EnclosedPictures kSolid8{8, false, ForestSides::None, false, -1};
constexpr EnclosedPictures kSteps{8, true, ForestSides::SetA, true, 8};
constexpr EnclosedPictures kRoad{6, true, ForestSides::SetA, true, 6};
constexpr EnclosedPictures kUkpyrRoad{6, true, ForestSides::SetB, true, 6};
constexpr EnclosedPictures kOutdoors{6, true, ForestSides::SetB, false, -1};
constexpr const EnclosedPictures* kEnclosedPictures[32] = {
    &kOutdoors, &kOutdoors, &kRoad,     &kOutdoors, &kOutdoors, &kOutdoors, &kUkpyrRoad, &kSteps,  // 0
    &kOutdoors, &kOutdoors, &kOutdoors, &kOutdoors, &kOutdoors, &kOutdoors, &kSolid6,    &kSolid5, // 8
    &kSolid6,   &kSolid5,   &kSolid6,   &kSolid6,   &kSolid6,   &kSolid6,   &kSolid8,    &kSolid5, // 16
    &kSolid5,   &kSolid8,   &kSolid5,   &kSteps,    &kSolid8,   &kSolid5,   &kSolid5,    &kSolid6, // 24
};

} // namespace

CMapData::CMapData() = default;

// Replaces the whole copy, edits included. The order matters: computeLayout reads quadrant
// positions from the new map block, and buildLinks compares each passage's map with m_nMap, so
// both need the lines before them. The changed mark is taken over from the slot.
void CMapData::loadMap(const MapSlot& slot)
{
    std::memcpy(m_pMapBlock.data(), slot.mapBlock, std::size_t(g_nMapBlockSize));
    std::memcpy(m_pEventBlock.data(), slot.eventBlock, std::size_t(g_nEventBlockSize));
    m_nMap = slot.map;
    computeLayout();
    m_bChanged = slot.changed;
    buildLinks();
}

MapPosition CMapData::getQuadrantPosition(int q) const
{
    return PositionIn(m_pMapBlock, Layout(), q);
}

// Coordinates are stored as bytes, so they must lie in 0 to 255. The drawing positions in
// m_layoutX and m_layoutY do not follow until computeLayout runs.
void CMapData::setQuadrantPosition(int q, int x, int y)
{
    const MapBlockLayout& layout = Layout();
    m_pMapBlock[std::size_t(layout.quadrantX + q)] = uint8_t(x);
    m_pMapBlock[std::size_t(layout.quadrantY + q)] = uint8_t(y);
    m_bChanged = true;
}

// Turns the stored quadrant positions into drawing positions and the size of the drawing; the
// block itself is not changed. The x and y values are sorted apart from each other, so rank r of
// sortedX and rank r of sortedY need not belong to the same quadrant.
void CMapData::computeLayout()
{
    const int count = QuadrantCount();
    std::array<uint8_t, kMaxQuadrants> sortedX{};
    std::array<uint8_t, kMaxQuadrants> sortedY{};
    for (int q = 0; q < count; ++q) {
        const MapPosition position = getQuadrantPosition(q);
        m_layoutX[std::size_t(q)] = sortedX[std::size_t(q)] = uint8_t(position.x);
        m_layoutY[std::size_t(q)] = sortedY[std::size_t(q)] = uint8_t(position.y);
    }
    std::sort(sortedX.begin(), sortedX.begin() + count);
    std::sort(sortedY.begin(), sortedY.begin() + count);

    // Gaps wider than 12 cells between successive positions shrink to 12.
    const auto compress = [count](std::array<uint8_t, kMaxQuadrants>& layout,
                                  std::array<uint8_t, kMaxQuadrants>& sorted, int r) {
        // Stored positions 0, 8 and 60 become 0, 8 and 20: the first gap is narrow enough, the
        // second is 52, an excess of 40. The layout and the sorted ranks shrink together, so the
        // ranks stay in order and the next round measures from positions already moved.
        const int excess = sorted[std::size_t(r + 1)] - sorted[std::size_t(r)] - 12;
        if (excess <= 0)
            return;
        const uint8_t limit = sorted[std::size_t(r)];
        for (int q = 0; q < count; ++q) {
            if (layout[std::size_t(q)] > limit)
                layout[std::size_t(q)] = uint8_t(layout[std::size_t(q)] - excess);
            if (sorted[std::size_t(q)] > limit)
                sorted[std::size_t(q)] = uint8_t(sorted[std::size_t(q)] - excess);
        }
    };
    for (int r = 0; r + 1 < count; ++r) {
        compress(m_layoutX, sortedX, r);
        compress(m_layoutY, sortedY, r);
    }

    // The origin moves to the first rank with a position off zero; quadrants
    // below it (unused ones stored at (0, 0)) wrap far off the drawing.
    int r = 0;
    // When every quadrant stands at (0, 0), r reaches count and nothing is moved.
    while (r < count && sortedX[std::size_t(r)] == 0 && sortedY[std::size_t(r)] == 0)
        ++r;
    if (r < count) {
        const uint8_t originX = sortedX[std::size_t(r)];
        const uint8_t originY = sortedY[std::size_t(r)];
        for (int q = 0; q < count; ++q) {
            m_layoutX[std::size_t(q)] = uint8_t(m_layoutX[std::size_t(q)] - originX);
            m_layoutY[std::size_t(q)] = uint8_t(m_layoutY[std::size_t(q)] - originY);
            sortedX[std::size_t(q)] = uint8_t(sortedX[std::size_t(q)] - originX);
            sortedY[std::size_t(q)] = uint8_t(sortedY[std::size_t(q)] - originY);
        }
    }
    // The last rank is the farthest position, and a quadrant is 8 cells wide: a last x of 20 gives
    // a width of 28.
    m_nWidth = count ? sortedX[std::size_t(count - 1)] + 8 : 8;
    m_nHeight = count ? sortedY[std::size_t(count - 1)] + 8 : 8;
}

// Meant for a cell on the quadrant's edge in the given direction, as the result is always on the
// facing edge of the neighbour. Quadrants need not line up: going north from x 3 of a quadrant at
// (8, 16), the column is 11 and the neighbour needs y 24 and an x from 4 to 11; one at x 6 gives
// its cell (5, 0). Without a neighbour the default cell comes back, which callers recognise by a
// quadrant below 0.
MapCellPos CMapData::getNeighbourCell(int q, int x, int y, int direction) const
{
    const MapBlockLayout& layout = Layout();
    const MapPosition p = PositionIn(m_pMapBlock, layout, q);
    const bool vertical = direction == kNorth || direction == kSouth;
    const int step = direction == kNorth || direction == kEast ? 8 : -8;
    // A quadrant a step away across the side, whose edge along it holds the
    // cell's row or column; the ones a step away are found with memchr.
    const uint8_t* across = m_pMapBlock.data() + (vertical ? layout.quadrantY : layout.quadrantX);
    const uint8_t* along = m_pMapBlock.data() + (vertical ? layout.quadrantX : layout.quadrantY);
    const int next = (vertical ? p.y : p.x) + step;
    const int cell = vertical ? p.x + x : p.y + y;
    const int count = QuadrantCount();
    // No byte can hold such a position, and memchr would cut -8 down to 248 and might find a
    // quadrant there.
    if (next < 0 || next > 255)
        return {};
    for (int i = 0; i < count; ++i) {
        const auto* found = static_cast<const uint8_t*>(std::memchr(across + i, next, std::size_t(count - i)));
        if (!found)
            break;
        // Jumping to the hit lets the loop go on behind it when that quadrant does not cover the
        // row or column. Among several that do, the lowest number wins.
        i = int(found - across);
        if (along[i] < cell - 7 || along[i] > cell)
            continue;
        if (vertical)
            return {i, cell - along[i], direction == kNorth ? 0 : 7};
        return {i, direction == kEast ? 0 : 7, cell - along[i]};
    }
    return {};
}

// Plane k gives bit k of the result. A plane has one byte per row and 8 per quadrant, with x as
// the bit number, so quadrant 2, y 3 is byte 19 of its plane. In Wizardry VI the battle flag comes
// from the quadrant's list instead.
int CMapData::getCellFlags(int q, int x, int y) const
{
    const bool bane = IsBane();
    const MapBlockLayout& layout = bane ? kBaneLayout : kCodsLayout;
    int flags = 0;
    for (int k = 0; k < 4; ++k) {
        if (layout.flagPlanes[k] && m_pMapBlock[std::size_t(layout.flagPlanes[k] + 8 * q + y)] >> x & 1)
            flags |= 1 << k;
    }
    if (bane && isBaneBattleCell(q, x, y))
        flags |= kCellFlagBattle;
    return flags;
}

// The flags argument is a mask of what to change; flags not in it keep their state whether on is
// set or not. A flag that has neither a plane nor the battle list in the loaded edition is passed
// over.
void CMapData::setCellFlags(const MapCellPos& cell, int flags, bool on)
{
    const MapBlockLayout& layout = Layout();
    for (int k = 0; k < 4; ++k) {
        if (!(flags & 1 << k))
            continue;
        if (layout.flagPlanes[k]) {
            uint8_t& byte = m_pMapBlock[std::size_t(layout.flagPlanes[k] + 8 * cell.quadrant + cell.y)];
            byte = uint8_t(on ? byte | 1 << cell.x : byte & ~(1 << cell.x));
        } else if (1 << k == kCellFlagBattle) {
            setBaneBattleCell(cell.quadrant, cell.x, cell.y, on);
        }
    }
    m_bChanged = true;
}

bool CMapData::isBaneBattleCell(int q, int x, int y) const
{
    // (0, 0) is how the list writes an empty entry, so that cell is never listed.
    if (!x && !y)
        return false;
    const std::array<int, 2> list = readBaneBattleList(q);
    for (int k = 0; k < kBattleEntries; ++k) {
        const BattleEntry entry = BattleEntryOf(list, k);
        if (entry.x == x && entry.y == y)
            return true;
    }
    return false;
}

// Adding takes the first empty entry, and removing writes (0, 0) over the entry that holds the
// cell. A cell already listed is not added again: removal clears one entry, so a second copy would
// keep the cell listed.
void CMapData::setBaneBattleCell(int q, int x, int y, bool on)
{
    m_bChanged = true;
    uint8_t* block = m_pMapBlock.data();
    // (0, 0) is how the list writes an empty entry, so that cell cannot be
    // listed; writing it would only drop a listed cell from a full list.
    if (on && (isBaneBattleCell(q, x, y) || (!x && !y)))
        return;
    int entry = on ? 0 : -1; // a full list gives up its first entry
    const std::array<int, 2> list = readBaneBattleList(q);
    for (int k = 0; k < kBattleEntries; ++k) {
        const BattleEntry listed = BattleEntryOf(list, k);
        // Adding looks for an empty entry, removing for the cell itself. When removing finds none,
        // entry stays -1 and nothing is written.
        if (on ? !listed.x && !listed.y : listed.x == x && listed.y == y) {
            entry = k;
            break;
        }
    }
    if (entry >= 0)
        WriteBattleEntry(block, q, entry, on ? x : 0, on ? y : 0);
}

// The lists are packed without padding, 15 bits to a quadrant, so quadrant 1 starts at the top bit
// of byte 1.
std::array<int, 2> CMapData::readBaneBattleList(int q) const
{
    return {StreamBits(m_pMapBlock.data(), kBaneLayout.battleX, 15 * q, 15),
            StreamBits(m_pMapBlock.data(), kBaneLayout.battleY, 15 * q, 15)};
}

// Gives 0 to 15 in Wizardry VI and 0 to 63 in VII. There the units are joined from the top: 1, 2
// and 3 make 16 + 8 + 3 = 27.
int CMapData::getFeature(int q, int x, int y) const
{
    if (IsBane()) {
        const BitPlace place = FourBitPlace(kBaneLayout.features, q, x, y);
        return ReadBits(m_pMapBlock.data(), place.at, place.shift, place.mask);
    }
    int value = 0;
    for (int k = 0; k < 3; ++k) {
        const BitPlace place = FeatureUnit(q, x, y, k);
        value = value << 2 | ReadBits(m_pMapBlock.data(), place.at, place.shift, place.mask);
    }
    return value;
}

void CMapData::setFeature(const MapCellPos& cell, int value)
{
    if (IsBane()) {
        const BitPlace place = FourBitPlace(kBaneLayout.features, cell.quadrant, cell.x, cell.y);
        WriteBits(m_pMapBlock.data(), place.at, place.shift, place.mask, value);
    } else {
        for (int k = 0; k < 3; ++k) {
            const BitPlace place = FeatureUnit(cell.quadrant, cell.x, cell.y, k);
            // The shifts are 4, 2 and 0, the reverse of getFeature: 27 is stored as 1, 2 and 3.
            // WriteBits cuts off the bits above each unit.
            WriteBits(m_pMapBlock.data(), place.at, place.shift, place.mask, value >> 2 * (2 - k));
        }
    }
    m_bChanged = true;
}

int CMapData::getFeatureDirection(int q, int x, int y) const
{
    const BitPlace place = TwoBitPlace(Layout().featureDirections, q, x, y);
    return ReadBits(m_pMapBlock.data(), place.at, place.shift, place.mask);
}

void CMapData::setFeatureDirection(const MapCellPos& cell, int direction)
{
    const BitPlace place = TwoBitPlace(Layout().featureDirections, cell.quadrant, cell.x, cell.y);
    WriteBits(m_pMapBlock.data(), place.at, place.shift, place.mask, direction);
    m_bChanged = true;
}

// A cell stores its north and east walls only. Its south wall is the north wall of the cell below,
// and its west wall the east wall of the cell to the left; getCellWalls collects them.
int CMapData::getStoredWall(int q, int x, int y, bool north) const
{
    const BitPlace place = WallPlace(north, q, x, y);
    return ReadBits(m_pMapBlock.data(), place.at, place.shift, place.mask);
}

// The change also shows on the other side, as the south or west wall of the adjoining cell.
void CMapData::setStoredWall(const MapCellPos& cell, int wall, bool north)
{
    const BitPlace place = WallPlace(north, cell.quadrant, cell.x, cell.y);
    WriteBits(m_pMapBlock.data(), place.at, place.shift, place.mask, wall);
    m_bChanged = true;
}

// South and west are read from the adjoining cell, in this quadrant or the neighbouring one; where
// no quadrant adjoins, getEdgeWall makes the wall up from the other three. A given origin is told
// which of the two were made up, the west first.
MapCellWalls CMapData::getCellWalls(int q, int x, int y, MapWallOrigin* origin) const
{
    MapCellWalls walls;
    walls.north = getStoredWall(q, x, y, true);
    walls.east = getStoredWall(q, x, y, false);

    bool southFound = true;
    if (y > 0) {
        walls.south = getStoredWall(q, x, y - 1, true);
    } else if (const MapCellPos below = getNeighbourCell(q, x, y, kSouth); below.quadrant >= 0) {
        walls.south = getStoredWall(below.quadrant, below.x, below.y, true);
    } else {
        southFound = false;
    }

    bool westFound = true;
    if (x > 0) {
        walls.west = getStoredWall(q, x - 1, y, false);
    } else if (const MapCellPos left = getNeighbourCell(q, x, y, kWest); left.quadrant >= 0) {
        walls.west = getStoredWall(left.quadrant, left.x, left.y, false);
    } else {
        westFound = false;
        if (walls.south || southFound) {
            walls.west = getEdgeWall(q, x, y, walls.north, walls.east, walls.south);
        } else {
            // With both sides missing, west is settled first with the south as unknown, and the
            // south then takes the new west into account. On a SolidOrForest map, north and east
            // walls of 2 give west 2 and then south 2; with a north wall of 0 both become 4.
            walls.west = getEdgeWall(q, x, y, walls.north, walls.east, -1);
            walls.south = getEdgeWall(q, x, y, walls.west, walls.north, walls.east);
        }
    }
    if (westFound && !southFound)
        walls.south = getEdgeWall(q, x, y, walls.west, walls.north, walls.east);
    if (origin)
        *origin = {!westFound, !southFound};
    return walls;
}

// a, b and c are the cell's other walls, and only c may be -1. Nothing is stored: the result
// follows from the map's rule, the cell's flags and in places its position. Wizardry VI has solid
// edges throughout.
int CMapData::getEdgeWall(int q, int x, int y, int a, int b, int c) const
{
    if (IsBane())
        return kWallSolid;
    const int flags = getCellFlags(q, x, y);
    const int solidOrForest = AllSolid(a, b, c) ? kWallSolid : kWallForest;
    // Quadrant 3 is open where a cell has neither flag. OpenOnFlag1 and Map12 fall back on this
    // value too, so the exception holds for their maps as well.
    const int map4 = q == 3 && !(flags & (kCellFlag1 | kCellFlag4)) ? 0 : solidOrForest;
    // A map number outside the table counts as Solid.
    switch (m_nMap >= 0 && m_nMap < 32 ? kEdgeRules[m_nMap] : EdgeRule::Solid) {
    case EdgeRule::SolidOrForest:
        return solidOrForest;
    case EdgeRule::Map4:
        return map4;
    case EdgeRule::OpenOnFlag1:
        return flags & kCellFlag1 ? 0 : map4;
    case EdgeRule::Map12:
        return flags & kCellFlag1 && q != 13 && y != 0 ? 0 : map4;
    case EdgeRule::Map7:
        return solidOrForest == kWallSolid || q == 5 ? kWallSolid : kWallForest;
    case EdgeRule::OpenOnFlag2:
        return flags & kCellFlag2 ? 0 : kWallSolid;
    case EdgeRule::Map27:
        return q == 6 && x < 4 && y != 2 ? kWallForest : kWallSolid;
    case EdgeRule::Solid:
        break;
    }
    return kWallSolid;
}

int CMapData::getCellPicture(int q, int x, int y) const
{
    return getCellPicture(q, x, y, getCellFlags(q, x, y));
}

// Takes the flags from the caller, who may have read them already or want the picture for others
// than the stored ones. The landscape picture stands unless all four walls are there; then
// GetEnclosedCellPicture decides and may still give it back.
int CMapData::getCellPicture(int q, int x, int y, int flags) const
{
    const int picture = GetCellPictureByMasks(m_nMap, flags);
    // Only a cell walled on its north and east sides may be enclosed, and a
    // level's cells are drawn one by one: the others need no look at their
    // south and west walls, which may lie in another quadrant.
    if (!getStoredWall(q, x, y, true) || !getStoredWall(q, x, y, false))
        return picture;
    const MapCellWalls walls = getCellWalls(q, x, y);
    if (walls.west && walls.north && walls.east && walls.south)
        return GetEnclosedCellPicture(m_nMap, walls.west, walls.north, walls.east, walls.south, picture);
    return picture;
}

// One byte holds both set numbers, set 1 in the high half: 0x3A means set 3 for which 1 and set 10
// for any other which.
int CMapData::getMonsterSetIndex(int q, int which) const
{
    const int pair = m_pMapBlock[std::size_t(Layout().setPair + q)];
    return which == 1 ? pair >> 4 : pair & 15;
}

// The sets start at the beginning of the block, so set 3 begins at byte 36. The pointer leads into
// this object's own block and sees later edits and loads.
const uint8_t* CMapData::getMonsterSet(int q, int which) const
{
    return m_pMapBlock.data() + 12 * getMonsterSetIndex(q, which);
}

int CMapData::getSetChance(int q) const
{
    return m_pMapBlock[std::size_t(Layout().setChance + q)];
}

void CMapData::setMonsterSetIndex(int q, int which, int index)
{
    uint8_t& pair = m_pMapBlock[std::size_t(Layout().setPair + q)];
    pair = uint8_t(which == 1 ? (pair & 0x0F) | (index & 15) << 4 : (pair & 0xF0) | (index & 15));
    m_bChanged = true;
}

// Sets are shared: the entry changes for every quadrant whose pair names the same set. A slot
// above 11 would land in the next set.
void CMapData::setMonsterSetEntry(int q, int which, int slot, int monster)
{
    m_pMapBlock[std::size_t(12 * getMonsterSetIndex(q, which) + slot)] = uint8_t(monster);
    m_bChanged = true;
}

void CMapData::setSetChance(int q, int percent)
{
    m_pMapBlock[std::size_t(Layout().setChance + q)] = uint8_t(percent);
    m_bChanged = true;
}

int CMapData::eventValue(EventArray array, int i) const
{
    return ReadEvent(m_pEventBlock.data(), array, i);
}

void CMapData::setEventValue(EventArray array, int i, int v)
{
    WriteEvent(m_pEventBlock.data(), array, i, v);
    m_bChanged = true;
}

void CMapData::setEventParam1(int i, int v)
{
    setEventValue(&MapEventLayout::param1, i, v);
}

void CMapData::setEventParam2(int i, int v)
{
    setEventValue(&MapEventLayout::param2, i, v);
}

void CMapData::setEventParam3(int i, int v)
{
    setEventValue(&MapEventLayout::param3, i, v);
}

void CMapData::setEventId(int i, int id)
{
    setEventValue(&MapEventLayout::id, i, id);
}

void CMapData::setEventParam4(int i, int v)
{
    setEventValue(&MapEventLayout::param4, i, v);
}

int CMapData::getEventType(int i) const
{
    return GetMapEventType(*this, i);
}

QString CMapData::formatEvent(int i, bool withLinks) const
{
    return FormatMapEvent(*this, i, m_nMap, getEventCell(i), withLinks);
}

// Gives -1 both for an entry past the last slot and for one that points at a free slot, so callers
// need not know about kNoEvent.
int CMapData::getFirstEvent(int q) const
{
    const int entry = eventValue(&MapEventLayout::firstEvents, q);
    return NamesEvent(m_pEventBlock.data(), entry) ? entry : -1;
}

// The events of a cell lie in one run of slots, from the result up to but not including *end; both
// are -1 when the cell has none. The search starts at the quadrant's first event, so it depends on
// that entry being right.
int CMapData::findCellEvents(const MapCellPos& cell, int* end) const
{
    int first = -1;
    int last = -1;
    if (cell.quadrant >= 0 && cell.quadrant < QuadrantCount()) {
        const int from = getFirstEvent(cell.quadrant);
        first = from >= 0 ? FindCellSlot(m_pEventBlock.data(), cell, from) : -1;
        if (first >= 0) {
            last = first + 1;
            // A slot of kind 0 with the same quadrant and x does not end the run, whatever its y.
            while (last < SlotCount() && getEventQuadrant(last) == cell.quadrant && getEventX(last) == cell.x &&
                   (getEventY(last) == cell.y || getEventKind(last) == 0))
                ++last;
        }
    }
    if (end)
        *end = last;
    return first;
}

// Runs before slots are moved, because insertEvent and deleteEvent shift the entries by comparing
// numbers and would carry along one that names no event.
void CMapData::dropInvalidFirstEvents()
{
    for (int q = 0; q < QuadrantCount(); ++q) {
        if (getFirstEvent(q) < 0)
            EventByte(m_pEventBlock.data(), &MapEventLayout::firstEvents, q) = kNoEvent;
    }
}

// The new event takes slot b, and the used slots up to b move down by one into the free slot
// before them. With slots 6 to 9 in use and b 8, slots 6 to 8 go to 5 to 7 and slots above 8 stay.
// Returns the new slot, or -1 when slot 0 is in use, which means the block is full, or when the
// type has no kind. Slot numbers up to b that callers hold are one too high afterwards.
int CMapData::insertEvent(const MapCellPos& cell, int type, int after)
{
    uint8_t* block = m_pEventBlock.data();
    const int count = SlotCount();
    // A type without a stored kind would leave its slot looking free.
    const int kind = GetMapEventKind(type);
    if (KindAt(block, 0) != 0 || kind == 0)
        return -1;
    dropInvalidFirstEvents();

    int b;
    int end = -1;
    const int start = findCellEvents(cell, &end);
    if (start >= 0) {
        // What was in slot b ends up just before the new event. So an after within the cell's run
        // puts the new event behind it; any other value puts it behind the cell's first event.
        b = after >= start && after < end ? after : start;
    } else if (getFirstEvent(cell.quadrant) < 0) {
        // The quadrant has no events yet: its first goes just before those of the next quadrant
        // that has some, or into the last slot.
        b = count - 1;
        for (int q = cell.quadrant + 1; q < QuadrantCount(); ++q) {
            if (const int next = getFirstEvent(q); next >= 0) {
                b = next - 1;
                break;
            }
        }
    } else {
        // Steps past the quadrant's events that sort before the cell by x and then y, so the new
        // one goes between them and the rest. If none does, b is the slot before the quadrant's
        // first event.
        int k = getFirstEvent(cell.quadrant);
        while (k < count && getEventQuadrant(k) == cell.quadrant &&
               (getEventX(k) < cell.x || (getEventX(k) == cell.x && getEventY(k) <= cell.y)))
            ++k;
        b = k - 1;
    }

    const int first = GetFirstUsedMapEvent(block);
    // When b is first - 1 the free slot is already in place and nothing moves. An empty block is
    // such a case: first is count and b is count - 1.
    if (b >= first)
        MoveMapEvents(block, first - 1, first, b - first + 1);
    ClearMapEvent(block, b);
    WriteEvent(block, &MapEventLayout::kind, b, kind);
    WriteEvent(block, &MapEventLayout::x, b, cell.x);
    WriteEvent(block, &MapEventLayout::y, b, cell.y);
    WriteEvent(block, &MapEventLayout::quadrant, b, cell.quadrant);
    InitMapEventParams(block, b, type);

    for (int q = 0; q < QuadrantCount(); ++q) {
        uint8_t& entry = EventByte(block, &MapEventLayout::firstEvents, q);
        // These events moved down with their slots. Slot 0 was free, so a valid entry is at least
        // 1 and cannot drop below 0.
        if (entry <= b)
            --entry;
    }
    // Still above b means the quadrant had no events (255) or its former first one sorts after the
    // new cell; either way the new event is now its first.
    uint8_t& own = EventByte(block, &MapEventLayout::firstEvents, cell.quadrant);
    if (own > b)
        own = uint8_t(b);
    m_bChanged = true;
    return b;
}

// Closes the gap from below: with slots 6 to 9 in use, deleting 8 moves 6 and 7 to 7 and 8 and
// frees slot 6, so the free slots stay together at the front. A free slot is left alone.
void CMapData::deleteEvent(int i)
{
    uint8_t* block = m_pEventBlock.data();
    const int first = GetFirstUsedMapEvent(block);
    if (first >= SlotCount() || i < first)
        return;
    dropInvalidFirstEvents();
    MoveMapEvents(block, first + 1, first, i - first);
    ClearMapEvent(block, first);
    for (int q = 0; q < QuadrantCount(); ++q) {
        uint8_t& entry = EventByte(block, &MapEventLayout::firstEvents, q);
        // Events below i moved up by one. If i was the quadrant's first event, the next slot takes
        // over when it holds an event of the same quadrant; it did not move, so i + 1 is its right
        // number. Otherwise the quadrant has none left.
        if (entry < i)
            ++entry;
        else if (entry == i)
            entry =
                uint8_t(i + 1 < SlotCount() && getEventQuadrant(i + 1) == q && getEventKind(i + 1) ? i + 1 : kNoEvent);
    }
    m_bChanged = true;
}

// Exchanges everything the two events hold, cell included, but not the quadrants' first-event
// entries. Those and the slot order stay right when both events stand on the same cell.
void CMapData::swapEvents(int i, int j)
{
    uint8_t* block = m_pEventBlock.data();
    for (const EventArray array : kEventArrays) {
        const int a = ReadEvent(block, array, i);
        WriteEvent(block, array, i, ReadEvent(block, array, j));
        WriteEvent(block, array, j, a);
    }
    m_bChanged = true;
}

namespace {

// The event type whose fields a teleporter or ladder of the kind has; -1 for other kinds.
int PassageType(int kind)
{
    return kind == kKindTeleporter ? kEventTeleporter : kind == kKindLadder ? kEventLadder : -1;
}

} // namespace

// Makes a link for each teleporter and ladder, starting from its own cell. A target on this level
// fills the second cell; a passage to another map keeps a second quadrant of -1. If a passage on
// the target cell leads back, the two become a pair that shares one number. Rebuilding replaces
// the list, so pointers got from findLinkFrom and findLinkTo do not outlast it.
void CMapData::buildLinks()
{
    m_links.clear();
    for (int i = 0; i < SlotCount(); ++i) {
        const int type = PassageType(getEventKind(i));
        if (type < 0)
            continue;
        const MapCellPos own = getEventCell(i);
        MapEventLink link{own.quadrant, own.x, own.y, -1, 0, 0, -1};
        MapCellPos target;
        const MapEventValues passage(*this, i, type);
        if (passage[kFieldMap] == m_nMap) {
            target.quadrant = DecodeCellIndex(passage[kFieldCell], target.x, target.y);
            if (target.quadrant >= QuadrantCount())
                target = {}; // a cell index past Wizardry VI's twelve quadrants leads nowhere
        }
        if (target.quadrant >= 0) {
            link.secondQuadrant = target.quadrant;
            link.secondX = target.x;
            link.secondY = target.y;
            int end = -1;
            for (int j = findCellEvents(target, &end); j >= 0 && j < end; ++j) {
                const int backType = PassageType(getEventKind(j));
                if (backType < 0)
                    continue;
                MapCellPos back;
                back.quadrant = DecodeCellIndex(MapEventValues(*this, j, backType)[kFieldCell], back.x, back.y);
                if (back == own) {
                    // With 4 links so far, the far end becomes entry 4 with pair number 4, and
                    // this passage becomes entry 5 with the same number. Its second quadrant goes
                    // back to -1, so findLinkTo finds one-way passages only.
                    const int pair = int(m_links.size());
                    m_links.push_back({target.quadrant, target.x, target.y, -1, 0, 0, pair});
                    link.secondQuadrant = -1;
                    link.link = pair;
                    break;
                }
            }
        }
        m_links.push_back(link);
    }
}

// Returns the earliest link that starts on the cell, or null with an index of -1. index may be
// null when only the link is wanted.
const MapEventLink* CMapData::findLinkFrom(int q, int x, int y, int* index) const
{
    for (std::size_t k = 0; k < m_links.size(); ++k) {
        const MapEventLink& link = m_links[k];
        if (link.firstQuadrant == q && link.firstX == x && link.firstY == y) {
            if (index)
                *index = int(k);
            return &link;
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

const MapEventLink* CMapData::findLinkTo(int q, int x, int y, int* index) const
{
    for (std::size_t k = 0; k < m_links.size(); ++k) {
        const MapEventLink& link = m_links[k];
        if (link.secondQuadrant == q && link.secondX == x && link.secondY == y) {
            if (index)
                *index = int(k);
            return &link;
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

int GetMapEventType(int kind, int param3)
{
    static constexpr int kTypes[26] = {
        kEventUnknown,       kEventTeleporter,       kEventPartyMover,     kEventLoot,
        kEventFight,         kEventIncident,         kEventItemEquipCheck, kEventNoPathAnomalies,
        kEventHiddenThing,   kEventNegativeEffect,   kEventWallChange,     kEventEventManager,
        kEventActionFork,    kEventQuestion,         kEventNpcTheft,       kEventLadder,
        kEventText,          kEventUnknown17,        kEventNoMonstersZone, kEventItemUsage,
        kEventUnknown,       kEventManagePortcullis, kEventSkillTest,      kEventDisplayFeatureChange,
        kEventCheckNpcAlive, kEventFountain,
    };
    // One stored kind covers four types, told apart by param3. 0x200 has a bit in the high byte
    // and is a secret button. In the low byte each side has two bits, and a 3 in any of them makes
    // a wall inverter: 0x0C has it for side 1. Anything else, such as 1, is a locked door. The
    // high byte has to be tested before the sides.
    if (kind == kKindWallEvent) {
        if (param3 == 0)
            return kEventNoPathAnomalies;
        if (param3 & 0xFF00)
            return kEventSecretButton;
        for (int side = 0; side < 4; ++side) {
            if ((param3 >> 2 * side & 3) == 3)
                return kEventWallInverter;
        }
        return kEventLockedDoor;
    }
    return kind > 0 && kind < 26 ? kTypes[kind] : kEventUnknown;
}

int GetMapEventType(const CMapData& level, int i)
{
    return GetMapEventType(level.getEventKind(i), level.getEventParam3(i));
}

// The reverse of GetMapEventType, with 0 for a type that has no kind of its own. The range test
// needs the wall types to stay next to each other in the enumeration. Kind 20 is left out because
// it reads as kEventUnknown, which must not be offered a kind.
int GetMapEventKind(int type)
{
    if (type >= kEventNoPathAnomalies && type <= kEventWallInverter)
        return kKindWallEvent;
    for (int kind = 1; kind < 26; ++kind) {
        if (kind != kKindWallEvent && kind != 20 && GetMapEventType(kind, 0) == type)
            return kind;
    }
    return 0;
}

// Packs a cell into 10 bits, three each for x and y and four for the quadrant: quadrant 2, x 5, y
// 3 gives 128 + 24 + 5 = 157. DecodeCellIndex takes 157 apart again and ignores higher bits.
int EncodeCellIndex(int q, int x, int y)
{
    return q * 64 + y * 8 + x;
}

int DecodeCellIndex(int v, int& x, int& y)
{
    x = v & 7;
    y = v >> 3 & 7;
    return v >> 6 & 15;
}

bool IsMapLegendItemUsed(int i)
{
    if (IsBane()) {
        static constexpr int kUnused[] = {1, 6, 7, 8, 9, 10, 11, 25, 33, 35, 47};
        return std::ranges::find(kUnused, i) == std::end(kUnused);
    }
    return i < 13 || i > 19;
}

// The kind bytes are tested eight at a time first: an event block's free
// slots come before the used ones.
int GetFirstUsedMapEvent(const uint8_t* block)
{
    const uint8_t* kinds = block + Events().kind.offset;
    const int count = SlotCount();
    int i = 0;
    // memcpy reads the eight bytes without needing them aligned. With the first event in slot 19,
    // groups 0 and 8 are skipped and the loop below walks from 16 to 19; it also covers a tail of
    // fewer than eight. An empty block gives count.
    for (uint64_t eight = 0; i + 8 <= count; i += 8) {
        std::memcpy(&eight, kinds + i, sizeof eight);
        if (eight)
            break;
    }
    while (i < count && !kinds[i])
        ++i;
    return i;
}

// The ranges may overlap, as they do when events shift by one slot, hence memmove. The slot left
// behind keeps its old contents for the caller to overwrite or clear, and the first-event entries
// are the caller's task too.
void MoveMapEvents(uint8_t* block, int to, int from, int count)
{
    if (count <= 0)
        return;
    const MapEventLayout events = Events();
    for (const EventArray array : kEventArrays) {
        const RecordField& field = events.*array;
        const int width = FieldWidth(field.type);
        uint8_t* base = block + field.offset;
        std::memmove(base + width * to, base + width * from, std::size_t(width * count));
    }
}

void ClearMapEvent(uint8_t* block, int i)
{
    for (const EventArray array : kEventArrays)
        WriteEvent(block, array, i, 0);
}

void InitMapEventParams(uint8_t* block, int i, int type)
{
    struct Initial {
        int type;
        int param2;
        int param3;
        int param4;
    };
    // For the wall types param3 decides what the event is: 0x200, 1 and 3 read back as secret
    // button, locked door and wall inverter. Left at the 0 from ClearMapEvent, all three would
    // read as kEventNoPathAnomalies. Types not listed here keep their zeros.
    static constexpr Initial kInitial[] = {
        {kEventPartyMover, 3, 0x101, 1}, {kEventNegativeEffect, 0, 0x11, 0}, {kEventNoMonstersZone, 0, 0, 1},
        {kEventFountain, 0x11, 1, 0},    {kEventSecretButton, 0, 0x200, 0},  {kEventLockedDoor, 0, 1, 6},
        {kEventWallInverter, 0, 3, 0},
    };
    for (const Initial& initial : kInitial) {
        if (initial.type == type) {
            WriteEvent(block, &MapEventLayout::param2, i, initial.param2);
            WriteEvent(block, &MapEventLayout::param3, i, initial.param3);
            WriteEvent(block, &MapEventLayout::param4, i, initial.param4);
        }
    }
}

int GetCellPictureByMasks(int map, int flags)
{
    if (IsBane()) {
        const bool m0 = flags & kCellFlag1;
        if (map == 8)
            return m0 ? 0 : 1;
        if (map == 12)
            return m0 ? (flags & kCellFlag2 ? 0 : -1) : 1;
        return m0 ? -1 : 1;
    }
    // A map number outside the table uses the entry of map 17, the cave.
    const MaskPictures& pictures = *kMaskPictures[map >= 0 && map < 32 ? map : 17];
    for (const MaskRule& rule : pictures.rules) {
        if (flags & rule.flags)
            return rule.picture;
    }
    return pictures.otherwise;
}

// Expects four walls that are not 0. fallback is the landscape picture of the cell, used where the
// map has nothing more special. The rules are tried in order, and the first that fits decides.
int GetEnclosedCellPicture(int map, int west, int north, int east, int south, int fallback)
{
    const bool solid = west == 2 && north == 2 && east == 2 && south == 2;
    if (IsBane())
        return solid ? 2 : 1;
    const EnclosedPictures& pictures = *kEnclosedPictures[map >= 0 && map < 32 ? map : 15];
    if (!pictures.moreRules)
        return solid ? pictures.solidBox : fallback;
    // Four equal walls that are not solid, such as forest all round, give 7.
    if (west == north && north == east && east == south)
        return solid ? pictures.solidBox : 7;
    // Sides in the order north, east, south, west.
    static constexpr std::array<int, 4> kSetA[] = {{2, 2, 4, 4}, {2, 4, 4, 4}, {2, 4, 4, 2}, {4, 2, 2, 4},
                                                   {4, 2, 4, 4}, {4, 4, 2, 4}, {4, 4, 2, 2}, {4, 4, 4, 2}};
    static constexpr std::array<int, 4> kSetB[] = {{4, 4, 4, 2}, {4, 4, 2, 4}, {4, 2, 4, 4}, {2, 4, 4, 4}};
    const std::array<int, 4> sides{north, east, south, west};
    const std::span<const std::array<int, 4>> set = pictures.sides == ForestSides::SetA ? std::span(kSetA)
                                                    : pictures.sides == ForestSides::SetB
                                                        ? std::span(kSetB)
                                                        : std::span<const std::array<int, 4>>();
    // The sides must match a row exactly. Forest on the north and east with solid south and west,
    // {4, 4, 2, 2}, is in set A only, so it gives 7 on map 2 but the landscape picture on map 0.
    if (std::ranges::find(set, sides) != set.end())
        return 7;
    if (pictures.threeGivesSeven && fallback == 3)
        return 7;
    return pictures.otherwise < 0 ? fallback : pictures.otherwise;
}

// Hands the level's own blocks and its changed mark to the overload that works on raw blocks.
void StoreMapLevel(int level, CMapData& map)
{
    StoreMapLevel(level, map.m_pMapBlock.data(), map.m_pEventBlock.data(), map.m_bChanged);
}
