#include "saveworld.h"

#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "littleendian.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

#include <algorithm>

namespace {

// The party block: map level, x, y, quadrant and facing.
constexpr int kPartyBlock = 14;
constexpr int kPartyX = 6, kPartyY = 8, kPartyQuadrant = 10, kPartyFacing = 12;
constexpr int kMinutesSize = 4;
constexpr int kEffectSlotSize = 4;
// The bytes of NPC state bits each edition keeps.
constexpr int kBaneNpcStateBytes = 4, kW7NpcStateBytes = 12;
// Wizardry VII: where the alliances, the wandering NPCs and the stock counters
// lie behind the start of the world part, past the skipped records and the items.
constexpr int kAlliancesAt = 8521, kWanderersAt = 9100, kStockAt = 10000;
// A wandering NPC's record: its place, quadrant, whether it lives, what it sells.
constexpr int kWandererSize = 38;
constexpr int kWandererPlace = 2, kWandererQuadrant = 3, kWandererAlive = 22, kWandererSales = 24;

// Values at positions of the file, 0 where it ends; the farthest byte asked for is kept.
class WorldReader {
public:
    explicit WorldReader(QByteArrayView file) : m_file(file) {}

    int u8(qsizetype at) { return int(bytes(at, 1) ? uint8_t(m_file[at]) : 0); }
    int i8(qsizetype at) { return int8_t(u8(at)); }
    int u16(qsizetype at) { return bytes(at, 2) ? ReadU16(m_file, at) : 0; }
    int i32(qsizetype at) { return bytes(at, 4) ? int32_t(ReadU32(m_file.data() + at)) : 0; }
    // How many whole records of size from `at` on the file holds, up to count; they count as read.
    int records(qsizetype at, int count, int size)
    {
        bytes(at, qsizetype(count) * size);
        return int(std::clamp<qsizetype>((m_file.size() - at) / size, 0, count));
    }
    qsizetype extent() const { return m_extent; }

private:
    bool bytes(qsizetype at, qsizetype length)
    {
        m_extent = std::max(m_extent, at + length);
        return at >= 0 && length <= m_file.size() - at;
    }

    QByteArrayView m_file;
    qsizetype m_extent = 0;
};

WorldItem ReadWorldItem(WorldReader& file, qsizetype at)
{
    WorldItem item;
    item.level = uint8_t(file.u8(at));
    item.flags = uint8_t(file.u8(at + 1));
    item.cell = uint8_t(file.u8(at + 2));
    item.quadrant = uint8_t(file.u8(at + 3));
    item.item = uint16_t(file.u16(at + 4));
    item.count = uint8_t(file.u8(at + 6));
    item.icon = uint8_t(file.u8(at + 7));
    return item;
}

void ReadParty(WorldReader& file, qsizetype at, SaveWorld& world)
{
    world.party = {file.u16(at), file.u16(at + kPartyX), file.u16(at + kPartyY), file.u16(at + kPartyQuadrant),
                   file.u8(at + kPartyFacing)};
    const qsizetype minutes = at + kPartyBlock + SaveFileLayout::partyToMinutes;
    world.minutes = file.i32(minutes);
    const qsizetype effects = minutes + kMinutesSize + SaveFileLayout::minutesToEffects;
    for (int s = 0; s < kEffectSlotCount; ++s)
        world.effects[std::size_t(s)] = {file.u16(effects + kEffectSlotSize * s),
                                         file.u16(effects + kEffectSlotSize * s + 2)};
}

void ReadNpcStates(WorldReader& file, int count, SaveWorld& world)
{
    for (int i = 0; i < count; ++i)
        world.npcStateBits.push_back(uint8_t(file.u8(SaveFileLayout::npcStateBits + i)));
}

void ReadW7World(WorldReader& file, SaveWorld& world)
{
    world.skippedRecords = file.u16(SaveFileLayout::skippedCountOffset);
    world.itemCount = file.u16(SaveFileLayout::worldItemCountOffset);
    const qsizetype skipped = qsizetype(SaveFileLayout::skippedRecordSize) * world.skippedRecords;
    const qsizetype listed = qsizetype(SaveFileLayout::worldItemSize) * world.itemCount;
    const qsizetype items = SaveFileLayout::worldStart + SaveFileLayout::worldSkip + skipped;
    const int held = file.records(items, world.itemCount, SaveFileLayout::worldItemSize);
    for (int i = 0; i < held; ++i)
        world.items.push_back(ReadWorldItem(file, items + qsizetype(SaveFileLayout::worldItemSize) * i));
    ReadParty(file, items + listed + qsizetype(g_nLevelCount) * SaveFileLayout::levelSkip, world);

    const qsizetype base = SaveFileLayout::worldStart + skipped + listed;
    for (int i = 0; i < kAllianceCount; ++i)
        world.alliances[std::size_t(i)] = file.i8(base + kAlliancesAt + i);
    ReadNpcStates(file, kW7NpcStateBytes, world);
    for (int i = 0; i < kStockCounterCount; ++i)
        world.stock[std::size_t(i)] = file.u8(base + kStockAt + i);
    for (int n = 0; n < kWanderingNpcCount; ++n) {
        const qsizetype at = base + kWanderersAt + qsizetype(kWandererSize) * n;
        world.wanderers[std::size_t(n)] = {file.u8(at + kWandererPlace), file.u8(at + kWandererQuadrant),
                                           file.u8(at + kWandererAlive) != 0, file.u16(at + kWandererSales)};
    }
    // The last record's bytes past what is read belong to it too.
    file.records(base + kWanderersAt, kWanderingNpcCount, kWandererSize);
}

void ReadBaneWorld(WorldReader& file, SaveWorld& world)
{
    ReadNpcStates(file, kBaneNpcStateBytes, world);
    const qsizetype levels = qsizetype(g_nLevelCount) * (g_nMapBlockSize + g_nEventBlockSize);
    ReadParty(file, SaveFileLayout::worldStart + SaveFileLayout::worldSkip + levels, world);
}

} // namespace

bool WorldItem::identified() const
{
    return IsBane() || (flags & 0x80) != 0;
}

bool SaveWorld::isNpcGone(int npc) const
{
    if (npc < 0 || std::size_t(npc / 8) >= npcStateBits.size())
        return false;
    return npcStateBits[std::size_t(npc / 8)] >> (npc % 8) & 1;
}

int SaveWorld::delayCode() const
{
    return std::max((minutes / 1440 - 11) / 5, 0);
}

SaveWorld ReadSaveWorld(QByteArrayView file)
{
    SaveWorld world;
    WorldReader reader(file);
    if (IsBane())
        ReadBaneWorld(reader, world);
    else
        ReadW7World(reader, world);
    world.fileLength = file.size();
    world.extent = reader.extent();
    return world;
}
