#include "editors67/dlgmappicture.h"
#include "editors67/dlgsaveworldinfo.h"
#include "editortest.h"
#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"
#include "mapeditor/mapdata.h"
#include "mapeditor/maprenderer.h"
#include "recordtables.h"
#include "resources/ids_editors67.h"
#include "savefiles.h"
#include "ui/extlistctrl.h"
#include "ui/imageviewer.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using fixtures::Edition;

// Incidents of the demo (demorecords.cpp) and their NPCs (savedemo.cpp): the
// travelling merchant wanders as NPC 0 and sells from loot 1, the wounded
// knight wanders as NPC 3, the queen of the fae does not wander.
constexpr int kMerchant = 1, kKnight = 3, kQueen = 4;
constexpr int kMerchantMonster = 13;

QStringList Texts(const CExtListCtrl& list, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < list.getItemCount(); ++row)
        texts << list.getItemText(row, column);
    return texts;
}

void DoubleClick(CExtListCtrl& list, int row)
{
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
}

// The renderer as the Map dialog draws the level, to find a cell's pixel.
class LevelPixels {
public:
    explicit LevelPixels(int level)
    {
        CWizardryData* wiz = GetWizData();
        m_map.loadMap({wiz->getLevelMapBlock(level), wiz->getLevelEventBlock(level), level, false});
        m_renderer.setScale(2);
        m_renderer.setMap(&m_map, level);
        m_size = m_renderer.render().size();
    }
    // The first pixel whose quadrant and cell the test takes; nothing when none.
    std::optional<QPoint> find(const std::function<bool(int q, int x, int y)>& wanted) const
    {
        for (int py = 0; py < m_size.height(); py += 3)
            for (int px = 0; px < m_size.width(); px += 3) {
                int x = 0, y = 0;
                const int q = m_renderer.hitTest(px, py, &x, &y);
                if (wanted(q, x, y))
                    return QPoint(px, py);
            }
        return std::nullopt;
    }

private:
    CMapData m_map;
    CMapRenderer m_renderer;
    QSize m_size;
};

void Click(Dialog& map, QPoint inPicture)
{
    const auto* viewer = map.item<CImageViewer>(IDC_MAP_PICTURE_VIEW);
    const QPoint at = viewer->mapTo(&map, viewer->contentsRect().topLeft() + inPicture);
    QTest::mouseClick(&map, Qt::LeftButton, {}, at);
}

// Clicks a cell of the level, or a place between its quadrants, in the Map dialog.
void ClickCell(Dialog& map, int level, int quadrant, int x, int y)
{
    const std::optional<QPoint> cell =
        LevelPixels(level).find([&](int q, int cx, int cy) { return q == quadrant && cx == x && cy == y; });
    EXPECT_TRUE(cell);
    if (cell)
        Click(map, *cell);
}

void ClickGap(Dialog& map, int level)
{
    const std::optional<QPoint> gap = LevelPixels(level).find([](int q, int, int) { return q < 0; });
    EXPECT_TRUE(gap);
    if (gap)
        Click(map, *gap);
}

// The demo's people on a game of the edition, with the save files a test writes.
class WorldInfoTest : public EditorTest {
protected:
    void loadGame(Edition edition, const std::function<void(fixtures::Installation&)>& change = {})
    {
        prepare(edition);
        fixtures::AddDemoPeople(*game);
        if (change)
            change(*game);
        load();
    }

    // A save of the demo's party with the world given.
    QString writeSave(const fixtures::SaveWorld& world, int cut = 0)
    {
        std::vector<QByteArray> records;
        for (const fixtures::SaveCharacter& character : fixtures::DemoParty(game->edition()))
            records.push_back(fixtures::SaveRecord(game->edition(), character));
        QByteArray file = game->edition() == Edition::Bane ? fixtures::BaneSaveFile(records, world)
                                                           : fixtures::W7SaveFile(records, world);
        if (cut > 0)
            file = file.left(cut);
        fixtures::WriteFile(gameFolder(), "WORLD.DBS", file);
        return QDir(gameFolder()).filePath("WORLD.DBS");
    }

