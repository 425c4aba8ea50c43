/*
 * Drives the terrain manager dialog with simulated mouse strokes, tool clicks and list choices,
 * then compares the level it leaves behind byte for byte with one built by the fixtures. A test
 * first puts a level into editorLevel, through loadLevel or from the demo installation, and then
 * calls run, which hands the dialog a pointer to that member and works in it from inside the modal
 * handler. What OK transfers is therefore found in editorLevel afterwards, and a cancelled run has
 * to leave it alone. Other tests check which tools and features are offered for a map, the
 * cursors, and the drawing after a stroke.
 */
#include "maplevels.h"
#include "maptest.h"

#include "demo.h"
#include "maptiles.h"

#include "mapeditor/dlgmapterrainmanager.h"
#include "mapeditor/mapview.h"
#include "platform/winconst.h"
#include "resources/cursors.h"
#include "resources/ids.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <functional>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

constexpr int kDungeonMap = 15; // Wizardry VII: dungeon floor, Landscape 1 is Death in Rock
constexpr const char* kPreserve =
    "You have changed map information. Preserve the changes and transfer them to main map dialog?";

// Wizardry VII's ladder up and ladder down; 13 is no feature of the game.
constexpr int kLadderUp = 24;
constexpr int kLadderDown = 8;
constexpr int kUnlisted = 13;

// Holds the one level that run lends to the dialog and that mapBlock reads back. A level has to be
// in editorLevel before run is called, and since the member outlives a run, a second run starts
// from whatever the first one left there.
class TerrainManagerTest : public MapTest {
protected:
    // Four quadrants in a row with a landscape mask on (2, 0, 0), a ladder
    // down on (3, 5, 5), the unlisted feature on (0, 1, 1); `more` adds to it.
    static MapLevel SampleLevel(Edition edition, const std::function<void(MapLevel&)>& more = {})
    {
        MapLevel map(edition);
        // A quadrant is 8 cells wide, so the origins 8, 16, 24 and 32 on row 8 put the four edge
        // to edge with no gap.
        for (int q = 0; q < 4; ++q)
            map.setQuadrant(q, 8 + 8 * q, 8);
        map.setFeature(3, 5, 5, kLadderDown, kWest);
        map.setFeature(0, 1, 1, kUnlisted, kSouth);
        // An empty std::function would throw when called, hence the test. It runs last, so a
        // caller can overwrite what was set above.
        if (more)
            more(map);
        return map;
    }

    void loadLevel(Edition edition, int n, const MapLevel& map)
    {
        // The order matters: prepare sets up the installation, the level is written into its
        // files, and only then does load read them. A level written after load would not be in the
        // data that level(n) returns.
        prepare(edition);
        map.writeTo(*game, n);
        GiveTiles(load());
        editorLevel = level(n);
    }

    // Runs the manager on the editor's level; `work` acts in it, then `end` is pressed.
    int run(const std::function<void(Dialog&)>& work, int end = IDOK)
    {
        CDlgMapTerrainManager manager(nullptr);
        // The dialog gets the address of the fixture's member, not a level of its own, which is
        // how the tests can see what it transfers.
        manager.setMap(&editorLevel);
        // Registered before DoModal, which blocks until the handler has ended the dialog. The
        // captures by reference stay valid because this function does not return before that.
        seam.answerModal(IDD_MAP_TERRAIN_MANAGER, [&](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            d.show(); // for the mouse
            d.resize(1000, 700);
            work(d);
            d.sendCommand(end);
            // The result is read from the dialog and not taken to be `end`: pressing OK when
            // nothing has changed comes back as IDCANCEL.
            return shown.result();
        });
        return manager.DoModal();
    }

    static CMapView* View(Dialog& d) { return d.item<CMapView>(IDC_MANAGER_VIEW); }

    // Gives the centre of a cell in the view's widget coordinates. Rows count upwards from the
    // bottom of a quadrant while pixels count downwards, hence 7 - y. With cells of 15 pixels,
    // cell (5, 5) lies 5 * 15 + 7 = 82 to the right of the quadrant's origin and 2 * 15 + 7 = 37
    // below it. The contents rectangle adds the width of the frame.
    static QPoint CellPoint(Dialog& d, int q, int x, int y)
    {
        CMapView* view = View(d);
        const int cell = view->getCellWidth();
        return view->getQuadrantPixelOrigin(q) + QPoint(x * cell + cell / 2, (7 - y) * cell + cell / 2) +
               view->contentsRect().topLeft();
    }

