/*
 * Drives a real CMapView with mouse and menu events and checks what it signals, how it scrolls and
 * what it paints. SetUp puts the view in a shown host window and appends its signals to one list,
 * so a test can compare their order as well as their content. The view works on the fixture's own
 * map through a pointer: drags write to it, and tests change it behind the view. Show sets the
 * mode and map and empties the list. Some painted pixels are compared with pictures from a
 * separate CMapRenderer.
 */
#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/maprenderer.h"
#include "mapeditor/mapview.h"

#include "resources/ids.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

// What the view reported to its window, in order.
struct Report {
    char what; // q quadrant, h hover, c click, e edit
    MapCellPos cell;
    // The quadrant for q, 1 or 0 for the left or another button for e, and 0 for h and c.
    int value;
    bool operator==(const Report&) const = default;
};

void PrintTo(const Report& r, std::ostream* os)
{
    *os << r.what << " q" << r.cell.quadrant << " (" << r.cell.x << "," << r.cell.y << ") " << r.value;
}

class MapViewTest : public MapTest {
protected:
    void SetUp() override
    {
        GiveTiles(load(Edition::Dos));
        map = level(6);
        host.resize(420, 320);
        view = new CMapView(&host);
        view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The frame takes one pixel on each side, which is also the QPoint(1, 1) added to view
        // positions below.
        view->resize(302, 202); // a client area of 300 x 200
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        QObject::connect(view, &CMapView::mapViewQuadrant, [this](int q) { reports.push_back({'q', {}, q}); });
        QObject::connect(view, &CMapView::mapViewHover, [this](const MapCellPos& cell) {
            reports.push_back({'h', cell, 0});
        });
        QObject::connect(view, &CMapView::mapViewCellClick, [this](const MapCellPos& cell) {
            reports.push_back({'c', cell, 0});
        });
        QObject::connect(view, &CMapView::mapViewCellEdit, [this](const MapCellPos& cell, bool left) {
            reports.push_back({'e', cell, left});
        });
    }

    void show(int mode, int selected = -1)
    {
        // The second argument holds the remaining low eight bits, so a mode from an earlier show
        // is dropped. The list is emptied last to leave out anything reported while setting up.
        view->setMode(mode, 0xFF & ~mode);
        view->setMap(&map, selected);
        reports.clear();
    }

    // The middle of a cell, in the view's coordinates (inside its edge).
    QPoint cellPoint(int q, int x, int y) const
    {
        const int cell = view->getCellWidth();
        // Rows count upwards from the bottom, hence 7 - y. With 15-pixel cells, cell (1, 1) gives
        // 15 + 7 = 22 across and 90 + 7 = 97 down, then the edge.
        return view->getQuadrantPixelOrigin(q) + QPoint(x * cell + cell / 2, (7 - y) * cell + cell / 2) + QPoint(1, 1);
    }

    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(view, button, {}, at); }
    void release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(view, button, {}, at); }
    // The view follows its own button state, so a move carries none.
    void move(QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &event);
    }

    // Declared before host, so it is destroyed after the view that host owns and that points to
    // it.
    CMapData map;
    QWidget host;
    CMapView* view = nullptr;
    std::vector<Report> reports;
};

TEST_F(MapViewTest, TheEditorsModeReportsClicksAndTheCellUnderThePointer)
{
    view->resize(522, 522); // the whole level and more
    show(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT);
    move(cellPoint(0, 1, 1));
    press(Qt::LeftButton, cellPoint(0, 1, 1));
    release(Qt::LeftButton, cellPoint(0, 1, 1));
    press(Qt::RightButton, cellPoint(1, 2, 7));
    release(Qt::RightButton, cellPoint(1, 2, 7));
    const QPoint beside(15 * map.m_nWidth + 20, 100);
    move(beside);
    press(Qt::LeftButton, beside);
    EXPECT_EQ(reports, (std::vector<Report>{
                           {'h', {0, 1, 1}, 0}, {'c', {0, 1, 1}, 0}, {'c', {1, 2, 7}, 0}, {'h', {}, 0}, {'c', {}, 0}}));
}

TEST_F(MapViewTest, ThePickedCellIsReportedOnlyWhenItChanges)
{
    show(0);
    view->setMode(CMapView::MAPVIEW_PICKCELL | CMapView::MAPVIEW_LAYOUT, 0);
    press(Qt::LeftButton, cellPoint(0, 0, 0));
    release(Qt::LeftButton, cellPoint(0, 0, 0));
    EXPECT_TRUE(reports.empty()) << "quadrant 0, (0, 0) counts as chosen already";
    press(Qt::RightButton, cellPoint(0, 3, 3));
    EXPECT_TRUE(reports.empty()) << "the right button picks nothing";
    press(Qt::LeftButton, cellPoint(0, 3, 3));
    // Pressed again without a release: the report comes with the press, and the same cell gives no
    // second one.
    press(Qt::LeftButton, cellPoint(0, 3, 3));
    EXPECT_EQ(reports, (std::vector<Report>{{'c', {0, 3, 3}, 0}}));
    EXPECT_EQ(view->getLastCell(), (MapCellPos{0, 3, 3}));
}