    // Runs the world information on the file; the check sees it initialised.
    void run(const QString& file, std::function<void(Dialog&)> check)
    {
        seam.answerModal(IDD_SAVE_WORLD_INFO, [check](QDialog& shown) {
            check(static_cast<Dialog&>(shown));
            return int(IDCANCEL);
        });
        CDlgSaveWorldInfo dialog;
        dialog.m_strPath = file;
        dialog.DoModal();
        EXPECT_TRUE(seam.allAnswered());
    }

    static void chooseIncident(Dialog& dialog, int incident)
    {
        auto* combo = dialog.item<QComboBox>(IDC_WORLD_INCIDENTS);
        combo->setCurrentIndex(combo->findData(incident));
        emit combo->activated(combo->currentIndex());
    }

    static QString tipOver(Dialog& dialog, int id)
    {
        const QPoint at = dialog.GetDlgItem(id)->geometry().center();
        QMouseEvent move(QEvent::MouseMove, at, dialog.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        for (const QLabel* tip : dialog.findChildren<QLabel*>())
            if (tip->isWindow() && !tip->isHidden())
                return tip->text();
        return {};
    }
};

class WorldInfoEditionTest : public WorldInfoTest, public ::testing::WithParamInterface<Edition> {};

// Where the party stands and how long it has been out; an effect slot with no
// time left gives no picture and the next takes its place, with its tip.
TEST_P(WorldInfoEditionTest, ShowsThePartyTheTimeAndTheRunningEffects)
{
    loadGame(GetParam());
    fixtures::SaveWorld world = fixtures::DemoWorld(GetParam());
    world.minutes = 1500;
    world.effects = {{{0, 0}, {120, 2}, {0, 0}, {0, 0}, {300, 1}, {0, 0}}};
    const bool bane = GetParam() == Edition::Bane;
    run(writeSave(world), [bane](Dialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_TIME), "1 Day(s), 1 Hour(s), 0 Minute(s); Time: 01:00");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_QUADRANT), "Quadrant 5 (3, 4)  ");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_FACING), "EAST");
        EXPECT_TRUE(dialog.GetDlgItemText(IDC_WORLD_MAP).startsWith("{00} "));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_WORLD_EFFECT1)->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_WORLD_EFFECT1 + 1)->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.GetDlgItem(IDC_WORLD_EFFECT1 + 2)->isVisibleTo(&dialog));
        // Slot 1 is kind 1 (a bonus; spell 41 on VI, 49 on VII); slot 4 kind 4
        // on VI (a power, spell 70) and kind 0 on VII (spell 46).
        EXPECT_EQ(tipOver(dialog, IDC_WORLD_EFFECT1), bane ? "Nuclear Blast, will last for 120 minutes, bonus 2"
                                                           : "Stone Skin, will last for 120 minutes, bonus 2");
        EXPECT_EQ(tipOver(dialog, IDC_WORLD_EFFECT1 + 1),
                  bane ? "Dazzle, will last for 300 minutes, power 1" : "Gust, will last for 300 minutes");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_NOTE), "");
    });
}

// A file too short for its world says so and shows what it holds.
TEST_P(WorldInfoEditionTest, AShortSaveNamesWhatItLacks)
{
    loadGame(GetParam());
    const fixtures::SaveWorld world = fixtures::DemoWorld(GetParam());
    const fixtures::SaveWorldPlaces at =
        fixtures::WorldPlaces(GetParam(), world.skippedRecords, int(world.items.size()));
    run(writeSave(world, at.minutes), [&](Dialog& dialog) {
        EXPECT_TRUE(dialog.GetDlgItemText(IDC_WORLD_NOTE).contains(QString::number(at.minutes)));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_QUADRANT), "Quadrant 5 (3, 4)  ");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_TIME), "0 Day(s), 0 Hour(s), 0 Minute(s); Time: 00:00");
    });
    run(QDir(gameFolder()).filePath("GONE.DBS"),
        [](Dialog& dialog) { EXPECT_TRUE(dialog.GetDlgItemText(IDC_WORLD_NOTE).contains("can no longer be read")); });
}