    static void Click(Dialog& d, Qt::MouseButton button, int q, int x, int y)
    {
        QTest::mouseClick(View(d), button, {}, CellPoint(d, q, x, y));
    }

    // A press on the first cell, moves over the others, the release on the last.
    static void Stroke(Dialog& d, Qt::MouseButton button, const std::vector<MapCellPos>& cells)
    {
        // The list must hold at least one cell, because its first and last are read without a
        // check.
        CMapView* view = View(d);
        QTest::mousePress(view, button, {}, CellPoint(d, cells[0].quadrant, cells[0].x, cells[0].y));
        // The loop begins with the pressed cell, so each stroke also contains a move that stays
        // inside one cell.
        for (const MapCellPos& cell : cells) {
            const QPoint at = CellPoint(d, cell.quadrant, cell.x, cell.y);
            // The move says that no button is down, so which button is painting has to be
            // remembered from the press.
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(view, &move);
        }
        const MapCellPos& last = cells.back();
        QTest::mouseRelease(view, button, {}, CellPoint(d, last.quadrant, last.x, last.y));
    }

    // QAbstractButton::click does nothing on a disabled button, so a tool that the map's kind
    // rules out would leave the former tool chosen without any error.
    static void Tool(Dialog& d, int id) { d.item<QAbstractButton>(id)->click(); }

    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so the signal is sent by hand. A value that the list lacks gives index -1.
    static void ChooseFeature(Dialog& d, int value)
    {
        auto* combo = d.item<QComboBox>(IDC_TERRAIN_FEATURE);
        combo->setCurrentIndex(combo->findData(value));
        emit combo->activated(combo->currentIndex());
    }

    static int FeatureChosen(Dialog& d)
    {
        auto* combo = d.item<QComboBox>(IDC_TERRAIN_FEATURE);
        return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
    }

    // Compares the pixels of the two cursors, since a QCursor built from a pixmap does not tell
    // which resource it came from.
    static bool ShowsCursor(Dialog& d, int id)
    {
        return View(d)->cursor().pixmap().toImage() == CursorResource(id).pixmap().toImage();
    }

    // Copies the part of the block that the loaded edition uses, so the result can be compared
    // with the fixture's block of the same length.
    QByteArray mapBlock() const
    {
        return QByteArray(reinterpret_cast<const char*>(editorLevel.m_pMapBlock.data()), g_nMapBlockSize);
    }

    CMapData editorLevel;
};

