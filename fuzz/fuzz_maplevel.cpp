// A map level from arbitrary map and event blocks: the first byte picks the
// edition (bits 0-1), the scale (bit 2) and a quadrant (bits 3-7), the second
// the map number, the rest fills the map block and then the event block. The
// quadrant and the next one are drawn in the level's layout and the quadrant
// alone, with everything shown, and hit-tested; the quadrant's cells are
// looked up (drawing gives each plain cell its picture), every event is described with its references, and events are
// inserted, swapped and deleted; the model must never write past the
// edition's blocks.
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "mapeditor/mapdata.h"
#include "mapeditor/mapevents.h"
#include "mapeditor/maprenderer.h"
#include "mapeditor/maptexts.h"
#include "maplevels.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <utility>

namespace {

// The game data with map-detail tiles of 32 and 16 pixels, some of them missing.
CWizardryData& GameData(bool bane, bool gold)
{
    static std::unique_ptr<CWizardryData> wiz;
    if (!wiz) {
        wiz = std::make_unique<CWizardryData>();
        for (int n = 0; n < 80; ++n) {
            QImage large(32, 32, QImage::Format_RGB32);
            large.fill(qRgb(n, 255 - n, n * 3));
            wiz->m_arrMapDetailLarge.push_back(large);
            wiz->m_arrMapDetailSmall.push_back(large.scaled(16, 16));
        }
        for (int k = 7; k < 59; ++k)
            wiz->m_mapTileIndex[std::size_t(k)] = k % 13 ? k + 10 : 200;
        g_pWizData = wiz.get();
        g_pTextHelper = new CTextHelper();
        g_pUserHelper = new CUserHelper();
    }
    wiz->m_bBane = bane;
    wiz->m_bGold = gold;
    SetEditionConstants(bane ? ConstantSet::Bane : ConstantSet::W7);
    return *wiz;
}

// Each drawing keeps its renderer, as a view that repaints would, so a
// bitmap of the last input's size is drawn over instead of allocated anew.
// Keeping one renderer per layout size saves no time: each new size kept
// makes libFuzzer run its input again to look for a leak.
void Render(CMapRenderer& renderer, CMapData& level, int scale, int first, int end, int overlay)
{
    renderer.setMap(&level, level.m_nMap);
    renderer.setScale(scale);
    renderer.setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, overlay);
    renderer.setQuadrantRange(first, end);
    renderer.m_bQuadrantNumbers = true;
    renderer.m_nSelectedQuadrant = first;
    renderer.setPartyMarker(first, 3, 4, 0, first % 4);
    renderer.render();
    // A pixel hits the first quadrant that holds its cell: the corner cells of
    // each quadrant drawn and the cells beside them.
    const MapTileMetrics& metrics = *renderer.metrics();
    const int height = renderer.getGridSize().height();
    for (int q = first; q < std::min(end, g_nQuadrantCount); ++q) {
        const MapPosition origin = renderer.getQuadrantOrigin(q);
        for (const int dx : {-1, 0, 7, 8}) {
            for (const int dy : {-1, 0, 7, 8}) {
                const int column = origin.x + dx;
                const int row = height - 1 - origin.y - dy;
                int x = -1;
                int y = -1;
                const int hit = renderer.hitTest(column * metrics.cellWidth, row * metrics.cellHeight, &x, &y);
                if (hit >= 0) {
                    const MapPosition holder = renderer.getQuadrantOrigin(hit);
                    fuzz::Check(holder.x + x == column && holder.y + y == origin.y + dy);
                } else {
                    fuzz::Check(dx < 0 || dx > 7 || dy < 0 || dy > 7);
                }
            }
        }
    }
}