// An NPC whose wandering record or state bit says it is dead shows "Dead";
// Wizardry VI has no sale list and is shorter by the lists it lacks.
TEST_P(WorldInfoEditionTest, AnIncidentShowsWhetherItsNpcLives)
{
    loadGame(GetParam());
    const bool bane = GetParam() == Edition::Bane;
    run(writeSave(fixtures::DemoWorld(GetParam())), [bane](Dialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_STATE), "Alive");
        chooseIncident(dialog, kQueen);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_STATE), "Dead");
        chooseIncident(dialog, kKnight);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_STATE), bane ? "Alive" : "Dead");
        EXPECT_EQ(dialog.GetDlgItem(IDC_WORLD_SALES)->isVisibleTo(&dialog), !bane);
        EXPECT_EQ(dialog.height() < dialog.GetDlgItem(IDC_WORLD_WANDERERS)->geometry().bottom(), bane);
    });
}

INSTANTIATE_TEST_SUITE_P(Editions, WorldInfoEditionTest, ::testing::Values(Edition::Bane, Edition::Dos));

// What the merchant sells: the wares of his wandering record, then his loot's
// entries while their stock counters lie below the limit; items kept for
// later come after a month.
TEST_F(WorldInfoTest, TheSaleListOffersWhatIsInStock)
{
    loadGame(Edition::Dos);
    fixtures::SaveWorld world = fixtures::DemoWorld(Edition::Dos);
    for (const int days : {30, 31}) {
        world.minutes = days * 1440;
        run(writeSave(world), [days](Dialog& dialog) {
            chooseIncident(dialog, kMerchant);
            // Counters (37 n) % 100: the range of 1-5 below 60 but 74; gold 85 is not below
            // 50; potions 22, 59, 96 below 50; the caps 33, 70, offered from day 31 on.
            QStringList offered{"LANTERN", "ROPE", "SHORT SWORD", "LONG SWORD", "STAFF", "HALBERD", "HEALING POTION"};
            if (days == 31)
                offered << "LEATHER CAP";
            EXPECT_EQ(Texts(*dialog.item<CExtListCtrl>(IDC_WORLD_SALES)), offered) << days;
        });
    }
}

// Counters the file does not keep are never read: a loot whose ranges take
// more than the 100 counters offers nothing past them, gold neither; an NPC
// id without a wandering record keeps its state in the NPC bits.
TEST_F(WorldInfoTest, OffersAndStatesPastWhatTheFileKeepsAreNotRead)
{
    loadGame(Edition::Dos, [](fixtures::Installation& changed) {
        // A range of 300 items, then gold.
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 0, 2, 1);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 2, 2, 300);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 4, 1, 2);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 5, 1, 50);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 6, 2, 100);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 8, 2, 10);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 10, 1, 1);
        fixtures::PutField(changed, fixtures::Table::Loot, 1, 11, 1, 100);
        for (int e = 2; e < 8; ++e)
            fixtures::PutField(changed, fixtures::Table::Loot, 1, 6 * e + 4, 1, 0);
        // The merchant wanders as NPC 100, which has no wandering record.
        fixtures::PutField(changed, fixtures::Table::Monsters, kMerchantMonster, 228, 1, 100);
    });
    fixtures::SaveWorld world = fixtures::DemoWorld(Edition::Dos);
    world.stock.fill(99);
    world.goneNpcs = {kMerchant};
    run(writeSave(world), [](Dialog& dialog) {
        chooseIncident(dialog, kMerchant);
        EXPECT_EQ(Texts(*dialog.item<CExtListCtrl>(IDC_WORLD_SALES)), QStringList());
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_STATE), "Dead");
    });
}