// Walls north and east, a mask set and another cleared, a feature set, turned
// and picked up, and the picked one set: exactly those bytes change.
TEST_F(TerrainManagerTest, TheToolsChangeExactlyTheCellsTheyPaint)
{
    // The mask on (2, 0, 0) is added here and left out of the expected level below, because the
    // right click with the landscape tool clears it.
    const MapLevel source = SampleLevel(Edition::Dos, [](MapLevel& map) { map.setFlag(2, 0, 0, 1); });
    loadLevel(Edition::Dos, kDungeonMap, source);
    // Kept as a lambda so that the same strokes can be run twice, once to be cancelled and once to
    // be accepted.
    const auto paint = [](Dialog& d) {
        Tool(d, IDC_TERRAIN_STONE_WALL);
        EXPECT_TRUE(ShowsCursor(d, 158));
        Stroke(d, Qt::LeftButton, {{1, 2, 3}, {1, 3, 3}, {1, 4, 3}}); // north walls along a row
        Click(d, Qt::RightButton, 1, 2, 3);                           // and an east wall
        Tool(d, IDC_TERRAIN_LANDSCAPE_0);
        EXPECT_TRUE(ShowsCursor(d, 165));
        Click(d, Qt::LeftButton, 1, 1, 1);
        Click(d, Qt::RightButton, 2, 0, 0);
        Tool(d, IDC_TERRAIN_FEATURE_TOOL);
        ChooseFeature(d, kLadderUp);
        EXPECT_TRUE(ShowsCursor(d, 170));
        Click(d, Qt::LeftButton, 3, 4, 4); // set facing north
        Click(d, Qt::LeftButton, 3, 4, 4); // turned east
        EXPECT_EQ(d.GetDlgItemText(IDC_TERRAIN_CELL_FEATURE), "Ladder Up");
        EXPECT_EQ(d.GetDlgItemText(IDC_TERRAIN_CELL_DIRECTION), "EAST wall");
        // A right click with the feature tool only reads the cell, so the ladder at (3, 5, 5) is
        // still in the expected level.
        Click(d, Qt::RightButton, 3, 5, 5); // picks up the ladder down
        EXPECT_EQ(FeatureChosen(d), kLadderDown);
        EXPECT_TRUE(ShowsCursor(d, 171));
        // Picking up takes the kind of feature and not its direction: the ladder picked up faces
        // west, yet the new one is expected to face north.
        Click(d, Qt::LeftButton, 3, 6, 6);
        Click(d, Qt::RightButton, 3, 0, 0); // no feature: "<none>"
        EXPECT_EQ(FeatureChosen(d), 0);
    };

    // Cancel, and No to keeping the changes, leaves the level as it was.
    EXPECT_EQ(run(
                  [&](Dialog& d) {
                      paint(d);
                      // The answer must be waiting before run sends Cancel, because the question
                      // is asked while that command is handled.
                      seam.answerMessage(IDNO);
                  },
                  IDCANCEL),
              IDCANCEL);
    EXPECT_EQ(seam.messages(), QStringList{kPreserve});
    EXPECT_EQ(mapBlock(), source.mapBlock());

    // The cancelled run left the level untouched, so the same strokes start from the same bytes
    // here.
    EXPECT_EQ(run(paint), IDOK);
    // Builds the result from a new sample level instead of editing the source. Three north walls
    // and one east wall of value 2 stand for the strokes, and the second ladder up click shows as
    // kEast.
    const MapLevel expected = SampleLevel(Edition::Dos, [](MapLevel& map) {
        for (const int x : {2, 3, 4})
            map.setWall(1, x, 3, true, 2);
        map.setWall(1, 2, 3, false, 2);
        map.setFlag(1, 1, 1, 1);
        map.setFeature(3, 4, 4, kLadderUp, kEast);
        map.setFeature(3, 6, 6, kLadderDown, kNorth);
    });
    EXPECT_EQ(mapBlock(), expected.mapBlock());
}

TEST_F(TerrainManagerTest, AStrokeOverQuadrantEdgesShowsWhatTheLevelHolds)
{
    // The demo's level has its quadrants side by side in rows of four: east
    // walls down column 7 of quadrant 0 and north walls along its row 7 are
    // drawn by the quadrants east and north of it too.
    QDir(gameFolder()).removeRecursively();
    // The folder was emptied first, so that only the demo's own files are found by start.
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::Dos);
    start(gameFolder());
    editorLevel = level(2);
    // A cell without a neighbour comes back with a negative quadrant. If either edge had no
    // neighbour, the strokes would not reach the redrawing of adjoining quadrants and the
    // comparison would prove nothing.
    ASSERT_GE(editorLevel.getNeighbourCell(0, 7, 0, kEast).quadrant, 0);
    ASSERT_GE(editorLevel.getNeighbourCell(0, 0, 7, kNorth).quadrant, 0);
    QImage shown;
    run([&](Dialog& d) {
        // Removing the walls first makes sure that the stone wall strokes change these cells,
        // whatever walls the demo had there.
        for (const int tool : {IDC_TERRAIN_NO_WALL, IDC_TERRAIN_STONE_WALL}) {
            Tool(d, tool);
            Stroke(d, Qt::RightButton, {{0, 7, 1}, {0, 7, 2}, {0, 7, 3}});
            Stroke(d, Qt::LeftButton, {{0, 2, 7}, {0, 3, 7}});
        }
        // Taken while the dialog is still open, so it shows the picture as the strokes updated it
        // piece by piece.
        shown = View(d)->paintWholeMap();
    });
    CMapView fresh;
    // Mode and display options have to match those of the dialog's view, or the two images would
    // differ for a reason that has nothing to do with the strokes.
    fresh.setMode(CMapView::MAPVIEW_PAINT | CMapView::MAPVIEW_LAYOUT, 0);
    fresh.setDisplayOptions(0xFFFFF, 0, 0);
    fresh.setMap(&editorLevel, -1);
    EXPECT_EQ(shown, fresh.paintWholeMap());
}

