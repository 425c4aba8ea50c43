#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/mapeventdialogs.h"
#include "mapeditor/mapevents.h"
#include "mapeditor/mapeventtree.h"
#include "mapeditor/maptexts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

using fixtures::Edition;
using fixtures::MapEvent;
using fixtures::MapLevel;

constexpr int kMap = 3;
constexpr int kOtherMap = 4;
const MapCellPos kCell{1, 2, 2};

// Level 3: on the tree's cell a loot that activates 7 and deactivates itself
// (ID 5), a text carrying 7 and an event manager of event 9 on map 4; a skill
// test (ID 7) that activates 7 itself on success and 5 on failure, and a wall
// inverter (ID 7) elsewhere. Map 4 holds two events of ID 9, one on the same
// cell as the tree's.
const MapEvent kLevel[] = {
    {1, 2, 2, 3, 0, 0, 0x0400 | 7, 2, 5},          // loot
    {1, 2, 2, 16, 7000, 0, 0, 0, 7},               // text
    {1, 2, 2, 11, 0, 0, 9 | kOtherMap << 8, 0, 0}, // event manager
    {0, 1, 1, 22, 7, 5, 0, 0, 7},                  // skill test
    {1, 4, 4, 7, 0, 0, 0x0003, 0, 7},              // wall inverter
};
const MapEvent kOtherLevel[] = {
    {1, 2, 2, 16, 7003, 0, 0, 0, 9},
    {2, 5, 5, 16, 7000, 0, 0, 0, 9},
};

class MapEventTreeTest : public MapTest {
protected:
    void SetUp() override
    {
        prepare(Edition::Dos).text.groups.push_back({7000, {"A SIGN"}});
        game->text.groups.push_back({7003, {"A SCRATCH"}});
        MapLevel source(Edition::Dos);
        for (const MapEvent& event : kLevel)
            source.addEvent(event);
        source.writeTo(*game, kMap);
        MapLevel other(Edition::Dos);
        for (const MapEvent& event : kOtherLevel)
            other.addEvent(event);
        other.writeTo(*game, kOtherMap);
        load();
        map = level(kMap);
        loaded = map;
        slot = [source](int q, int x, int y, int nth) { return source.slotOf(q, x, y, nth); };
        tree.resize(700, 500);
        tree.setEditable(true);
        tree.fill(&map, kCell);
    }

    QTreeWidgetItem* top(int n) const { return tree.topLevelItem(n); }
    static QStringList Texts(const QTreeWidgetItem* parent)
    {
        QStringList texts;
        for (int n = 0; n < parent->childCount(); ++n)
            texts << parent->child(n)->text(0);
        return texts;
    }
    static QList<int> Slots(const QTreeWidgetItem* parent)
    {
        QList<int> indexes;
        for (int n = 0; n < parent->childCount(); ++n)
            indexes << CMapEventTree::eventIndex(parent->child(n));
        return indexes;
    }
    static bool Expandable(const QTreeWidgetItem* item)
    {
        return item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    }

    // Opens the item by a double click; the event's dialog answers with `work`, then OK.
    void open(QTreeWidgetItem* item, const std::function<void(Dialog&)>& work = {})
    {
        seam.answerModal(GetEventDialogId(map.getEventType(CMapEventTree::eventIndex(item))), [work](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            if (work)
                work(d);
            d.sendCommand(IDOK);
            if (shown.isVisible())
                d.sendCommand(IDCANCEL);
            return shown.result();
        });
        tree.show();
        DoubleClickItem(&tree, item);
    }

    CMapData map;
    CMapData loaded;
    std::function<int(int, int, int, int)> slot;
    CMapEventTree tree;
};

