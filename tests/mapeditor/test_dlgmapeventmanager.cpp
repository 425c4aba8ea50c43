#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/dlgmapeventmanager.h"
#include "mapeditor/mapeventdialogs.h"
#include "mapeditor/mapeventtree.h"
#include "mapeditor/maptexts.h"
#include "mapeditor/mapview.h"
#include "ui/extlistctrl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <set>

namespace {

using fixtures::Edition;
using fixtures::MapEvent;
using fixtures::MapLevel;

constexpr int kMap = 2;
constexpr const char* kFull =
    "All event slots for current map are used up. Delete any existing event to add a new one.";
constexpr const char* kPreserve =
    "You have changed map information. Preserve the changes and transfer them to main map dialog?";

// A new event of each type as the games start one: its stored kind and parameters.
struct NewEvent {
    int type;
    int kind;
    int param2;
    int param3;
    int param4;
};
const NewEvent kNewEvents[] = {
    {21, 1, 0, 0, 0},     {22, 2, 3, 0x101, 1}, {23, 3, 0, 0, 0},    {24, 4, 0, 0, 0},     {25, 15, 0, 0, 0},
    {26, 5, 0, 0, 0},     {27, 6, 0, 0, 0},     {28, 9, 0, 0x11, 0}, {29, 10, 0, 0, 0},    {30, 11, 0, 0, 0},
    {31, 12, 0, 0, 0},    {32, 13, 0, 0, 0},    {33, 14, 0, 0, 0},   {34, 16, 0, 0, 0},    {35, 18, 0, 0, 1},
    {36, 19, 0, 0, 0},    {37, 21, 0, 0, 0},    {38, 23, 0, 0, 0},   {39, 25, 0x11, 1, 0}, {40, 7, 0, 0, 0},
    {41, 7, 0, 0x200, 0}, {42, 7, 0, 1, 6},     {43, 7, 0, 3, 0},    {44, 8, 0, 0, 0},     {45, 22, 0, 0, 0},
    {46, 24, 0, 0, 0},    {47, 17, 0, 0, 0},
};

const NewEvent& NewEventOf(int type)
{
    return kNewEvents[type - kEventTeleporter];
}

class EventManagerTest : public MapTest {
protected:
    // Level 2 with a text on cell (2, 2) of quadrant 1 and a loot on (3, 3), the other events given.
    void loadLevel(Edition edition, const std::vector<MapEvent>& more = {})
    {
        prepare(edition);
        source = MapLevel(edition);
        for (int q = 0; q < 4; ++q)
            source.setQuadrant(q, 8 + 8 * q, 8);
        events = {{1, 2, 2, 16, 0, 0, 0x0040, 0, 3}, {1, 3, 3, 3, 0, 0, 0x0105, 2, 4}};
        events.insert(events.end(), more.begin(), more.end());
        for (const MapEvent& event : events)
            source.addEvent(event);
        source.writeTo(*game, kMap);
        load();
        editorLevel = level(kMap);
    }

    // Runs the manager on the editor's level and legend; `work` acts in it, then `end` is pressed.
    int run(const std::function<void(CDlgMapEventManager&)>& work, int end = IDOK, quint64 legend = 0)
    {
        CDlgMapEventManager manager(nullptr);
        manager.setMap(&editorLevel, quint32(legend), quint32(legend >> 32), 0);
        seam.answerModal(IDD_MAP_EVENT_MANAGER, [&](QDialog& shown) {
            auto& d = static_cast<CDlgMapEventManager&>(shown);
            d.show(); // for the mouse
            work(d);
            d.sendCommand(end);
            return shown.result();
        });
        return manager.DoModal();
    }

    static CMapEventTree* Tree(Dialog& d) { return d.item<CMapEventTree>(IDC_EVENT_TREE); }
    static bool Enabled(Dialog& d, int id) { return d.GetDlgItem(id)->isEnabled(); }

    // A click on the cell in the manager's map.
    static void Pick(Dialog& d, int q, int x, int y)
    {
        auto* view = d.item<CMapView>(IDC_MANAGER_VIEW);
        const int cell = view->getCellWidth();
        const QPoint at = view->getQuadrantPixelOrigin(q) + QPoint(x * cell + cell / 2, (7 - y) * cell + cell / 2);
        QTest::mouseClick(view, Qt::LeftButton, {}, at + view->contentsRect().topLeft());
    }