TEST_F(TerrainManagerTest, AFeatureTurnsOnEachClickAndNoneClearsIt)
{
    loadLevel(Edition::Dos, kDungeonMap, SampleLevel(Edition::Dos));
    QStringList directions;
    // Starts as "?" so that the empty text expected later can only have come from the dialog.
    QString clearedFeature = "?";
    EXPECT_EQ(run([&](Dialog& d) {
                  Tool(d, IDC_TERRAIN_FEATURE_TOOL);
                  ChooseFeature(d, kLadderDown);
                  // Five clicks rather than four, to show the step from west to north twice: once
                  // from the stored direction and once after a full turn.
                  for (int n = 0; n < 5; ++n) {
                      Click(d, Qt::LeftButton, 3, 5, 5); // the ladder down there faces west
                      directions << d.GetDlgItemText(IDC_TERRAIN_CELL_DIRECTION);
                  }
                  ChooseFeature(d, 0);
                  Click(d, Qt::LeftButton, 3, 5, 5);
                  clearedFeature = d.GetDlgItemText(IDC_TERRAIN_CELL_FEATURE);
              }),
              IDOK);
    EXPECT_EQ(directions, QStringList({"NORTH wall", "EAST wall", "SOUTH wall", "WEST wall", "NORTH wall"}));
    EXPECT_EQ(clearedFeature, "");
    EXPECT_EQ(editorLevel.getFeature(3, 5, 5), 0);
    // The fifth click had left the feature facing north, so this shows that the clearing click did
    // not turn it further.
    EXPECT_EQ(editorLevel.getFeatureDirection(3, 5, 5), kNorth);
}

TEST_F(TerrainManagerTest, ALeftClickAfterPickingUpAnUnlistedFeatureStoresNothing)
{
    const MapLevel source = SampleLevel(Edition::Dos);
    loadLevel(Edition::Dos, kDungeonMap, source);
    // OK is pressed after two left clicks, one on an empty cell and one on the cell picked from.
    // The IDCANCEL expected back shows that neither counted as a change.
    EXPECT_EQ(run([&](Dialog& d) {
                  Tool(d, IDC_TERRAIN_FEATURE_TOOL);
                  Click(d, Qt::RightButton, 0, 1, 1);
                  EXPECT_EQ(FeatureChosen(d), -1) << "the list lacks it";
                  EXPECT_TRUE(ShowsCursor(d, 169));
                  Click(d, Qt::LeftButton, 0, 2, 2);
                  Click(d, Qt::LeftButton, 0, 1, 1);
              }),
              IDCANCEL)
        << "nothing changed";
    EXPECT_EQ(mapBlock(), source.mapBlock());
}