TEST_F(MapEventTreeTest, TheCellsEventsStandAtTheTopWithTheirReferencesBelow)
{
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.currentItem(), top(0));
    for (int n = 0; n < 3; ++n) {
        const int i = slot(1, 2, 2, n);
        EXPECT_EQ(CMapEventTree::eventIndex(top(n)), i);
        EXPECT_EQ(top(n)->text(0), FormatMapEvent(map, i, kMap, kCell, false));
        EXPECT_EQ(CMapEventTree::itemImage(top(n)), data->getGlyphIndex(map.getEventType(i)));
    }
    EXPECT_TRUE(top(0)->text(0).startsWith("[5]"));

    // The loot's references: what it activates, then itself.
    ASSERT_EQ(top(0)->childCount(), 2);
    const QTreeWidgetItem* activates = top(0)->child(0);
    QTreeWidgetItem* itself = top(0)->child(1);
    EXPECT_EQ(CMapEventTree::eventIndex(activates), -1);
    EXPECT_EQ(CMapEventTree::refEventId(activates), 7);
    EXPECT_EQ(CMapEventTree::itemImage(activates), 47 + kRefActivates);
    EXPECT_TRUE(Expandable(activates));
    EXPECT_FALSE(Expandable(itself)) << "deactivating itself lists nothing";
    itself->setExpanded(true);
    EXPECT_EQ(itself->childCount(), 0);
    EXPECT_EQ(top(1)->childCount(), 0) << "a text names no event";

    CMapData empty;
    tree.fill(&empty, {0, 0, 0});
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(tree.currentItem(), nullptr);
}

TEST_F(MapEventTreeTest, AReferenceListsTheEventsOfItsIdOnItsMapWhenExpanded)
{
    QTreeWidgetItem* activates = top(0)->child(0);
    activates->setExpanded(true);
    // The skill test (quadrant 0) before the text on the tree's cell: slot order.
    EXPECT_EQ(Slots(activates), (QList<int>{slot(0, 1, 1, 0), slot(1, 2, 2, 1), slot(1, 4, 4, 0)}));
    EXPECT_TRUE(Texts(activates)[0].startsWith("Q0 (1,1) - [7]")) << Texts(activates)[0].toStdString();
    EXPECT_TRUE(Texts(activates)[1].startsWith("This Cell - [7]"));

    // The skill test activates its own ID: the chain nests as deep as it is expanded.
    QTreeWidgetItem* again = activates->child(0)->child(0);
    ASSERT_EQ(CMapEventTree::refEventId(again), 7);
    again->setExpanded(true);
    EXPECT_EQ(Slots(again), Slots(activates));

    // Map 4's events of ID 9, as the game data holds them, never "This Cell".
    QTreeWidgetItem* other = top(2)->child(0);
    ASSERT_EQ(CMapEventTree::refMap(other), kOtherMap);
    other->setExpanded(true);
    EXPECT_EQ(Texts(other), (QStringList{"Q1 (2,2) - [9] Text , Content: 0x1B5B 'A SCRATCH...'",
                                         "Q2 (5,5) - [9] Text , Content: 0x1B58 'A SIGN...'"}));

    // An ID no event carries loses its button at the first expansion.
    map.setEventId(slot(0, 1, 1, 0), 0);
    map.setEventId(slot(1, 2, 2, 1), 0);
    map.setEventId(slot(1, 4, 4, 0), 0);
    tree.fill(&map, kCell);
    top(0)->child(0)->setExpanded(true);
    EXPECT_EQ(top(0)->child(0)->childCount(), 0);
    EXPECT_FALSE(Expandable(top(0)->child(0)));
}

TEST_F(MapEventTreeTest, TheStarKeyExpandsNothing)
{
    tree.setCurrentItem(top(0));
    seam.answerMessage(IDOK);
    QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
    QApplication::sendEvent(&tree, &star);
    EXPECT_EQ(seam.messages(),
              QStringList{"This option is disabled due to high possibility of infinite item nesting..."});
    EXPECT_EQ(seam.asked().back().style, unsigned(MB_ICONWARNING));
    EXPECT_EQ(top(0)->child(0)->childCount(), 0);
}

