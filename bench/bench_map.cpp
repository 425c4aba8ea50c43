// The map code against the plainest work it could do instead: a whole level
// drawn by the renderer against the same cell pictures blitted with
// QPainter, and every level loaded and stored against a copy of its blocks.
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/records.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"
#include "mapeditor/mapdata.h"
#include "mapeditor/maprenderer.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// The synthetic Wizardry VII installation in memory, with map-detail tiles.
// The other benchmarks start other editions in between, so each call makes
// this one the current game again.
CWizardryData& GameData()
{
    SetEditionConstants(ConstantSet::W7);
    static CWizardryData* wiz = [] {
        auto* data = new CWizardryData();
        g_pWizData = data;
        // The game's files are read as the program reads them, from a folder of the run.
        static QTemporaryDir folder;
        fixtures::Installation(folder.path(), fixtures::Edition::Dos).write();
        data->m_strWizPath = folder.path();
        data->loadScenarioData();
        for (int n = 0; n < 80; ++n) {
            QImage tile(32, 32, QImage::Format_RGB32);
            tile.fill(qRgb(n * 3, 200 - n, 40 + n));
            data->m_arrMapDetailLarge.push_back(tile);
            data->m_arrMapDetailSmall.push_back(tile.scaled(16, 16));
        }
        for (int k = 7; k < 59; ++k)
            data->m_mapTileIndex[std::size_t(k)] = k + 10;
        return data;
    }();
    g_pWizData = wiz;
    return *wiz;
}

CMapData Level(int n)
{
    CWizardryData& wiz = GameData();
    CMapData level;
    level.loadMap({wiz.getLevelMapBlock(n), wiz.getLevelEventBlock(n), n, false});
    return level;
}

void BM_RenderWholeLevel(benchmark::State& state)
{
    const CMapData level = Level(6);
    for (auto _ : state) {
        CMapRenderer renderer;
        renderer.setMap(&level, level.m_nMap);
        renderer.setScale(2);
        renderer.setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, 0x4F);
        benchmark::DoNotOptimize(renderer.render());
    }
}
BENCHMARK(BM_RenderWholeLevel);

// The same cell pictures on a bitmap of the same size, one QPainter blit each.
void BM_BlitCellPictures(benchmark::State& state)
{
    const CMapData level = Level(6);
    CWizardryData& wiz = GameData();
    for (auto _ : state) {
        QImage bitmap(level.m_nWidth * 15 + 4, level.m_nHeight * 15 + 4, QImage::Format_RGB32);
        bitmap.fill(Qt::black);
        QPainter dc(&bitmap);
        for (int q = 0; q < g_nQuadrantCount; ++q) {
            const MapPosition o = level.getLayoutPosition(q);
            for (int i = 0; i < 64; ++i) {
                const QImage* tile = wiz.getMapDetailBitmap(2, level.getCellPicture(q, i % 8, i / 8));
                if (tile)
                    dc.drawImage(QPoint(15 * (o.x + i % 8) + 2, 15 * (level.m_nHeight - o.y - 1 - i / 8) + 2), *tile,
                                 QRect(0, 0, 14, 14));
            }
        }
        dc.end();
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(BM_BlitCellPictures);

void BM_LoadAndStoreEveryLevel(benchmark::State& state)
{
    CWizardryData& wiz = GameData();
    for (auto _ : state) {
        for (int n = 0; n < g_nLevelCount; ++n) {
            CMapData level;
            level.loadMap({wiz.getLevelMapBlock(n), wiz.getLevelEventBlock(n), n, false});
            StoreMapLevel(n, level);
        }
    }
}
BENCHMARK(BM_LoadAndStoreEveryLevel);

// Both blocks of every level copied out and back.
void BM_CopyEveryLevelsBlocks(benchmark::State& state)
{
    CWizardryData& wiz = GameData();
    std::vector<uint8_t> map(static_cast<std::size_t>(g_nMapBlockSize));
    std::vector<uint8_t> events(static_cast<std::size_t>(g_nEventBlockSize));
    for (auto _ : state) {
        for (int n = 0; n < g_nLevelCount; ++n) {
            std::memcpy(map.data(), wiz.getLevelMapBlock(n), map.size());
            std::memcpy(events.data(), wiz.getLevelEventBlock(n), events.size());
            bool changed = true;
            StoreMapLevel(n, map.data(), events.data(), changed);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_CopyEveryLevelsBlocks);

} // namespace
