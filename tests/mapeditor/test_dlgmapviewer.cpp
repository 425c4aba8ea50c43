/*
 * Opens the map viewer window on prepared game data and checks what it shows, what it asks and
 * what it stores. The fixture sends mouse moves and map choices to the window and reads its texts
 * and lists back, while the seam supplies the answers for message boxes and modal dialogs and must
 * have them before the action that needs them. Changes are made on the viewer's own copy of a
 * level and reach the loaded game only through Apply or a Yes. Options travel through the registry
 * from one window to the next.
 */
#include "maptest.h"
#include "maptiles.h"

#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "mapeditor/dlgmapviewer.h"
#include "mapeditor/mapview.h"
#include "picturefiles.h"
#include "platform/registry.h"
#include "platform/updown.h"
#include "platform/winconst.h"
#include "recordtables.h"
#include "resources/ids.h"
#include "ui/extlistctrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTest>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;
using fixtures::Table;

constexpr const char* kQuestion = "You have changed map information. Save it into the memory?";

class MapViewerTest : public MapTest {
protected:
    // The launcher is registered globally and may still hold a lambda that refers to a local
    // variable of the finished test, so it is replaced by an empty one. The window is destroyed
    // only if the test has not already closed it.
    ~MapViewerTest() override
    {
        if (viewer)
            viewer->DestroyWindow();
        RegisterEditorLauncher(kRecordMonster, Generation::Wizardry67, {});
    }

    CDlgMapViewer& open()
    {
        // No parent owns the window. It is deleted after it closes, and the QPointer then turns
        // null by itself, which several tests use to see whether it is gone.
        viewer = new CDlgMapViewer(nullptr);
        viewer->Create();
        viewer->activateWindow();
        // Tests that send keys need the window active. EXPECT is used because ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer.data()));
        return *viewer;
    }

    CMapView* view() const { return viewer->getMapView(); }
    CExtListCtrl* list(int id) const { return viewer->item<CExtListCtrl>(id); }
    QComboBox* maps() const { return viewer->item<QComboBox>(IDC_COMBO_MAP); }
    QString cellText() const { return viewer->GetDlgItemText(IDC_EDIT_CELL); }
    bool enabled(int id) const { return viewer->GetDlgItem(id)->isEnabled(); }

