#include "maplevels.h"
#include "maptest.h"

#include "mapeditor/dlgmapeventids.h"
#include "mapeditor/mapevents.h"
#include "ui/extlistctrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

constexpr int kMap = 5;

class EventIdsTest : public MapTest {
protected:
    // Level 5 starts IDs 3 and 9 inactive (of Wizardry VI's rows of 10 bytes);
    // ID 4 is carried by a text and a loot, ID 6 by a fight.
    void SetUp() override
    {
        prepare(Edition::Bane);
        const int row = kMap * 10;
        for (int k = 0; k < 10; ++k)
            game->newGame[row + k] = 0;
        game->newGame[row] = char(1 << 3);
        game->newGame[row + 1] = char(1 << 1);
        source.addEvent({3, 5, 5, 3, 0, 0, 0, 1, 4});
        source.addEvent({1, 2, 2, 16, 0, 0, 0, 0, 4});
        source.addEvent({2, 0, 7, 4, 0, 0, 0, 3, 6});
        source.writeTo(*game, kMap);
        load();
        map = level(kMap);
        stored = rowBytes();
    }

    QByteArray rowBytes() const { return QByteArray(reinterpret_cast<const char*>(data->getLevelBitRow(kMap)), 10); }

    int run(const std::function<void(Dialog&)>& work, int end)
    {
        CDlgMapEventIDs dialog(nullptr);
        dialog.setMap(&map);
        seam.answerModal(IDD_MAP_EVENT_IDS, [&](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            d.show();
            work(d);
            d.sendCommand(end);
            return shown.result();
        });
        return dialog.DoModal();
    }

    static CExtListCtrl* Ids(Dialog& d) { return d.item<CExtListCtrl>(IDC_EVENT_IDS_LIST); }
    static CExtListCtrl* Events(Dialog& d) { return d.item<CExtListCtrl>(IDC_EVENT_IDS_EVENTS); }
    static QStringList Row(CExtListCtrl* list, int row)
    {
        return {list->getItemText(row, 0), list->getItemText(row, 1), list->getItemText(row, 2),
                QString::number(list->getItemImage(row))};
    }
    static void DoubleClick(Dialog& d, int row) { DoubleClickItem(Ids(d), Ids(d)->topLevelItem(row)); }

    MapLevel source{Edition::Bane};
    CMapData map;
    QByteArray stored;
};

TEST_F(EventIdsTest, EveryIdShowsItsInitialStateAndWhetherItIsUsed)
{
    QList<QStringList> rows;
    int count = 0;
    int eventRows = -1;
    run(
        [&](Dialog& d) {
            count = Ids(d)->getItemCount();
            for (const int row : {0, 2, 3, 5, 8})
                rows << Row(Ids(d), row);
            eventRows = Events(d)->getItemCount();
        },
        IDCANCEL);
    EXPECT_EQ(count, 79) << "IDs 1 to 79";
    EXPECT_EQ(rows, (QList<QStringList>{{"1", "Active", "", "0"},
                                        {"3", "Inactive", "", "1"},
                                        {"4", "Active", "used", "0"},
                                        {"6", "Active", "used", "0"},
                                        {"9", "Inactive", "", "1"}}));
    EXPECT_EQ(eventRows, 0) << "no ID selected";
}

TEST_F(EventIdsTest, TheSelectedIdListsTheEventsCarryingIt)
{
    QStringList listed;
    int afterUnused = -1;
    run(
        [&](Dialog& d) {
            Ids(d)->setItemSelected(3, true); // ID 4
            for (int row = 0; row < Events(d)->getItemCount(); ++row)
                listed << Events(d)->getItemText(row, 0) + " #" + QString::number(Events(d)->getItemImage(row));
            Ids(d)->setItemSelected(3, false);
            Ids(d)->setItemSelected(6, true); // ID 7, which none carries
            afterUnused = Events(d)->getItemCount();
        },
        IDCANCEL);
    // In slot order: quadrant 1 before quadrant 3.
    const int text = source.slotOf(1, 2, 2);
    const int loot = source.slotOf(3, 5, 5);
    EXPECT_EQ(listed, (QStringList{"Quadrant 1 (2, 2)  : " + map.formatEvent(text, false) + " #33",
                                   "Quadrant 3 (5, 5)  : " + map.formatEvent(loot, false) + " #22"}));
    EXPECT_EQ(afterUnused, 0);
}

TEST_F(EventIdsTest, ADoubleClickFlipsAStateAndOkStoresTheRowAtOnce)
{
    QStringList shown;
    run(
        [&](Dialog& d) {
            DoubleClick(d, 2); // ID 3 becomes active
            DoubleClick(d, 4); // ID 5 inactive
            DoubleClick(d, 4);
            DoubleClick(d, 4);
            shown << Row(Ids(d), 2)[1] << Row(Ids(d), 4)[1];
        },
        IDCANCEL);
    EXPECT_EQ(shown, (QStringList{"Active", "Inactive"}));
    EXPECT_EQ(rowBytes(), stored) << "Cancel stores nothing";
    EXPECT_FALSE(data->isModified());

    run(
        [&](Dialog& d) {
            DoubleClick(d, 2);
            DoubleClick(d, 4);
        },
        IDOK);
    QByteArray expected = stored;
    expected[0] = char(1 << 5);
    EXPECT_EQ(rowBytes(), expected);
    EXPECT_TRUE(data->isModified());
    EXPECT_FALSE(map.m_bChanged) << "the level itself is not changed";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->getLevelBitRow(kMap + 1)), 10),
              game->newGame.mid((kMap + 1) * 10, 10))
        << "the next level's row stays";
}

} // namespace
