/*
 * Drives the cell window, the map viewer and the event manager through answers scripted for modal
 * dialogs. A test loads an installation, hands the seam an answer for a dialog's template number,
 * then triggers whatever opens that dialog; the answer runs while it is open and closes it with a
 * command. A dialog that opens from another gets its answer inside the first one's answer. The
 * outcome is read back from the CMapData model, from the viewer's level or, after Apply, from the
 * game data.
 */
#include "maptest.h"
#include "maptiles.h"

#include "demo.h"
#include "gamedata/mapnames.h"
#include "mapeditor/dlgmapcell.h"
#include "mapeditor/dlgmapeventmanager.h"
#include "mapeditor/dlgmapviewer.h"
#include "mapeditor/mapeventdialogs.h"
#include "mapeditor/mapeventtree.h"
#include "mapeditor/mapview.h"
#include "ui/extlistctrl.h"
#include "ui/picturestatic.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <functional>

namespace {

using fixtures::Edition;

class MapCellTest : public MapTest {
protected:
    // The body runs before the members of the base classes, `game` among them, are destroyed, so
    // the viewer closes while they still exist. `viewer` is null in a test that opened no window.
    ~MapCellTest() override
    {
        if (viewer)
            viewer->DestroyWindow();
    }

    // Runs the cell window on a cell of the level; `work` acts in it before OK.
    void runCell(CMapData& map, const MapCellPos& cell, const std::function<void(Dialog&)>& work)
    {
        CDlgMapCell dialog(nullptr);
        dialog.setCell(&map, cell.quadrant, cell.x, cell.y);
        // The answer must be in place before DoModal, which returns once the dialog has ended.
        // `work` can be captured by reference because this call outlasts the dialog.
        seam.answerModal(IDD_MAP_CELL, [&](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            // A child's isVisible() is true only while its window is shown too, and the picture
            // test asks for it.
            d.show();
            work(d);
            d.sendCommand(IDOK);
            return shown.result();
        });
        dialog.DoModal();
    }

    CDlgMapViewer& openViewer()
    {
        viewer = new CDlgMapViewer(nullptr);
        viewer->Create();
        return *viewer;
    }

    void clickCell(int q, int x, int y)
    {
        CMapView* view = viewer->getMapView();
        const int cell = view->getCellWidth();
        // Rows count upwards from the bottom, hence 7 - y, and half a cell more aims at the
        // middle. With cells 20 pixels wide, cell (4, 4) lies at (90, 70) from the quadrant's
        // origin. The contents rectangle's corner skips the frame.
        const QPoint at = view->getQuadrantPixelOrigin(q) + QPoint(x * cell + cell / 2, (7 - y) * cell + cell / 2) +
                          view->contentsRect().topLeft();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
    }