TEST_F(MapViewTest, DraggingAQuadrantMovesItsStoredPlaceByWholeCellsWithinTheCanvas)
{
    map.setQuadrantPosition(2, 4, 236);
    map.m_bChanged = false;
    show(CMapView::MAPVIEW_QUADRANTS);
    view->setScrollPos({0, 0});
    const QPoint start = view->getQuadrantPixelOrigin(2) + QPoint(20, 20);
    press(Qt::LeftButton, start);
    EXPECT_EQ(reports, (std::vector<Report>{{'q', {}, 2}}));
    EXPECT_EQ(view->getSelectedQuadrant(), 2);
    move(start + QPoint(14, -14));
    EXPECT_EQ(map.getQuadrantPosition(2).x, 4) << "less than a cell";
    EXPECT_FALSE(map.m_bChanged);
    // 200 pixels are 13 whole cells of 15: x would be 4 - 13 = -9 and stops at 0; y grows upwards,
    // would be 236 + 13 = 249 and stops at 240.
    move(start + QPoint(-200, -200));
    EXPECT_EQ(map.getQuadrantPosition(2).x, 0) << "stops at the canvas edge";
    EXPECT_EQ(map.getQuadrantPosition(2).y, 240);
    release(Qt::LeftButton, start);
    move(start + QPoint(100, 100));
    EXPECT_EQ(map.getQuadrantPosition(2).x, 0) << "no drag after the release";

    press(Qt::RightButton, view->getQuadrantPixelOrigin(2) + QPoint(5, 5));
    EXPECT_EQ(reports.size(), 1u) << "the selected quadrant again";
}

TEST_F(MapViewTest, APaintStrokeReportsEachNewCellWithItsButton)
{
    show(CMapView::MAPVIEW_PAINT | CMapView::MAPVIEW_LAYOUT);
    press(Qt::RightButton, cellPoint(1, 2, 2));
    // Three pixels from the middle is still the same cell: hovering is reported again, editing is
    // not.
    move(cellPoint(1, 2, 2) + QPoint(3, 3));
    move(cellPoint(1, 3, 2));
    press(Qt::LeftButton, cellPoint(1, 4, 2));
    // This ends the whole stroke though the right button was never released, so the next move just
    // hovers.
    release(Qt::LeftButton, cellPoint(1, 4, 2));
    move(cellPoint(1, 5, 2));
    EXPECT_EQ(reports, (std::vector<Report>{{'e', {1, 2, 2}, 0},
                                            {'h', {1, 2, 2}, 0},
                                            {'e', {1, 3, 2}, 0},
                                            {'h', {1, 3, 2}, 0},
                                            {'e', {1, 4, 2}, 1},
                                            {'h', {1, 5, 2}, 0}}));
}

TEST_F(MapViewTest, ASelectedQuadrantPastTheRightEdgeIsScrolledIntoTheMiddle)
{
    show(CMapView::MAPVIEW_QUADRANTS);
    view->setScrollPos({0, 0});
    const QPoint before = view->getScrollPos();
    view->setMap(&map, 0); // stored at (8, 8): near the canvas's bottom left
    // Client width less a quadrant of 8 cells at 15 pixels. Half of these 180 pixels is the margin
    // that centres it, so it ends up 90 pixels from the left edge.
    const int restX = 300 - 120;
    EXPECT_EQ(view->getScrollPos().x(), before.x()) << "inside the visible width";
    EXPECT_GT(view->getScrollPos().y(), 0);

    map.setQuadrantPosition(3, 40, 232); // right of the visible area, at its top
    // A pixel origin is relative to the view, so adding the scroll position turns it into a canvas
    // position; the quadrant then starts at the top edge and needs no vertical scrolling.
    view->setScrollPos({0, view->getQuadrantPixelOrigin(3).y() + view->getScrollPos().y()});
    const QPoint top = view->getScrollPos();
    const int origin = view->getQuadrantPixelOrigin(3).x();
    view->setMap(&map, 3);
    EXPECT_EQ(view->getScrollPos().x(), top.x() + origin - restX / 2);
    EXPECT_EQ(view->getScrollPos().y(), top.y());
}

