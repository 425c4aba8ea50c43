// The map code against the plainest work it could do instead: a level opened
// in the map view against its cells' pictures blitted with QPainter, and every
// level loaded and stored against a copy of its blocks, a stroke of the
// terrain manager against drawing the quadrants it touches once.
#include "demo.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/memorydc.h"
#include "gamedata/records.h"
#include "gamedata/wizardrydata.h"
#include "mapeditor/dlgmapterrainmanager.h"
#include "mapeditor/mapdata.h"
#include "mapeditor/mapview.h"
#include "resources/ids.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <set>

namespace {

// The Wizardry VII demo installation, with its map tiles drawn from the
// game's picture and the program's wall strips as a start cuts them. The
// other benchmarks start other editions in between, so each call makes this
// one the current game again.
CWizardryData& GameData()
{
    SetEditionConstants(ConstantSet::W7);
    static CWizardryData* wiz = [] {
        auto* data = new CWizardryData();
        g_pWizData = data;
        // The game's files are read as the program reads them, from a folder of the run.
        static QTemporaryDir folder;
        fixtures::WriteDemoInstallation(folder.path(), fixtures::DemoEdition::Dos);
        data->m_strWizPath = folder.path();
        data->loadScenarioData();
        data->loadPalette();
        data->loadMapDetailBitmaps();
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

// What the Map Editor does on opening a level: its view renders each
// quadrant, then paints them on the screen, here a window that shows the
// whole level, as the floor draws it.
void BM_MapViewOpen(benchmark::State& state, quint32 legendLow, quint32 legendHigh, int overlay)
{
    CMapData level = Level(6);
    CMapView view;
    view.setMode(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT, 0);
    view.setDisplayOptions(legendLow, legendHigh, overlay);
    const int cell = view.getCellWidth();
    view.resize(level.m_nWidth * cell, level.m_nHeight * cell);
    QImage screen(view.size(), kScreenBitmapFormat);
    for (auto _ : state) {
        view.setMap(&level, -1);
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
// The options of a first opening, then every legend item with every overlay
// but the one that shows each event as the Incident icon and so hides the others.
BENCHMARK_CAPTURE(BM_MapViewOpen, Default, 0u, 0u, 0);
BENCHMARK_CAPTURE(BM_MapViewOpen, EveryOverlay, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x4F);

// Each cell's own picture on a bitmap of the level's size, one QPainter blit
// each, from tiles already in the bitmap's format.
void BM_BlitCellPictures(benchmark::State& state)
{
    const CMapData level = Level(6);
    CWizardryData& wiz = GameData();
    std::vector<QImage> tiles;
    for (const QImage& tile : wiz.m_arrMapDetailLarge)
        tiles.push_back(tile.convertToFormat(kScreenBitmapFormat));
    for (auto _ : state) {
        QImage bitmap(level.m_nWidth * 15 + 4, level.m_nHeight * 15 + 4, kScreenBitmapFormat);
        bitmap.fill(Qt::black);
        QPainter dc(&bitmap);
        for (int q = 0; q < g_nQuadrantCount; ++q) {
            const MapPosition o = level.getLayoutPosition(q);
            for (int i = 0; i < 64; ++i) {
                const int n = level.getCellPicture(q, i % 8, i / 8);
                if (n >= 0 && std::size_t(n) < tiles.size())
                    dc.drawImage(QPoint(15 * (o.x + i % 8) + 2, 15 * (level.m_nHeight - o.y - 1 - i / 8) + 2),
                                 tiles[std::size_t(n)], QRect(0, 0, 14, 14));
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

// A stroke of 50 cells over level 6: a row across the level, then down a
// column, each cell as the view reports it while the button is held.
std::vector<MapCellPos> StrokeCells(const CMapData& level)
{
    const auto cellAt = [&level](int x, int y) {
        for (int q = 0; q < g_nQuadrantCount; ++q) {
            const MapPosition o = level.getLayoutPosition(q);
            if (x >= o.x && x < o.x + 8 && y >= o.y && y < o.y + 8)
                return MapCellPos{q, x - o.x, y - o.y};
        }
        return MapCellPos{};
    };
    std::vector<MapCellPos> cells;
    for (int x = 0; x < level.m_nWidth && cells.size() < 50; ++x)
        cells.push_back(cellAt(x, 3));
    for (int y = 4; cells.size() < 50; ++y)
        cells.push_back(cellAt(level.m_nWidth - 1, y % level.m_nHeight));
    return cells;
}

// The terrain manager on level 6 with the stone wall tool, the whole level in view.
struct TerrainManagerOnLevel {
    TerrainManagerOnLevel() : level(Level(6)), manager(nullptr)
    {
        manager.setMap(&level);
        manager.Create();
        manager.item<QAbstractButton>(IDC_TERRAIN_STONE_WALL)->click();
        view = manager.item<CMapView>(IDC_MANAGER_VIEW);
        view->resize(level.m_nWidth * view->getCellWidth() + 4, level.m_nHeight * view->getCellWidth() + 4);
        screen = QImage(view->size(), kScreenBitmapFormat);
        cells = StrokeCells(level);
    }

    CMapData level;
    CDlgMapTerrainManager manager;
    CMapView* view = nullptr;
    QImage screen;
    std::vector<MapCellPos> cells;
};

// The stroke as the view reports it, then the view painted.
void BM_TerrainStroke(benchmark::State& state)
{
    TerrainManagerOnLevel open;
    for (auto _ : state) {
        for (const MapCellPos& cell : open.cells)
            emit open.view->mapViewCellEdit(cell, true);
        open.view->render(&open.screen);
        benchmark::DoNotOptimize(open.screen.constBits());
    }
}
BENCHMARK(BM_TerrainStroke);

// The quadrants the stroke touches, and their neighbours east and north
// whose edges show its walls, each drawn once, then the view painted.
void BM_TerrainStrokeQuadrants(benchmark::State& state)
{
    TerrainManagerOnLevel open;
    std::set<int> touched;
    for (const MapCellPos& cell : open.cells) {
        touched.insert(cell.quadrant);
        for (const int direction : {kEast, kNorth})
            if ((direction == kEast ? cell.x : cell.y) == 7)
                touched.insert(open.level.getNeighbourCell(cell.quadrant, cell.x, cell.y, direction).quadrant);
    }
    touched.erase(-1);
    for (auto _ : state) {
        for (const int q : touched)
            open.view->redrawQuadrant(q);
        open.view->render(&open.screen);
        benchmark::DoNotOptimize(open.screen.constBits());
    }
}
BENCHMARK(BM_TerrainStrokeQuadrants);

} // namespace