TEST_F(MapEventTreeTest, OnlyTheCellsOwnEventsOpenForEditingInAnEditableTree)
{
    top(0)->setExpanded(true);
    QTreeWidgetItem* activates = top(0)->child(0);
    activates->setExpanded(true);
    QStringList captions;
    const auto caption = [&captions](Dialog& d) { captions << d.windowTitle(); };
    open(top(1), caption);
    open(activates->child(1), caption); // the same text below a reference
    tree.setEditable(false);
    open(top(1), caption);
    EXPECT_EQ(captions, (QStringList{"Modify 'Text' event", "View 'Text' event", "View 'Text' event"}));
    EXPECT_TRUE(activates->isExpanded()) << "a double click that opened a dialog does not fold";
    EXPECT_EQ(map.m_pEventBlock, loaded.m_pEventBlock);
}

TEST_F(MapEventTreeTest, AnEditedEventMovesBelowTheReferencesToItsNewId)
{
    QTreeWidgetItem* seven = top(0)->child(0);
    seven->setExpanded(true);
    QTreeWidgetItem* five = seven->child(0)->child(1); // the skill test's failure: event 5
    ASSERT_EQ(CMapEventTree::refEventId(five), 5);
    five->setExpanded(true);
    ASSERT_EQ(Slots(five), (QList<int>{slot(1, 2, 2, 0)}));

    // The text of the cell takes ID 5.
    const int text = slot(1, 2, 2, 1);
    open(top(1), [](Dialog& d) {
        auto* ids = d.item<QComboBox>(IDC_EVENT_ID);
        ids->setCurrentIndex(5);
        emit ids->activated(5);
    });
    EXPECT_EQ(map.getEventId(text), 5);
    EXPECT_TRUE(top(1)->text(0).startsWith("[5]"));
    EXPECT_EQ(Slots(seven), (QList<int>{slot(0, 1, 1, 0), slot(1, 4, 4, 0)})) << "gone below 7";
    EXPECT_EQ(Slots(five), (QList<int>{slot(1, 2, 2, 0), text})) << "listed below 5 in slot order";
}

TEST_F(MapEventTreeTest, AConfirmedWallInverterTellsTheWindow)
{
    int told = 0;
    QObject::connect(&tree, &CMapEventTree::wallInverterConfirmed, &tree, [&told] { ++told; });
    tree.fill(&map, {1, 4, 4});
    open(top(0));
    EXPECT_EQ(told, 1);
    tree.fill(&map, kCell);
    open(top(1));
    EXPECT_EQ(told, 1) << "a text is no wall inverter";
}

TEST_F(MapEventTreeTest, EventsOfUnknownKindsAndIdsPastTheListAreShownAndLeftAlone)
{
    // A kind no type knows, and a hidden thing that activates ID 200, which no list offers.
    MapLevel source(Edition::Dos);
    source.addEvent({1, 2, 2, 30, 1, 2, 3, 4, 0});
    source.addEvent({1, 2, 2, 8, 0, 0, 200, 0, 0});
    source.addEvent({0, 0, 0, 16, 0, 0, 0, 0, 200});
    map = Model(source, kMap);
    loaded = map;
    tree.fill(&map, kCell);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(CMapEventTree::itemImage(top(0)), data->getGlyphIndex(kEventUnknown));
    QTreeWidgetItem* far = top(1)->child(0);
    ASSERT_EQ(CMapEventTree::refEventId(far), 200);
    far->setExpanded(true);
    EXPECT_EQ(Slots(far), (QList<int>{source.slotOf(0, 0, 0)}));

    QString caption;
    open(top(0), [&caption](Dialog& d) { caption = d.windowTitle(); });
    EXPECT_TRUE(caption.startsWith("View ")) << caption.toStdString();
    open(top(1));
    EXPECT_EQ(map.m_pEventBlock, loaded.m_pEventBlock);
    EXPECT_FALSE(map.m_bChanged);
}

} // namespace