TEST_F(MapViewTest, TheSavedPictureIsTheWholeLevelWhereverTheViewIsScrolled)
{
    show(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT);
    view->setScrollPos({45, 60});
    // Queued before the event, because the menu and the file dialog are answered while sendEvent
    // runs.
    seam.answerPopup(ID_SAVE_IMAGE_BMP).answerFile(path("level.bmp"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &event);

    const QImage saved(path("level.bmp"));
    ASSERT_EQ(saved.size(), QSize(15 * map.m_nWidth, 15 * map.m_nHeight));
    CMapRenderer renderer;
    renderer.setMap(&map, 6);
    renderer.setScale(2);
    renderer.setQuadrantRange(5, 6);
    const QImage quadrant = renderer.render();
    const MapPosition at = map.getLayoutPosition(5);
    // Map rows count from the bottom, pixels from the top: in a level 24 cells high, a quadrant at
    // y 8 starts 24 - 8 - 8 = 8 cells down, at pixel 120.
    const QPoint place(15 * at.x, 15 * (map.m_nHeight - at.y - 8));
    // First, inner and last pixel, 119 being 8 * 15 - 1. The renderer's bitmap has a margin of one
    // pixel, the saved picture has none.
    for (const QPoint p : {QPoint(0, 0), QPoint(37, 52), QPoint(119, 119)})
        EXPECT_EQ(saved.pixel(place + p), quadrant.pixel(p + QPoint(1, 1))) << p.x() << "," << p.y();
}

TEST_F(MapViewTest, OfQuadrantsStoredOverEachOtherTheEarlierLiesAbove)
{
    show(CMapView::MAPVIEW_QUADRANTS);
    const MapPosition first = map.getQuadrantPosition(0);
    // Three cells right and two up: over quadrant 0 and under quadrants 4 and 5.
    map.setQuadrantPosition(1, first.x + 3, first.y + 2);
    view->setMap(&map, -1);
    // Brings quadrant 0 to (10, 60) and so quadrant 1 to (55, 30), both wholly inside the 300 x
    // 200 area.
    view->setScrollPos(view->getScrollPos() + view->getQuadrantPixelOrigin(0) - QPoint(10, 60));
    const QImage painted = view->grab().toImage();
    const auto quadrant = [this](int q) {
        CMapRenderer renderer;
        renderer.setMap(&map, 6);
        renderer.setScale(2);
        renderer.setQuadrantRange(q, q + 1);
        return renderer.render();
    };
    const QImage zero = quadrant(0);
    const QImage one = quadrant(1);
    const QPoint edge(1, 1); // the view's, and the quadrant bitmaps' margin
    const QPoint origin0 = view->getQuadrantPixelOrigin(0);
    const QPoint origin1 = view->getQuadrantPixelOrigin(1);
    ASSERT_EQ(origin1 - origin0, QPoint(45, -30));
    // Shifted by (45, -30) these are (55, 10) and (119, 89) in quadrant 0, the second in its last
    // column.
    for (const QPoint p : {QPoint(10, 40), QPoint(74, 119)})
        EXPECT_EQ(painted.pixel(origin1 + p + edge), zero.pixel(origin1 - origin0 + p + edge))
            << "under 0 at " << p.x();
    // In quadrant 0 these would be (145, -20) and (125, -1), outside it, so quadrant 1 shows.
    for (const QPoint p : {QPoint(100, 10), QPoint(80, 29)})
        EXPECT_EQ(painted.pixel(origin1 + p + edge), one.pixel(p + edge)) << "over 5 at " << p.x();
    EXPECT_EQ(painted.pixel(origin0 + QPoint(-5, 5) + edge), qRgb(0, 0, 0)) << "neither";
}

TEST_F(MapViewTest, LinkNumbersDrawnAgainFollowAChangedFont)
{
    show(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT);
    view->setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, kOverlayLinks);
    const QImage before = view->paintWholeMap();
    const QFont kept = QGuiApplication::font();
    QFont other = kept;
    other.setPixelSize(8);
    other.setBold(true);
    QGuiApplication::setFont(other);
    view->setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, kOverlayLinks);
    CMapView fresh(&host);
    fresh.setMode(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT, 0);
    fresh.setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, kOverlayLinks);
    // Draws the quadrants while the changed font is set; painting later composes these pictures,
    // so it may follow the restoring of the font.
    fresh.setMap(&map, -1);
    const QImage after = view->paintWholeMap();
    // The font belongs to the whole application, so it is put back before the checks.
    QGuiApplication::setFont(kept);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, fresh.paintWholeMap());
}

TEST_F(MapViewTest, QuadrantAndPaintModesOfferNoMenu)
{
    for (const int mode : {int(CMapView::MAPVIEW_QUADRANTS), CMapView::MAPVIEW_PAINT | CMapView::MAPVIEW_LAYOUT}) {
        show(mode);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view, &event); // the seam fails the test on a menu
    }
}

TEST_F(MapViewTest, AnEditedQuadrantIsDrawnAgainAlone)
{
    show(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT);
    view->setDisplayOptions(0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    view->setScrollPos({0, 0});
    // Less the frame, a view position equals a position in the whole picture, because nothing is
    // scrolled.
    const QPoint centre = cellPoint(4, 6, 6) - QPoint(1, 1); // scrolled to the top left
    const QRgb before = view->paintWholeMap().pixel(centre);
    // Written straight to the map without telling the view, whose kept picture of the quadrant
    // stays as it was until redrawQuadrant.
    map.setFeature({4, 6, 6}, 4); // a fountain
    EXPECT_EQ(view->paintWholeMap().pixel(centre), before) << "not drawn yet";
    view->redrawQuadrant(4);
    EXPECT_EQ(TileAt(view->paintWholeMap(), centre), Named(7));
}

} // namespace