    static void Screenshot(QWidget& window, const QString& name)
    {
        QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
        EXPECT_TRUE(window.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/%1.png").arg(name)));
    }

    static QByteArray Bytes(const uint8_t* bytes, int size)
    {
        // The constructor copies the bytes, so a result taken before an edit can be compared with
        // the same block afterwards.
        return QByteArray(reinterpret_cast<const char*>(bytes), size);
    }

    QPointer<CDlgMapViewer> viewer;
};

TEST_F(MapCellTest, TheCellWindowNamesTheCellOnItsMapAndShowsItsPicture)
{
    load(Edition::Dos);
    CMapData map = level(7);
    QString place;
    runCell(map, {3, 4, 5}, [&place](Dialog& d) { place = d.GetDlgItemText(IDC_MAP_CELL_PLACE); });
    EXPECT_EQ(place, "Quadrant 3 (4,5) on Map {07} '" + GetMapName(7) + "'");

    // Wizardry VI draws no picture on a cell of landscape mask 1.
    CWizardryData& bane = load(Edition::Bane);
    // Must follow the load, as it replaces the tile lists of the loaded data. Tile n gets a colour
    // of its own, so TileAt can tell from a pixel which tile was drawn.
    GiveTiles(bane);
    map = level(0);
    MapCellPos pictured;
    MapCellPos plain;
    // Walks quadrant 0 row by row, n = 13 being cell (5, 1), and keeps the last cell found of
    // either kind.
    for (int n = 0; n < 64; ++n) {
        const MapCellPos cell{0, n % 8, n / 8};
        if (map.getCellPicture(0, cell.x, cell.y) >= 0)
            pictured = cell;
        else
            plain = cell;
    }
    ASSERT_GE(pictured.quadrant, 0);
    ASSERT_GE(plain.quadrant, 0);
    for (const MapCellPos& cell : {pictured, plain}) {
        bool shown = false;
        QImage picture;
        runCell(map, cell, [&](Dialog& d) {
            // Taken while the window is open: the dialog is a local of runCell and is gone when
            // that returns.
            shown = d.GetDlgItem(IDC_MAP_CELL_PICTURE)->isVisible();
            picture = d.GetDlgItem(IDC_MAP_CELL_PICTURE)->grab().toImage();
        });
        EXPECT_EQ(shown, cell == pictured);
        if (shown) {
            EXPECT_EQ(TileAt(picture, picture.rect().center()), map.getCellPicture(0, cell.x, cell.y));
        }
    }
}

TEST_F(MapCellTest, AClickOnACellWithEventsOpensItsWindowAndItsEditsReachTheMapEditor)
{
    load(Edition::Dos);
    openViewer();
    clickCell(1, 4, 4); // no events there
    EXPECT_TRUE(seam.asked().empty());

    // The fight and the loot of quadrant 1 (3, 3): the fight's set becomes 7.
    QStringList items;
    seam.answerModal(IDD_MAP_CELL, [&](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        d.show();
        auto* tree = d.item<CMapEventTree>(IDC_EVENT_TREE);
        for (int n = 0; n < tree->topLevelItemCount(); ++n)
            items << tree->topLevelItem(n)->text(0);
        // Given before the double click below, which opens the fields dialog while the cell window
        // is still running.
        seam.answerModal(IDD_MAP_EVENT_FIELDS, [](QDialog& event) {
            auto& e = static_cast<Dialog&>(event);
            // The four parameter edits have consecutive IDs, so + 3 is the edit of param4, which
            // is read back at the end.
            e.item<QLineEdit>(IDC_EVENT_PARAM_1 + 3)->setText("7");
            e.sendCommand(IDOK);
            return event.result();
        });
        DoubleClickItem(tree, tree->topLevelItem(0));
        d.sendCommand(IDOK);
        return shown.result();
    });
    clickCell(1, 3, 3);
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].startsWith("[6]")) << items[0].toStdString();
    EXPECT_TRUE(viewer->GetDlgItem(IDC_BUTTON_MAP_APPLY)->isEnabled());
    // findCellEvents returns the cell's first event and sets `end` one past its last.
    int end = -1;
    EXPECT_EQ(viewer->getLevel().getEventParam4(viewer->getLevel().findCellEvents({1, 3, 3}, &end)), 7);
}

TEST_F(MapCellTest, ManageEventsRunsTheManagerOnTheMapEditorsLevel)
{
    load(Edition::Bane);
    openViewer();
    seam.answerModal(IDD_MAP_EVENT_MANAGER, [](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        // Emits the view's own signal in place of a mouse click, so the delete that follows acts
        // on cell (3, 3) of quadrant 1.
        emit d.item<CMapView>(IDC_MANAGER_VIEW)->mapViewCellClick({1, 3, 3});
        d.sendCommand(IDC_MANAGER_DELETE);
        d.sendCommand(IDOK);
        return shown.result();
    });
    // Copied before the manager runs, to show later that Apply left the map block alone.
    const QByteArray mapBlock = Bytes(data->getLevelMapBlock(0), g_nMapBlockSize);
    viewer->sendCommand(ID_MANAGE_EVENTS);
    const CMapData& shown = viewer->getLevel();
    int end = -1;
    const int first = shown.findCellEvents({1, 3, 3}, &end);
    EXPECT_EQ(end - first, 1) << "one of the cell's two events deleted";
    ASSERT_TRUE(viewer->GetDlgItem(IDC_BUTTON_MAP_APPLY)->isEnabled());

    // Apply stores the level with its events as the manager left them, the map as it was.
    viewer->sendCommand(IDC_BUTTON_MAP_APPLY);
    EXPECT_EQ(Bytes(data->getLevelEventBlock(0), g_nEventBlockSize),
              Bytes(shown.m_pEventBlock.data(), g_nEventBlockSize));
    EXPECT_EQ(Bytes(data->getLevelMapBlock(0), g_nMapBlockSize), mapBlock);
}

