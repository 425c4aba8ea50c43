#include "maplevels.h"
#include "maptest.h"

#include "demo.h"

#include "mapeditor/dlgmapquadmanager.h"
#include "mapeditor/mapview.h"
#include "platform/updown.h"
#include "platform/winconst.h"
#include "recordtables.h"
#include "resources/ids.h"
#include "ui/extlistctrl.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;
using fixtures::Table;

constexpr int kMap = 3;

class QuadManagerTest : public MapTest {
protected:
    // Four quadrants in a row; quadrant q draws on sets q and q + 4 with a chance of 10 + q.
    MapLevel sampleLevel(Edition edition) const
    {
        MapLevel map(edition);
        for (int q = 0; q < 4; ++q) {
            map.setQuadrant(q, 8 + 8 * q, 16);
            map.setQuadrantSets(q, q, q + 4, 10 + q);
        }
        for (int set = 0; set < 8; ++set)
            for (int slot = 0; slot < 12; ++slot)
                map.setMonster(set, slot, (set * 12 + slot) % 20);
        return map;
    }

    void loadLevel(const MapLevel& map)
    {
        for (int n = 0; n < 20; ++n)
            fixtures::PutBytes(*game, Table::Monsters, n, 0, QStringLiteral("MONSTER %1").arg(n).toLatin1() + '\0');
        map.writeTo(*game, kMap);
        load();
        editorLevel = level(kMap);
    }

    // Runs the manager on the editor's level; `work` acts in it, then `end` is pressed.
    int run(int quadrant, const std::function<void(Dialog&)>& work, int end = IDOK)
    {
        CDlgMapQuadManager manager(nullptr);
        manager.setMap(&editorLevel, quadrant);
        seam.answerModal(IDD_MAP_QUAD_MANAGER, [&](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            d.show(); // for the mouse
            d.resize(900, 640);
            work(d);
            d.sendCommand(end);
            return shown.result();
        });
        return manager.DoModal();
    }

    static QStringList Rows(Dialog& d, int id)
    {
        QStringList rows;
        auto* list = d.item<QListWidget>(id);
        for (int n = 0; n < list->count(); ++n)
            rows << list->item(n)->text();
        return rows;
    }

    static void ChooseSet(Dialog& d, int id, int set)
    {
        auto* combo = d.item<QComboBox>(id);
        combo->setCurrentIndex(set);
        emit combo->activated(set);
    }

    // A double click on a monster row; the picker answers with `monster`.
    void changeMonster(Dialog& d, int id, int row, int monster)
    {
        seam.answerModal(IDD_SELECT_OBJECT, [monster](QDialog& shown) {
            auto& select = static_cast<Dialog&>(shown);
            auto* list = select.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
            list->setCurrentItem(list->topLevelItem(list->findItemByData(monster)));
            select.sendCommand(IDOK);
            return shown.result();
        });
        auto* list = d.item<QListWidget>(id);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    static void Drag(Dialog& d, int q, QPoint by)
    {
        auto* view = d.item<CMapView>(IDC_MANAGER_VIEW);
        const QPoint start = view->getQuadrantPixelOrigin(q) + QPoint(20, 20) + view->contentsRect().topLeft();
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, start + by, view->mapToGlobal(start + by), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, start + by);
    }

    QByteArray mapBlock() const
    {
        return QByteArray(reinterpret_cast<const char*>(editorLevel.m_pMapBlock.data()), g_nMapBlockSize);
    }

    CMapData editorLevel;
};

TEST_F(QuadManagerTest, ADraggedQuadrantAndAnEditedSetChangeExactlyTheirBytes)
{
    prepare(Edition::Dos);
    const MapLevel source = sampleLevel(Edition::Dos);
    loadLevel(source);
    QStringList shown;
    const int result = run(0, [&](Dialog& d) {
        auto* view = d.item<CMapView>(IDC_MANAGER_VIEW);
        const int cell = view->getCellWidth();
        Drag(d, 2, QPoint(3 * cell, -2 * cell)); // selects quadrant 2 and moves it
        EXPECT_EQ(d.GetDlgItemText(IDC_QUAD_NUMBER), "quadrant 2");
        EXPECT_EQ(d.GetDlgItemText(IDC_QUAD_FIRST_CHANCE), "12%");
        EXPECT_EQ(d.GetDlgItemText(IDC_QUAD_SECOND_CHANCE), "88%");
        ChooseSet(d, IDC_QUAD_FIRST_SET, 6); // the second set's too
        changeMonster(d, IDC_QUAD_FIRST_MONSTERS, 3, 17);
        shown = Rows(d, IDC_QUAD_SECOND_MONSTERS);
        for (const int delta : {-1, -1, -1, +1}) // the up arrow adds one
            emit d.item<UpDownControl>(IDC_QUAD_SPIN_CHANCE)->deltaPos(delta);
        EXPECT_EQ(d.GetDlgItemText(IDC_QUAD_FIRST_CHANCE), "14");
        EXPECT_EQ(d.GetDlgItemText(IDC_QUAD_SECOND_CHANCE), "86%");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown.at(3), "MONSTER 17 {id 17}") << "set 6 is both sets of quadrant 2 now";

    MapLevel expected = source;
    expected.setQuadrant(2, 27, 18);
    expected.setQuadrantSets(2, 6, 6, 14);
    expected.setMonster(6, 3, 17);
    EXPECT_EQ(mapBlock(), expected.mapBlock());
    EXPECT_TRUE(editorLevel.m_bChanged);
}

TEST_F(QuadManagerTest, SetsAndMonstersThatTheLevelLacksAreShownAndKept)
{
    // Wizardry VI has 8 sets: quadrant 1 names set 9 first and monster 200 in its second set.
    prepare(Edition::Bane);
    MapLevel source = sampleLevel(Edition::Bane);
    source.setQuadrantSets(1, 9, 5, 140);
    source.setMonster(5, 0, 200);
    loadLevel(source);
    const int result = run(1, [&](Dialog& d) {
        EXPECT_EQ(d.item<QComboBox>(IDC_QUAD_FIRST_SET)->count(), 8);
        EXPECT_EQ(d.item<QComboBox>(IDC_QUAD_FIRST_SET)->currentIndex(), -1);
        EXPECT_EQ(d.item<QComboBox>(IDC_QUAD_SECOND_SET)->currentText(), "5");
        EXPECT_EQ(d.item<QListWidget>(IDC_QUAD_SECOND_MONSTERS)->item(0)->data(Qt::UserRole), 200);
        EXPECT_EQ(d.GetDlgItemText(IDC_QUAD_FIRST_CHANCE), "140%");
        ChooseSet(d, IDC_QUAD_SECOND_SET, 5); // the set it has
    });
    EXPECT_EQ(result, IDCANCEL) << "nothing changed";
    EXPECT_EQ(mapBlock(), source.mapBlock());
}

TEST_F(QuadManagerTest, ScreenshotsOnTheDemo)
{
    for (const auto& [demo, name] :
         {std::pair{fixtures::DemoEdition::Dos, "dos"}, std::pair{fixtures::DemoEdition::Bane, "vi"}}) {
        SCOPED_TRACE(name);
        QDir(gameFolder()).removeRecursively();
        fixtures::WriteDemoInstallation(gameFolder(), demo);
        start(gameFolder());
        editorLevel = level(2);
        run(5, [&](Dialog& d) {
            QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
            EXPECT_TRUE(d.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/map_quad_manager_%1.png").arg(name)));
        });
    }
}

} // namespace