    // New with the type chosen in Select Event Type; the new event's dialog is cancelled.
    void addEvent(Dialog& d, int type)
    {
        seam.answerModal(IDD_SELECT_EVENT_TYPE, [type](QDialog& shown) {
            auto& select = static_cast<Dialog&>(shown);
            auto* list = select.item<CExtListCtrl>(IDC_EVENT_TYPE_LIST);
            list->setCurrentItem(list->topLevelItem(list->findItemByData(type)));
            select.sendCommand(IDOK);
            return shown.result();
        });
        seam.answerModal(GetEventDialogId(type), [](QDialog& shown) {
            static_cast<Dialog&>(shown).sendCommand(IDCANCEL);
            return shown.result();
        });
        d.sendCommand(IDC_MANAGER_NEW);
    }

    QByteArray eventBlock(const CMapData& map) const
    {
        return QByteArray(reinterpret_cast<const char*>(map.m_pEventBlock.data()), g_nEventBlockSize);
    }

    MapLevel source{Edition::Dos};
    std::vector<MapEvent> events;
    CMapData editorLevel;
};

TEST_F(EventManagerTest, NewOffersTheEditionsTypes)
{
    for (const auto& [edition, count] : {std::pair{Edition::Bane, 23}, std::pair{Edition::Dos, 27}}) {
        loadLevel(edition);
        QList<int> types;
        run(
            [&](Dialog& d) {
                seam.answerModal(IDD_SELECT_EVENT_TYPE, [this, &types](QDialog& shown) {
                    auto& select = static_cast<Dialog&>(shown);
                    auto* list = select.item<CExtListCtrl>(IDC_EVENT_TYPE_LIST);
                    for (int row = 0; row < list->getItemCount(); ++row)
                        types << list->getItemData(row);
                    EXPECT_EQ(list->getFirstSelectedItem(), 0);
                    list->clearSelection();
                    seam.answerMessage(IDOK);
                    select.sendCommand(IDOK); // stays: no type chosen
                    EXPECT_EQ(seam.messages().back(), "Please, select a type!");
                    select.sendCommand(IDCANCEL);
                    return shown.result();
                });
                d.sendCommand(IDC_MANAGER_NEW);
            },
            IDCANCEL);
        EXPECT_EQ(types.size(), count);
        EXPECT_EQ(types.contains(kEventLadder), edition != Edition::Bane);
        EXPECT_EQ(types.contains(kEventUnknown17), edition != Edition::Bane);
        EXPECT_EQ(types.front(), kEventTeleporter);
    }
}

TEST_F(EventManagerTest, EveryTypeIsAddedMovedAndDeletedInTheLevelsSlots)
{
    // Wizardry VI has no ladder, NPC theft, no monsters zone or unknown kind 17.
    const std::set<int> notInBane{kEventLadder, kEventNpcTheft, kEventNoMonstersZone, kEventUnknown17};
    for (const Edition edition : {Edition::Bane, Edition::Dos}) {
        SCOPED_TRACE(int(edition));
        loadLevel(edition, {{0, 4, 4, 4, 0, 0, 0, 1, 0}, {3, 1, 1, 16, 0, 0, 0, 0, 0}});
        std::vector<int> added;
        for (const NewEvent& event : kNewEvents) {
            if (edition != Edition::Bane || !notInBane.contains(event.type))
                added.push_back(event.type);
        }
        // The second new event goes up before the first; the third is deleted.
        std::vector<int> order = added;
        std::swap(order[0], order[1]);
        order.erase(order.begin() + 2);
        const auto editorTypeAt = [&order](int n) { return n ? order[std::size_t(n - 1)] : int(kEventText); };
        const int result = run([&](Dialog& d) {
            Pick(d, 1, 2, 2);
            EXPECT_EQ(d.GetDlgItemText(IDC_MANAGER_CELL), "Quadrant 1 (2, 2)  ");
            EXPECT_EQ(d.GetDlgItemText(IDC_MANAGER_EVENT_COUNT), "1");
            for (const int type : added)
                addEvent(d, type); // each after the one New selected
            EXPECT_EQ(d.GetDlgItemText(IDC_MANAGER_EVENT_COUNT), QString::number(1 + int(added.size())));
            CMapEventTree* tree = Tree(d);
            tree->setCurrentItem(tree->topLevelItem(2));
            d.sendCommand(IDC_MANAGER_UP);
            EXPECT_EQ(tree->indexOfTopLevelItem(tree->currentItem()), 1);
            tree->setCurrentItem(tree->topLevelItem(3));
            d.sendCommand(IDC_MANAGER_DELETE);
            EXPECT_EQ(tree->indexOfTopLevelItem(tree->currentItem()), 3) << "the next one takes its place";
            // Each item still names the slot of its event: Modify opens it.
            QStringList opened;
            for (int n = 0; n < tree->topLevelItemCount(); ++n) {
                tree->setCurrentItem(tree->topLevelItem(n));
                const int type = editorTypeAt(n);
                seam.answerModal(GetEventDialogId(type), [&opened](QDialog& shown) {
                    opened << shown.windowTitle();
                    static_cast<Dialog&>(shown).sendCommand(IDCANCEL);
                    return shown.result();
                });
                d.sendCommand(IDC_MANAGER_MODIFY);
            }
            QStringList expected;
            for (int n = 0; n < tree->topLevelItemCount(); ++n)
                expected << QStringLiteral("%1 '%2' event")
                                .arg(editorTypeAt(n) == kEventUnknown17 ? "View" : "Modify",
                                     GetMapEventTypeName(editorTypeAt(n)));
            EXPECT_EQ(opened, expected);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(editorLevel.m_bChanged);

        // The level as the game would hold it: the cell's text, then the new
        // events in their order, every other event where it was.
        MapLevel expected(edition);
        for (int q = 0; q < 4; ++q)
            expected.setQuadrant(q, 8 + 8 * q, 8);
        for (const MapEvent& event : events) {
            expected.addEvent(event);
            if (event.quadrant == 1 && event.x == 2 && event.y == 2)
                for (const int type : order) {
                    const NewEvent& n = NewEventOf(type);
                    expected.addEvent({1, 2, 2, n.kind, 0, n.param2, n.param3, n.param4, 0});
                }
        }
        EXPECT_EQ(eventBlock(editorLevel), expected.eventBlock());
    }
}

TEST_F(EventManagerTest, NewInAFullLevelChangesNothing)
{
    // Every slot used: the cell's text, the loot and texts in quadrant 2 in every other slot.
    loadLevel(Edition::Dos);
    std::vector<MapEvent> more;
    for (int n = 0; n < g_nMapEventCount - int(events.size()); ++n)
        more.push_back({2, n % 8, n / 8 % 8, 16, 0, 0, 0, 0, 0});
    loadLevel(Edition::Dos, more);
    const CMapData before = editorLevel;
    QString count;
    int items = 0;
    const int result = run(
        [&](Dialog& d) {
            Pick(d, 1, 2, 2);
            seam.answerModal(IDD_SELECT_EVENT_TYPE, [](QDialog& shown) {
                static_cast<Dialog&>(shown).sendCommand(IDOK); // the first type
                return shown.result();
            });
            seam.answerMessage(IDOK);
            d.sendCommand(IDC_MANAGER_NEW);
            count = d.GetDlgItemText(IDC_MANAGER_EVENT_COUNT);
            items = Tree(d)->topLevelItemCount();
        },
        IDOK);
    EXPECT_EQ(seam.messages(), QStringList{kFull});
    EXPECT_EQ(seam.asked().back().style, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(count, "1");
    EXPECT_EQ(items, 1);
    EXPECT_EQ(result, IDCANCEL) << "nothing changed";
    EXPECT_EQ(editorLevel.m_pEventBlock, before.m_pEventBlock);
}

TEST_F(EventManagerTest, TheButtonsActOnlyOnAnEventOfTheCell)
{
    loadLevel(Edition::Dos, {{1, 2, 2, 3, 0, 0, 0x0003, 1, 0}}); // a second event: loot activating 3
    struct Buttons {
        bool up, down, remove, modify, add;
        bool operator==(const Buttons&) const = default;
    };
    std::vector<Buttons> seen;
    const auto buttons = [&seen](Dialog& d) {
        seen.push_back({Enabled(d, IDC_MANAGER_UP), Enabled(d, IDC_MANAGER_DOWN), Enabled(d, IDC_MANAGER_DELETE),
                        Enabled(d, IDC_MANAGER_MODIFY), Enabled(d, IDC_MANAGER_NEW)});
    };
    run(
        [&](Dialog& d) {
            buttons(d); // cell (0, 0, 0): no event
            Pick(d, 1, 2, 2);
            buttons(d); // the first of two selected
            CMapEventTree* tree = Tree(d);
            tree->setCurrentItem(tree->topLevelItem(1));
            buttons(d);
            tree->setCurrentItem(tree->topLevelItem(1)->child(0)); // a reference
            buttons(d);
            const CMapData before = editorLevel;
            for (const int id : {IDC_MANAGER_UP, IDC_MANAGER_DOWN, IDC_MANAGER_DELETE, IDC_MANAGER_MODIFY})
                d.sendCommand(id);
            EXPECT_EQ(tree->topLevelItemCount(), 2);
        },
        IDCANCEL);
    const Buttons none{false, false, false, false, true};
    const Buttons first{false, true, true, true, true};
    const Buttons last{true, false, true, true, true};
    const Buttons child{false, false, false, false, false};
    EXPECT_EQ(seen, (std::vector<Buttons>{none, first, last, child}));
}

TEST_F(EventManagerTest, TheFilterMarksTheCheckedTypesOnTheMap)
{
    loadLevel(Edition::Dos, {{1, 5, 5, 25, 0, 0x11, 1, 0}}); // a fountain on (5, 5)
    GiveTiles(*data);
    // The editor's legend: every feature class, the loot and the text.
    const quint64 legend = 0xFFFFF | quint64(1) << kEventLoot | quint64(1) << kEventText;
    const CMapData before = editorLevel;
    run(
        [&](Dialog& d) {
            auto* filter = d.item<CExtListCtrl>(IDC_MANAGER_FILTER);
            auto* view = d.item<CMapView>(IDC_MANAGER_VIEW);
            const auto markAt = [view](int x, int y) {
                const int cell = view->getCellWidth();
                const QPoint o = view->getQuadrantPixelOrigin(1) + view->getScrollPos();
                return TileAt(view->paintWholeMap(), o + QPoint(cell * x + cell / 2, cell * (7 - y) + cell / 2));
            };
            const auto checked = [filter](int type) { return filter->getItemCheck(filter->findItemByData(type)); };
            EXPECT_TRUE(checked(kEventLoot));
            EXPECT_TRUE(checked(kEventText));
            EXPECT_FALSE(checked(kEventFountain));
            EXPECT_EQ(markAt(3, 3), Named(kEventLoot + 4));
            EXPECT_NE(markAt(5, 5), Named(kEventFountain + 4));

            // One click on the box of a selected row changes both selected rows.
            const int loot = filter->findItemByData(kEventLoot);
            const int fountain = filter->findItemByData(kEventFountain);
            filter->setItemSelected(loot, true);
            filter->setItemSelected(fountain, true);
            QTest::mouseClick(filter->viewport(), Qt::LeftButton, {}, filter->stateImageRect(fountain).center());
            EXPECT_TRUE(checked(kEventFountain));
            EXPECT_TRUE(checked(kEventLoot)) << "set as the clicked row was";
            EXPECT_EQ(markAt(5, 5), Named(kEventFountain + 4));
            QTest::mouseClick(filter->viewport(), Qt::LeftButton, {}, filter->stateImageRect(loot).center());
            EXPECT_FALSE(checked(kEventLoot));
            EXPECT_FALSE(checked(kEventFountain));
            EXPECT_NE(markAt(3, 3), Named(kEventLoot + 4));
        },
        IDCANCEL, legend);
    EXPECT_EQ(editorLevel.m_pEventBlock, before.m_pEventBlock) << "the filter is no change of the level";
    EXPECT_TRUE(seam.messages().empty());
}

TEST_F(EventManagerTest, TheCopyGoesBackOnOkOrOnYesAndOnlyWhenItChanged)
{
    loadLevel(Edition::Dos);
    const CMapData before = editorLevel;
    const auto deleteText = [](Dialog& d) {
        Pick(d, 1, 2, 2);
        d.sendCommand(IDC_MANAGER_DELETE);
    };
    // Nothing changed: OK has nothing to hand back, and Cancel asks nothing.
    EXPECT_EQ(run([](Dialog& d) { Pick(d, 1, 3, 3); }), IDCANCEL);
    EXPECT_EQ(run([](Dialog&) {}, IDCANCEL), IDCANCEL);
    EXPECT_TRUE(seam.messages().empty());

    // Cancel with changes: Cancel keeps the dialog and its changes, No drops them.
    EXPECT_EQ(run(
                  [&](Dialog& d) {
                      deleteText(d);
                      seam.answerMessage(IDCANCEL).answerMessage(IDNO);
                      d.sendCommand(IDCANCEL);
                      EXPECT_TRUE(d.isVisible());
                      EXPECT_EQ(d.GetDlgItemText(IDC_MANAGER_EVENT_COUNT), "0");
                  },
                  IDCANCEL),
              IDCANCEL);
    EXPECT_EQ(seam.messages(), (QStringList{kPreserve, kPreserve}));
    EXPECT_EQ(seam.asked().back().style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
    EXPECT_EQ(editorLevel.m_pEventBlock, before.m_pEventBlock);
    EXPECT_FALSE(editorLevel.m_bChanged);

    // Yes hands the copy back, as OK does.
    EXPECT_EQ(run(
                  [&](Dialog& d) {
                      deleteText(d);
                      seam.answerMessage(IDYES);
                  },
                  IDCANCEL),
              IDOK);
    EXPECT_TRUE(editorLevel.m_bChanged);
    EXPECT_EQ(editorLevel.findCellEvents({1, 2, 2}, nullptr), -1);
    editorLevel = before;
    EXPECT_EQ(run(deleteText), IDOK);
    EXPECT_EQ(editorLevel.findCellEvents({1, 2, 2}, nullptr), -1);
}

} // namespace