TEST_F(MapCellTest, ScreenshotsOfTheEventWindowsOnTheDemo)
{
    for (const auto& [edition, demo, name] : {std::tuple{Edition::Bane, fixtures::DemoEdition::Bane, "vi"},
                                              std::tuple{Edition::Dos, fixtures::DemoEdition::Dos, "dos"}}) {
        SCOPED_TRACE(name);
        QDir(gameFolder()).removeRecursively();
        fixtures::WriteDemoInstallation(gameFolder(), demo);
        start(gameFolder());
        CMapData map = level(2);
        const MapCellPos cell{6, 1, 1}; // a loot in a chest and a text
        // Opens the items of the top two levels, so that the pictures show the rows below them.
        const auto expandAll = [](QTreeWidget* tree) {
            for (int n = 0; n < tree->topLevelItemCount(); ++n) {
                tree->topLevelItem(n)->setExpanded(true);
                for (int k = 0; k < tree->topLevelItem(n)->childCount(); ++k)
                    tree->topLevelItem(n)->child(k)->setExpanded(true);
            }
        };
        runCell(map, cell, [&](Dialog& d) {
            expandAll(d.item<QTreeWidget>(IDC_EVENT_TREE));
            Screenshot(d, QStringLiteral("map_cell_%1").arg(name));
        });
        // The loot in its dialog of the stored parameters.
        const int first = map.findCellEvents(cell, nullptr);
        seam.answerModal(GetEventDialogId(map.getEventType(first)), [&](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            d.show();
            Screenshot(d, QStringLiteral("map_event_fields_%1").arg(name));
            // Cancel stores nothing, so the manager below gets the level as it was loaded.
            d.sendCommand(IDCANCEL);
            return shown.result();
        });
        int result = 0;
        CreateEventDialog(nullptr, map, first, true, &result);

        CDlgMapEventManager manager(nullptr);
        manager.setMap(&map, 0xFFFFFFFF, 0xFFFFFFFF, 0);
        seam.answerModal(IDD_MAP_EVENT_MANAGER, [&](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            d.show();
            d.resize(1000, 720);
            emit d.item<CMapView>(IDC_MANAGER_VIEW)->mapViewCellClick({6, 3, 3});
            expandAll(d.item<QTreeWidget>(IDC_EVENT_TREE));
            Screenshot(d, QStringLiteral("map_event_manager_%1").arg(name));
            // The manager is still open when its command below brings up the ID list, so this
            // answer is nested in the manager's.
            seam.answerModal(IDD_MAP_EVENT_IDS, [&](QDialog& ids) {
                auto& e = static_cast<Dialog&>(ids);
                e.show();
                auto* list = e.item<CExtListCtrl>(IDC_EVENT_IDS_LIST);
                list->setItemSelected(20, true); // ID 21
                list->scrollToItem(list->topLevelItem(20));
                Screenshot(e, QStringLiteral("map_event_ids_%1").arg(name));
                e.sendCommand(IDCANCEL);
                return ids.result();
            });
            d.sendCommand(IDC_MANAGER_EVENT_IDS);
            d.sendCommand(IDCANCEL);
            return shown.result();
        });
        manager.DoModal();
    }
}

} // namespace
