// A map level from arbitrary map and event blocks: the first byte picks the
// edition (bits 0-1), the scale (bit 2) and a quadrant (bits 3-7), the second
// the map number, the rest fills the map block and then the event block. The
// level is drawn whole and its quadrant alone with everything shown, every
// cell is looked up, every event is
// described with its references, and events are inserted, swapped and
// deleted; the model must never write past the edition's blocks.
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
#include <memory>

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

void Render(CMapData& level, int scale, int first, int end)
{
    CMapRenderer renderer;
    renderer.setMap(&level, level.m_nMap);
    renderer.setScale(scale);
    renderer.setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, first % 2 ? 0x7F : 0x4F);
    renderer.setQuadrantRange(first, end);
    renderer.m_bQuadrantNumbers = true;
    renderer.m_nSelectedQuadrant = first;
    renderer.setPartyMarker(first, 3, 4, 0, first % 4);
    const QImage image = renderer.render();
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            renderer.hitTest(x, y, nullptr, nullptr);
    }
}

bool Untouched(const uint8_t* from, const uint8_t* end)
{
    return std::all_of(from, end, [](uint8_t byte) { return byte == 0; });
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    // The edition (1 Wizardry VI, 2 Gold, else DOS), the scale, the quadrant and the map number first.
    std::vector<Seed> seeds;
    for (const auto edition : {fixtures::Edition::Bane, fixtures::Edition::Dos, fixtures::Edition::Gold}) {
        const fixtures::MapLevel level = fixtures::SampleLevel(edition, 5);
        const int kind = edition == fixtures::Edition::Bane ? 1 : edition == fixtures::Edition::Gold ? 2 : 0;
        const int pick = kind | (kind == 0 ? 4 : 0) | (kind + 1) << 3;
        seeds.push_back(MakeSeed(QString::number(kind),
                                 QByteArray(1, char(pick)) + char(5) + level.mapBlock() + level.eventBlock()));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    if (size < 2)
        return 0;
    GameData(data[0] & 1, data[0] & 2);
    std::vector<uint8_t> blocks(std::size_t(g_nMapBlockSize + g_nEventBlockSize), 0);
    std::memcpy(blocks.data(), data + 2, std::min(size - 2, blocks.size()));

    CMapData level;
    level.loadMap({blocks.data(), blocks.data() + g_nMapBlockSize, data[1] % g_nLevelCount, false});
    const int scale = data[0] & 4 ? 2 : 1;
    const int quadrant = (data[0] >> 3) % g_nQuadrantCount;
    Render(level, scale, 0, g_nQuadrantCount);
    Render(level, scale, quadrant, quadrant + 1);
    for (int q = 0; q < g_nQuadrantCount; ++q) {
        for (int i = 0; i < 64; ++i) {
            int end = -1;
            const int start = level.findCellEvents({q, i % 8, i / 8}, &end);
            if (start >= 0 && (end <= start || end > g_nMapEventCount))
                std::abort();
            level.getCellPicture(q, i % 8, i / 8);
        }
    }
    std::vector<MapEventRef> refs;
    for (int i = 0; i < g_nMapEventCount; ++i) {
        level.formatEvent(i, true);
        FormatMapEvent(level, i, data[1] % 40, {i % 20 - 2, i % 8, i % 9}, i % 2);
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