// The world items: what lies where, a double click on an unknown one says it
// is unknown, and the map shows the level with the item and lists the items of
// a clicked cell.
TEST_F(WorldInfoTest, TheWorldItemsAreListedAndShownOnTheMap)
{
    loadGame(Edition::Dos);
    const fixtures::SaveWorld world = fixtures::DemoWorld(Edition::Dos);
    run(writeSave(world), [this](Dialog& dialog) {
        auto* items = dialog.item<CExtListCtrl>(IDC_WORLD_ITEMS);
        EXPECT_EQ(Texts(*items), (QStringList{"LONG SWORD", "HEALING POTION", "BLADE", "TORCH"}));
        EXPECT_EQ(items->getItemText(0, 1), "Map {00} Quadrant 5 (3,4)");
        EXPECT_EQ(items->getItemText(1, 2), "2");
        EXPECT_EQ(items->getItemText(2, 2), "");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WORLD_ITEM_TOTAL), "4 item(s) total");
        auto* viewItem = dialog.item<QPushButton>(IDC_WORLD_VIEW_ITEM);
        EXPECT_FALSE(viewItem->isEnabled());
        seam.answerMessage(IDOK);
        DoubleClick(*items, 2);
        EXPECT_EQ(seam.messages().last(), "Item was not identified by your characters!");
        EXPECT_TRUE(viewItem->isEnabled());
        items->setItemSelected(1, true);
        items->setFocusedItem(1);
        EXPECT_TRUE(viewItem->isEnabled());
        seam.answerModal(IDD_MAP_PICTURE, [this](QDialog& shown) {
            auto& map = static_cast<Dialog&>(shown);
            EXPECT_FALSE(map.item<CImageViewer>(IDC_MAP_PICTURE_VIEW)->bitmap().isNull());
            // The two items on quadrant 5 (3, 4) of level 0.
            seam.answerModal(IDD_CELL_ITEMS, [](QDialog& cell) {
                auto& onCell = static_cast<Dialog&>(cell);
                EXPECT_EQ(Texts(*onCell.item<CExtListCtrl>(IDC_CELL_ITEMS_LIST)),
                          (QStringList{"LONG SWORD", "HEALING POTION"}));
                EXPECT_EQ(onCell.GetDlgItemText(IDC_CELL_ITEMS_TOTAL), "2 item(s) total");
                return int(IDCANCEL);
            });
            ClickCell(map, 0, 5, 3, 4);
            return int(IDCANCEL);
        });
        viewItem->click();
    });
}

// The map's window fits its picture within the work area; without an item
// list, or between quadrants, a click shows nothing.
TEST_F(WorldInfoTest, TheMapFitsItsPictureAndClicksOnlyWhereItemsLie)
{
    loadGame(Edition::Dos);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize size : {QSize(120, 90), QSize(work.width() * 2, work.height() * 3)}) {
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(Qt::darkGreen);
        CDlgMapPicture map;
        map.setBitmap(bitmap, nullptr);
        seam.answerModal(IDD_MAP_PICTURE, [&](QDialog& shown) {
            const QSize client = shown.size();
            if (size.width() < work.width()) {
                EXPECT_GE(client.width(), size.width());
                EXPECT_LE(client.width(), size.width() + 8);
                EXPECT_LE(client.height(), size.height() + 8);
            } else {
                EXPECT_LE(client.width(), work.width());
                EXPECT_LE(client.height(), work.height());
            }
            return int(IDCANCEL);
        });
        map.DoModal();
    }
    // Level 2 lifts its top row of quadrants, leaving a gap below it. As the
    // loot editor opens it, with a cell marked and no items, clicks show
    // nothing; the picture's menu still saves or copies it.
    seam.answerModal(IDD_MAP_PICTURE, [this](QDialog& shown) {
        ClickCell(static_cast<Dialog&>(shown), 2, 0, 1, 1);
        ClickGap(static_cast<Dialog&>(shown), 2);
        seam.answerPopup(0);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), shown.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&shown, &menu);
        return int(IDCANCEL);
    });
    MapPictureMarks marked;
    marked.single = {0, 1, 1, 5};
    ShowMapPicture(nullptr, 2, marked);
    EXPECT_TRUE(seam.allAnswered()) << "the picture's menu";
    const WorldItem item{2, 0x80, 0x11, 0, 2, 1, 1};
    seam.answerModal(IDD_MAP_PICTURE, [](QDialog& shown) {
        ClickGap(static_cast<Dialog&>(shown), 2);
        return int(IDCANCEL);
    });
    ShowMapPicture(nullptr, 2, {}, std::span(&item, 1));
}

} // namespace