    // The mouse over a cell of the map, as the view shows it.
    void hover(int q, int x, int y)
    {
        const int cell = view()->getCellWidth();
        // Rows count from the bottom: with cells of 15 pixels, cell (3, 4) is aimed at 3 * 15 + 7
        // = 52 pixels right of the quadrant's origin and (7 - 4) * 15 + 7 = 52 below it.
        const QPoint at = view()->getQuadrantPixelOrigin(q) + QPoint(x * cell + cell / 2, (7 - y) * cell + cell / 2) +
                          view()->contentsRect().topLeft();
        QMouseEvent event(QEvent::MouseMove, at, view()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        // sendEvent delivers at once, so the texts and lists can be checked as soon as hover
        // returns.
        QApplication::sendEvent(view(), &event);
    }

    // Setting the index alone does not count as a user's choice in Qt, so activated is emitted
    // too. It is sent even when n is already the current index, which lets a test choose the shown
    // level again.
    void chooseMap(int n)
    {
        maps()->setCurrentIndex(n);
        emit maps()->activated(n);
    }

    // Labels and chances of the two monster lists, one row after the other.
    QStringList monsters() const
    {
        QStringList rows;
        // The second list continues the first, so the row numbers of the result run on across
        // both: with 8 rows in the first list, entry 8 is row 0 of the second.
        for (const int id : {IDC_LIST_MONSTERS, IDC_LIST_MORE_MONSTERS}) {
            for (int row = 0; row < list(id)->getItemCount(); ++row)
                rows << list(id)->getItemText(row, 0) + " | " + list(id)->getItemText(row, 1);
        }
        return rows;
    }

    QPointer<CDlgMapViewer> viewer;
};

TEST_F(MapViewerTest, HoveringACellDescribesItAndItsEvents)
{
    load(Edition::Dos);
    open();
    hover(2, 3, 4);
    EXPECT_EQ(cellText(), "Quadrant 2 (3, 4)  Teleporter (not ladder), Text");
    hover(2, 3, 3);
    EXPECT_EQ(cellText(), "Quadrant 2 (3, 3)") << "no events, no trailing blanks";
    EXPECT_GT(list(IDC_LIST_MONSTERS)->getItemCount(), 0) << "the quadrant's monsters";
    // The point is in widget coordinates, so it stays the same corner when the view is scrolled
    // next.
    const QPoint off(view()->contentsRect().right() - 1, view()->contentsRect().bottom() - 1);
    view()->setScrollPos({10000, 10000});
    QMouseEvent away(QEvent::MouseMove, off, view()->mapToGlobal(off), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view(), &away);
    // An ASSERT, because the checks below mean nothing if the pointer were still over a cell.
    ASSERT_LT(view()->cellAtPoint(off.x(), off.y()).quadrant, 0) << "the corner lies off the map";
    EXPECT_EQ(cellText(), "");
    EXPECT_EQ(list(IDC_LIST_MONSTERS)->getItemCount(), 0) << "leaving the map empties the lists";
}

// Monster sets of level 0 laid out for the chances: quadrant 0 draws both
// sets from set 1 (monsters 1 and 2 in six slots each), quadrant 1 has a
// chance of 100 for set 2 (twelve monsters) against set 3 (ten more).
TEST_F(MapViewerTest, TheQuadrantAndTerrainManagersOpenOnTheShownLevel)
{
    prepare(Edition::Dos);
    // The levels have to be written into the installation before load reads it.
    fixtures::FillMapLevels(*game);
    load();
    open();
    chooseMap(4);
    hover(2, 1, 1);
    // Read before the dialog opens, so the test depends on the difference and not on what the
    // fixture stored.
    const int chance = viewer->getLevel().getSetChance(2);
    QString quadrant;
    seam.answerModal(IDD_MAP_QUAD_MANAGER, [&](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        quadrant = d.GetDlgItemText(IDC_QUAD_NUMBER);
        // A delta of -1 stands for the upper arrow of the spin control, so the chance goes up by
        // one.
        emit d.item<UpDownControl>(IDC_QUAD_SPIN_CHANCE)->deltaPos(-1);
        d.sendCommand(IDOK);
        return shown.result();
    });
    // The dialog runs inside this call. When it returns, the handler has finished and `quadrant`
    // is filled.
    viewer->sendCommand(ID_MANAGE_QUADRANTS);
    EXPECT_EQ(quadrant, "quadrant 2") << "the quadrant under the mouse";
    EXPECT_EQ(viewer->getLevel().getSetChance(2), chance + 1);
    // A change accepted in the quadrant manager makes the level count as changed in the viewer,
    // just like one made directly.
    EXPECT_TRUE(enabled(IDC_BUTTON_MAP_APPLY));

    QStringList terrain;
    seam.answerModal(IDD_MAP_TERRAIN_MANAGER, [&](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        terrain << d.GetDlgItemText(IDC_TERRAIN_DEFAULT) << d.GetDlgItemText(IDC_TERRAIN_LANDSCAPE_0);
        d.sendCommand(IDCANCEL);
        return shown.result();
    });
    viewer->sendCommand(ID_MANAGE_TERRAIN);
    EXPECT_EQ(terrain, QStringList({"Road", "Slabs (&0)"})) << "map 4's terrains";
}

// Lays out the monster sets so that the chances can be worked out by hand. Set 1 holds monsters 1
// and 2 in six slots each, set 2 holds monsters 10 to 21, and set 3 shares 10 and 11 with set 2
// and adds 32 to 41. Everything is written before load, and the window is open when a test begins.
class MonsterChanceTest : public MapViewerTest {
protected:
    void SetUp() override
    {
        prepare(Edition::Dos);
        MapLevel level = fixtures::SampleLevel(Edition::Dos, 0);
        for (int slot = 0; slot < 12; ++slot) {
            level.setMonster(1, slot, slot < 6 ? 1 : 2);
            level.setMonster(2, slot, 10 + slot);
            level.setMonster(3, slot, slot < 2 ? 10 + slot : 30 + slot);
        }
        // Both draws of quadrant 0 use set 1, so the 25 has no influence: each monster fills 6 of
        // 12 slots, which is 50% either way.
        level.setQuadrantSets(0, 1, 1, 25);
        // With a chance of 100 only set 2 counts: one slot of twelve gives 8.33%, and a monster
        // found only in set 3 gets 0%.
        level.setQuadrantSets(1, 2, 3, 100);
        level.writeTo(*game, 0);
        // Fifty names are enough for the highest monster used, 41. The zero byte ends each name.
        for (int n = 0; n < 50; ++n)
            fixtures::PutBytes(*game, Table::Monsters, n, 0, QStringLiteral("BEAST %1").arg(n).toLatin1() + '\0');
        load();
        open();
    }
};

TEST_F(MonsterChanceTest, TheHoveredQuadrantsMonstersAreListedWithTheirChances)
{
    hover(0, 1, 1);
    EXPECT_EQ(monsters(), (QStringList{"(A) BEAST 1 {id 1} | 50.00%", "(B) BEAST 2 {id 2} | 50.00%"}));
    // The item data carries the monster's own number, not its row, which here would be 1.
    EXPECT_EQ(list(IDC_LIST_MONSTERS)->getItemData(1), 2);
    EXPECT_TRUE(list(IDC_LIST_MONSTERS)->isItemSelected(0));

    hover(1, 0, 0);
    const QStringList rows = monsters();
    // Twelve monsters of set 2 and the ten that set 3 adds. Monsters 10 and 11 are in both sets
    // and are listed once.
    ASSERT_EQ(rows.size(), 22);
    EXPECT_EQ(rows[0], "(A) BEAST 10 {id 10} | 8.33%");
    EXPECT_EQ(rows[11], "(L) BEAST 21 {id 21} | 8.33%");
    EXPECT_EQ(rows[12], "(M) BEAST 32 {id 32} | 0.00%") << "only in the second set";
    EXPECT_EQ(list(IDC_LIST_MONSTERS)->getItemCount(), 8);
    EXPECT_EQ(list(IDC_LIST_MORE_MONSTERS)->getItemText(0, 0), "(I) BEAST 18 {id 18}");

    std::vector<int> opened;
    // The lambda writes into a local vector, so it must not be called after this test. The
    // fixture's destructor replaces it.
    RegisterEditorLauncher(kRecordMonster, Generation::Wizardry67,
                           [&opened](const EditorLaunch& launch) { opened.push_back(launch.record); });
    list(IDC_LIST_MONSTERS)->setFocus();
    QTest::keyClick(list(IDC_LIST_MONSTERS), Qt::Key_I, Qt::ShiftModifier);
    QTest::keyClick(viewer.data(), Qt::Key_B, Qt::ShiftModifier);
    QTest::keyClick(viewer.data(), Qt::Key_X, Qt::ShiftModifier); // no 24th monster
    EXPECT_EQ(opened, (std::vector<int>{18, 11}));

    // The emptied list serves as a marker: if the move to (5, 5) refilled it, the count below
    // would not be 0.
    list(IDC_LIST_MONSTERS)->deleteAllItems(); // moves within the quadrant do not fill it again
    hover(1, 5, 5);
    EXPECT_EQ(list(IDC_LIST_MONSTERS)->getItemCount(), 0);
}

TEST_F(MapViewerTest, AChangedLevelIsAskedAboutStoredOnApplyAndDroppedOnDiscard)
{
    CWizardryData& loaded = load(Edition::Dos);
    open();
    EXPECT_FALSE(enabled(IDC_BUTTON_MAP_APPLY));
    chooseMap(0);
    EXPECT_TRUE(seam.asked().empty()) << "the shown level chosen again";

    // The level is changed behind the window's back, so reloadMap has to be called for the two
    // buttons to follow.
    viewer->getLevel().setFeature({3, 3, 3}, 48);
    viewer->reloadMap(false);
    EXPECT_TRUE(enabled(IDC_BUTTON_MAP_APPLY));
    EXPECT_TRUE(enabled(IDC_BUTTON_MAP_DISCARD));
    seam.answerMessage(IDCANCEL);
    chooseMap(4);
    ASSERT_EQ(seam.messages(), QStringList{kQuestion});
    // With Yes, No and Cancel, the third button is Cancel, so pressing Enter by habit neither
    // stores nor drops anything.
    EXPECT_EQ(seam.asked().back().style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
    EXPECT_EQ(maps()->currentIndex(), 0) << "Cancel keeps the level";
    EXPECT_EQ(viewer->getCurrentMap(), 0);
    EXPECT_EQ(viewer->getLevel().getFeature(3, 3, 3), 48);

    viewer->sendCommand(IDC_BUTTON_MAP_APPLY);
    // Reads the block out of the loaded game itself, since the viewer's copy would show the
    // feature even if nothing had been stored.
    const QByteArray stored(reinterpret_cast<const char*>(loaded.getLevelMapBlock(0)), 2768);
    EXPECT_EQ(stored, QByteArray(reinterpret_cast<const char*>(viewer->getLevel().m_pMapBlock.data()), 2768));
    EXPECT_TRUE(loaded.isModified(GameFile::Maps));
    EXPECT_FALSE(enabled(IDC_BUTTON_MAP_APPLY));
    EXPECT_FALSE(enabled(IDC_BUTTON_MAP_DISCARD));

    viewer->getLevel().setFeature({3, 3, 3}, 4);
    viewer->reloadMap(false);
    viewer->sendCommand(IDC_BUTTON_MAP_DISCARD);
    // Discard goes back to the last stored state, so the feature is the 48 applied above and not
    // the value the file began with.
    EXPECT_EQ(viewer->getLevel().getFeature(3, 3, 3), 48) << "as stored";
    EXPECT_FALSE(enabled(IDC_BUTTON_MAP_APPLY));

    // No reloadMap this time: leaving the level has to notice the change from the level itself and
    // not from the state of the buttons.
    viewer->getLevel().setFeature({3, 3, 3}, 8);
    seam.answerMessage(IDNO);
    chooseMap(4);
    EXPECT_EQ(viewer->getCurrentMap(), 4);
    EXPECT_EQ(viewer->getLevel().m_nMap, 4);
    // level(0) is read again from the loaded game, which still holds 48 because 8 was never
    // stored.
    EXPECT_EQ(level(0).getFeature(3, 3, 3), 48) << "No drops the change";
}

TEST_F(MapViewerTest, ClosingAsksOnlyAboutAChangedLevel)
{
    CWizardryData& loaded = load(Edition::Bane);
    open();
    viewer->getLevel().setFeature({2, 5, 1}, 9);
    // Two answers are queued, one for each attempt to close.
    seam.answerMessage(IDCANCEL).answerMessage(IDYES);
    viewer->close();
    EXPECT_TRUE(viewer) << "Cancel keeps the window";
    viewer->close();
    // Qt deletes the window by a posted event, and no event loop runs here to deliver it. Without
    // this call the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
    EXPECT_EQ(seam.messages(), (QStringList{kQuestion, kQuestion}));
    EXPECT_EQ(level(0).getFeature(2, 5, 1), 9) << "Yes stores it";
    EXPECT_TRUE(loaded.isModified());

    open();
    viewer->close(); // unchanged: no question
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
}

TEST_F(MapViewerTest, TheOptionsLiveInTheProfileAsSixWords)
{
    load(Edition::Dos);
    open();
    // A fresh profile: the filter shown, nothing in the legend, the normal scale.
    EXPECT_TRUE(list(IDC_LIST_LEGEND)->isVisible());
    EXPECT_EQ(viewer->GetDlgItemText(IDC_BUTTON_FILTER), "Hide filter controls &>>");
    for (int row = 0; row < list(IDC_LIST_LEGEND)->getItemCount(); ++row)
        EXPECT_FALSE(list(IDC_LIST_LEGEND)->getItemCheck(row)) << row;
    EXPECT_FALSE(view()->getMode() & CMapView::MAPVIEW_SMALL);
    EXPECT_EQ(list(IDC_LIST_LEGEND)->getItemCount(), 20 - 7 + 27) << "no Wizardry VI-only features";

    // Rows are looked up by item number, because the legend leaves out unused items and a row's
    // position is not its number.
    const int text = list(IDC_LIST_LEGEND)->findItemByData(kEventText);
    list(IDC_LIST_LEGEND)->setItemCheck(text, true);
    viewer->item<QAbstractButton>(IDC_CHECK_SMALL_MAP)->click();
    viewer->item<QAbstractButton>(IDC_CHECK_TELEPORTER_NUMBERS)->click();
    EXPECT_TRUE(view()->getMode() & CMapView::MAPVIEW_SMALL);
    viewer->sendCommand(IDC_BUTTON_FILTER);
    EXPECT_FALSE(list(IDC_LIST_LEGEND)->isVisibleTo(viewer));
    EXPECT_EQ(viewer->GetDlgItemText(IDC_BUTTON_FILTER), "<&< Show filter controls");
    // With the filter hidden the view takes over its space, up to the right edge of the button.
    EXPECT_EQ(view()->geometry().right(), viewer->GetDlgItem(IDC_BUTTON_FILTER)->geometry().right());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A value that was not written is read as an empty array, which makes the comparison fail
    // instead of the read.
    const QByteArray stored = registry::ReadBinary(data->getRegKey(), "vmapdata").value_or(QByteArray());
    QByteArray expected(24, '\0');
    expected[0] = 1; // the filter hidden
    // The third and fourth words are a set of bits, one for each legend item. Item n is bit n % 8
    // of byte 8 + n / 8, so an item numbered 21 would be bit 5 of byte 10.
    expected[8 + kEventText / 8] = char(1 << kEventText % 8);
    expected[16] = char(0x10 | 0x40); // small map, teleporters as numbers
    EXPECT_EQ(stored.toHex(), expected.toHex());

    open();
    EXPECT_FALSE(list(IDC_LIST_LEGEND)->isVisibleTo(viewer));
    EXPECT_TRUE(list(IDC_LIST_LEGEND)->getItemCheck(text));
    EXPECT_TRUE(viewer->item<QAbstractButton>(IDC_CHECK_TELEPORTER_NUMBERS)->isChecked());
    EXPECT_TRUE(view()->getMode() & CMapView::MAPVIEW_SMALL);

    viewer->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Written after the old window is gone, so that nothing it may store while closing can replace
    // it. Twenty bytes of 0xFF would hide the filter and tick every item if they were read, so the
    // opposite state below shows that they were ignored.
    registry::WriteBinary(data->getRegKey(), "vmapdata", QByteArray(20, char(0xFF)));
    open();
    EXPECT_TRUE(list(IDC_LIST_LEGEND)->isVisibleTo(viewer)) << "a value too short counts as none";
    EXPECT_FALSE(list(IDC_LIST_LEGEND)->getItemCheck(text));
}

TEST_F(MapViewerTest, ALegendClickOnSelectedRowsShowsThemAllAtOnce)
{
    CWizardryData& loaded = load(Edition::Dos);
    GiveTiles(loaded);
    open();
    CExtListCtrl* legend = list(IDC_LIST_LEGEND);
    const int fountain = legend->findItemByData(3);
    const int sconce = legend->findItemByData(4);
    const int fight = legend->findItemByData(kEventFight);
    for (const int row : {fountain, sconce, fight})
        legend->setItemSelected(row, true);
    const auto click = [legend](int row) {
        // The click has to land on the check box image of the row. A click on its text would be an
        // ordinary selection.
        QTest::mouseClick(legend->viewport(), Qt::LeftButton, {}, legend->stateImageRect(row).center());
    };
    // Only one of the three selected rows is clicked, yet all three are expected to end up ticked.
    click(sconce); // goes to every selected row
    for (const int row : {fountain, sconce, fight})
        EXPECT_TRUE(legend->getItemCheck(row)) << row;
    const QImage shown = view()->paintWholeMap();
    const auto tileAt = [&](const QImage& image, int q, int x, int y) {
        // The quadrant's origin moves with scrolling, while the painted image covers the whole
        // map. Adding the scroll position turns the one into the other.
        const QPoint o = view()->getQuadrantPixelOrigin(q) + view()->getScrollPos();
        // Aims at the middle of a cell of 15 pixels: (5, 5) gives 15 * 5 + 8 = 83 across and 15 *
        // 2 + 8 = 38 down.
        return TileAt(image, o + QPoint(15 * x + 8, 15 * (7 - y) + 8));
    };
    // Legend item n is drawn with the tile named n + 4, so the fountain, item 3, is tile 7.
    EXPECT_EQ(tileAt(shown, 1, 5, 5), Named(7)) << "the fountain";
    EXPECT_EQ(tileAt(shown, 2, 6, 1), Named(8) + 2) << "the sconce";
    EXPECT_EQ(tileAt(shown, 1, 3, 3), Named(kEventFight + 4));

    const int text = legend->findItemByData(kEventTeleporter);
    click(text); // a row outside the selection
    EXPECT_EQ(tileAt(view()->paintWholeMap(), 0, 1, 1), Named(kEventTeleporter + 4)) << "drawn at once";
}

// Level 0 reaches far: four lone quadrants on a diagonal from the bottom-left
// corner, then a block of four at the top-right. The editor opens on the block,
// the most quadrants its view holds whole, and so does choosing the level again.
TEST_F(MapViewerTest, ALevelOpensScrolledOnItsQuadrants)
{
    prepare(Edition::Dos);
    MapLevel far(Edition::Dos);
    // The lone quadrants stand at 8, 28, 48 and 68 in both directions, so no two of them touch.
    for (int q = 0; q < 4; ++q)
        far.setQuadrant(q, 8 + 20 * q, 8 + 20 * q);
    // Quadrants 4 to 7 stand at (100, 100), (108, 100), (100, 108) and (108, 108) and form a
    // square of 16 by 16 cells.
    for (int q = 4; q < 8; ++q)
        far.setQuadrant(q, 100 + 8 * ((q - 4) % 2), 100 + 8 * ((q - 4) / 2));
    far.writeTo(*game, 0);
    load();
    open();
    const auto wholeInView = [this] {
        // The strip that the scroll bars may cover is taken off, so a quadrant partly behind one
        // does not count as whole.
        const int bar = view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QRect page({}, view()->contentsRect().size() - QSize(bar, bar));
        QList<int> shown;
        // A quadrant measures 120 pixels, 8 cells of 15.
        for (int q = 0; q < 8; ++q)
            if (page.contains(QRect(view()->getQuadrantPixelOrigin(q), QSize(120, 120))))
                shown << q;
        return shown;
    };
    // If the whole level fitted into the view, any scroll position would show the block and the
    // test would prove nothing.
    ASSERT_GT(view()->paintWholeMap().width(), view()->contentsRect().width()) << "the level is wider than the view";
    EXPECT_EQ(wholeInView(), (QList<int>{4, 5, 6, 7}));

    // The view is moved away from the block and another level is chosen in between, so that the
    // position found at the end comes from opening level 0 again.
    view()->setScrollPos({});
    chooseMap(1);
    chooseMap(0);
    EXPECT_EQ(wholeInView(), (QList<int>{4, 5, 6, 7}));
}

TEST_F(MapViewerTest, ScreenshotOfALevelOnTheDemoInstallation)
{
    const struct {
        Edition edition;
        const char* name;
        QSize cells; // of level 6
    } cases[] = {{Edition::Dos, "dos", {32, 32}}, {Edition::Bane, "vi", {32, 24}}};
    for (const auto& [edition, name, cells] : cases) {
        SCOPED_TRACE(name);
        // The demo's game, with names for its monsters.
        prepare(edition);
        // The count comes from the edition's own table, so each monster of either game gets a name
        // for the lists.
        for (int n = 0; n < fixtures::PlaceOf(edition, Table::Monsters).count; ++n)
            fixtures::PutBytes(*game, Table::Monsters, n, 0, QStringLiteral("MONSTER %1").arg(n).toLatin1() + '\0');
        if (edition == Edition::Bane) {
            fixtures::WriteW6Pictures(gameFolder());
        } else {
            fixtures::WriteW7Pictures(gameFolder());
            fixtures::WriteFile(gameFolder(), "MON14.PIC", fixtures::MapTilePictureBytes());
        }
        load();
        // The viewer reads its options when it opens, so they are written first. All legend bits
        // are set, the first word leaves the filter shown, and 0x40 asks for teleporter numbers
        // without the small map.
        registry::WriteBinary(data->getRegKey(), "vmapdata",
                              QByteArray::fromHex("00000000"
                                                  "00000000"
                                                  "ffffffff"
                                                  "ffffffff"
                                                  "40000000"
                                                  "00000000"));
        open();
        viewer->resize(980, 820);
        chooseMap(6);
        hover(2, 3, 4);
        QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
        EXPECT_TRUE(viewer->grab().save(QString(QUILL_SCREENSHOTS "/map_editor_%1.png").arg(name)));
        // An index above 0 shows that the tile pictures were found, without which the screenshot
        // would lack its symbols.
        EXPECT_GT(data->getMapTileIndex(kEventTeleporter + 4), 0);
        // At the normal scale 32 by 24 cells make an image of 480 by 360 pixels.
        EXPECT_EQ(viewer->getMapView()->paintWholeMap().size(), cells * 15);
        // open() overwrites the pointer, so each window has to be destroyed before the next round
        // or nothing would be left to close it.
        viewer->DestroyWindow();
    }
}

} // namespace