TEST_F(TerrainManagerTest, TheToolsOfferedFollowTheMapsKindUnlessInAdvancedMode)
{
    struct Case {
        Edition edition;
        int map;
        bool advanced;
        QStringList labels;     // the default terrain, landscapes 0, 1 and 2
        QList<int> unavailable; // tools disabled or hidden
        int features;           // rows of the feature list
    };
    const QList<int> baneHidden{IDC_TERRAIN_FOREST, IDC_TERRAIN_CAVE_PASSAGE, IDC_TERRAIN_PORTCULLIS,
                                IDC_TERRAIN_WINDOW, IDC_TERRAIN_LANDSCAPE_2};
    const Case cases[] = {
        {Edition::Dos,
         kDungeonMap,
         false,
         {"Dungeon floor", "Darkness (&0)", "Death in Rock (&1)", "Water (&2)"},
         {IDC_TERRAIN_DOOR, IDC_TERRAIN_FOREST, IDC_TERRAIN_CAVE_PASSAGE, IDC_TERRAIN_WINDOW, IDC_TERRAIN_LANDSCAPE_1},
         15},
        {Edition::Dos,
         kDungeonMap,
         true,
         {"Dungeon floor", "Darkness (&0)", "Death in Rock (&1)", "Water (&2)"},
         {},
         16},
        {Edition::Dos,
         14, // a town
         false,
         {"Grass", "Roof/Ceiling (&0)", "Water (&1)", "Slabs (&2)"},
         {IDC_TERRAIN_FOREST, IDC_TERRAIN_CAVE_PASSAGE, IDC_TERRAIN_PORTCULLIS},
         11},
        {Edition::Bane, 3, true, {"?Unknown", "?Unknown (&0)", "?Unknown (&1)", "?Unknown (&2)"}, baneHidden, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << (c.advanced ? " advanced" : ""));
        loadLevel(c.edition, c.map, SampleLevel(c.edition));
        run(
            [&](Dialog& d) {
                // Advanced mode is switched on in the open dialog, so the labels, tools and list
                // have to be refreshed by the click itself.
                if (c.advanced)
                    d.item<QAbstractButton>(IDC_TERRAIN_ADVANCED)->click();
                EXPECT_EQ(
                    QStringList({d.GetDlgItemText(IDC_TERRAIN_DEFAULT), d.GetDlgItemText(IDC_TERRAIN_LANDSCAPE_0),
                                 d.GetDlgItemText(IDC_TERRAIN_LANDSCAPE_1), d.GetDlgItemText(IDC_TERRAIN_LANDSCAPE_2)}),
                    c.labels);
                QList<int> unavailable;
                // Relies on the tools' ids being consecutive from the first landscape to the
                // feature tool. Ids in that range that belong to no button are passed over, since
                // qobject_cast gives null for another widget or for none.
                for (int id = IDC_TERRAIN_LANDSCAPE_0; id <= IDC_TERRAIN_FEATURE_TOOL; ++id) {
                    QWidget* tool = d.GetDlgItem(id);
                    if (qobject_cast<QAbstractButton*>(tool) && (!tool->isEnabled() || tool->isHidden()))
                        unavailable << id;
                }
                // Both lists are sorted because the table names the tools in an order that suits
                // the reader, not in order of id.
                std::sort(unavailable.begin(), unavailable.end());
                QList<int> expected = c.unavailable;
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(unavailable, expected);
                EXPECT_EQ(d.item<QComboBox>(IDC_TERRAIN_FEATURE)->count(), c.features);
            },
            IDCANCEL);
    }
}

TEST_F(TerrainManagerTest, ScreenshotsOnTheDemoWithAToolsCursor)
{
    for (const auto& [edition, demo, name] : {std::tuple{Edition::Dos, fixtures::DemoEdition::Dos, "dos"},
                                              std::tuple{Edition::Bane, fixtures::DemoEdition::Bane, "vi"}}) {
        SCOPED_TRACE(name);
        QDir(gameFolder()).removeRecursively();
        fixtures::WriteDemoInstallation(gameFolder(), demo);
        start(gameFolder());
        editorLevel = level(2);
        run(
            [&](Dialog& d) {
                Tool(d, IDC_TERRAIN_FEATURE_TOOL);
                // A feature of the Bane edition is a four-bit value of at most 15, so the ladder's
                // 24 cannot be used there.
                ChooseFeature(d, edition == Edition::Bane ? 1 : kLadderUp);
                const QPoint at = CellPoint(d, 5, 3, 4);
                QMouseEvent move(QEvent::MouseMove, at, View(d)->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
                QApplication::sendEvent(View(d), &move);
                // A grab leaves out the mouse pointer: it is drawn where it stands.
                QImage shot = d.grab().toImage();
                // The painter is a temporary and ends with this statement, so drawing is finished
                // before the image is saved. The point is mapped from the view to the dialog
                // because the grab covers the whole dialog.
                QPainter(&shot).drawPixmap(View(d)->mapTo(&d, at), View(d)->cursor().pixmap());
                QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
                EXPECT_TRUE(shot.save(QStringLiteral(QUILL_SCREENSHOTS "/map_terrain_manager_%1.png").arg(name)));
            },
            IDCANCEL);
    }
}

} // namespace