// The bytes are ored together instead of compared one by one: thousands of
// them are checked for every input.
bool Untouched(const uint8_t* from, const uint8_t* end)
{
    return std::accumulate(from, end, 0, std::bit_or<>()) == 0;
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    // The edition (1 Wizardry VI, 2 Gold, else DOS), the scale, the quadrant and the map number first.
    std::vector<Seed> seeds;
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos, fixtures::Edition::Gold}) {
        const fixtures::MapLevel level = fixtures::SampleLevel(edition, 5);
        const int kind = edition == fixtures::Edition::Bane ? 1 : edition == fixtures::Edition::Gold ? 2 : 0;
        // The sample's events lie in quadrants 0 to 5: each seed draws two of
        // them in the layout, on a map of open land, a dungeon or a dark map.
        for (const auto [quadrant, map] : {std::pair(0, 5), std::pair(2, 15), std::pair(4, 22)}) {
            const int pick = kind | (quadrant == 2 ? 4 : 0) | quadrant << 3;
            seeds.push_back(MakeSeed(QStringLiteral("%1-%2").arg(kind).arg(quadrant),
                                     QByteArray(1, char(pick)) + char(map) + level.mapBlock() + level.eventBlock()));
        }
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    if (size < 2)
        return 0;
    GameData(data[0] & 1, data[0] & 2);
    // The blocks are copied into a buffer kept for the run, zero past the input.
    static std::vector<uint8_t> blocks;
    blocks.assign(std::size_t(g_nMapBlockSize + g_nEventBlockSize), 0);
    std::memcpy(blocks.data(), data + 2, std::min(size - 2, blocks.size()));

    CMapData level;
    level.loadMap({blocks.data(), blocks.data() + g_nMapBlockSize, data[1] % g_nLevelCount, false});
    const int scale = data[0] & 4 ? 2 : 1;
    const int quadrant = (data[0] >> 3) % g_nQuadrantCount;
    // Every quadrant is drawn by the same code: the quadrant and the next one
    // are drawn in the level's layout, the quadrant once more alone, each with
    // the other overlay (event icons, or the Incident icon for every cell with
    // events). The layout is drawn small, and only when it is at most 64 x 64
    // cells: a larger bitmap takes the fuzzer's time and no other path.
    static CMapRenderer layoutRenderer;
    static CMapRenderer quadrantRenderers[2]; // by scale
    if (level.m_nWidth <= 64 && level.m_nHeight <= 64)
        Render(layoutRenderer, level, 1, quadrant, quadrant + 2, quadrant % 2 ? 0x4F : 0x7F);
    Render(quadrantRenderers[scale - 1], level, scale, quadrant, quadrant + 1, quadrant % 2 ? 0x7F : 0x4F);
    // Drawing passes each cell's flags to its picture; once it reads them itself.
    level.getCellPicture(quadrant, 0, 0);
    for (int i = 0; i < 64; ++i) {
        int end = -1;
        const int start = level.findCellEvents({quadrant, i % 8, i / 8}, &end);
        if (start >= 0 && (end <= start || end > g_nMapEventCount))
            std::abort();
    }
    // Of the unused slots, all alike, only the first is described.
    std::vector<MapEventRef> refs;
    bool unusedDescribed = false;
    for (int i = 0; i < g_nMapEventCount; ++i) {
        if (level.getEventKind(i) == 0 && std::exchange(unusedDescribed, true))
            continue;
        // On its own map and cell, or as another map's cell sees it, by its slot.
        if (i % 2 == 0)
            level.formatEvent(i, true);
        else
            FormatMapEvent(level, i, data[1] % 40, {i % 20 - 2, i % 8, i % 9}, i % 4 == 1);
        GetMapEventRefs(level, i, refs, data[1] % 40);
    }
    for (int k = 0; k < 6; ++k) {
        const uint8_t pick = data[(2 + k) % size];
        const MapCellPos cell{pick % g_nQuadrantCount, pick >> 3 & 7, pick >> 5};
        const int slot = level.insertEvent(cell, kEventTeleporter + pick % 28, g_nMapEventCount - 1 - k);
        if (slot >= 0 && (level.getEventCell(slot) != cell || level.findCellEvents(cell, nullptr) < 0))
            std::abort();
        level.swapEvents(g_nMapEventCount - 1, g_nMapEventCount - 2);
        level.deleteEvent(g_nMapEventCount - 1 - pick % 5);
    }
    if (!Untouched(level.m_pMapBlock.data() + g_nMapBlockSize, level.m_pMapBlock.data() + kMapBlockCapacity) ||
        !Untouched(level.m_pEventBlock.data() + g_nEventBlockSize, level.m_pEventBlock.data() + kEventBlockCapacity))
        std::abort();
    return 0;
}
