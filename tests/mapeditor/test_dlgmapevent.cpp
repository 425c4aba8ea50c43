/*
 * Runs the event dialogs on levels built for the purpose and compares the stored event parameters
 * bit by bit. The usual path is loadWith, which puts one event into a level and snapshots its
 * block, then runShared, which binds rows to a template of shared controls, lets the test act on
 * them and presses a button, then a look at params() or Blocks(). Events are loaded with extra
 * bits set around the field under test, so a control that writes outside its field shows up. The
 * last test puts the events of whole demo levels through the dialogs that CreateEventDialog picks
 * for them.
 */
#include "maptest.h"
#include "maptiles.h"

#include "demo.h"
#include "gamedata/recordtext.h"
#include "mapeditor/dlgmapevent.h"
#include "mapeditor/mapeventcontrols.h"
#include "mapeditor/mapeventdialogs.h"
#include "platform/updown.h"
#include "textdb.h"
#include "ui/extlistctrl.h"
#include "ui/imageviewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>
#include <functional>
#include <set>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

// Serves both as the template's number and as the number under which the seam finds the answer for
// it.
constexpr int kTestDialog = 9001;
constexpr int kNumberEdit = 9002;
constexpr int kNumberSpin = 9003;
// The ID an event gets when a test does not care about it.
constexpr int kOwnId = 12;

using K = ControlKind;

// One of every control the event dialogs share.
const DialogTemplate kSharedControls{
    kTestDialog,
    "",
    300,
    200,
    {
        {IDC_EVENT_ID, K::ComboList, "", 7, 7, 60, 150},
        {IDC_EVENT_LIST_1, K::ComboList, "", 7, 25, 60, 150},
        {IDC_EVENT_TEXT, K::ComboList, "", 7, 43, 60, 150, CS_SORT},
        {IDC_EVENT_TEXT_PREVIEW, K::Label, "", 80, 43, 200, 60, CS_HIDDEN},
        {IDC_EVENT_NORTH, K::CheckBox, "&North", 7, 110, 40, 10},
        {IDC_EVENT_EAST, K::CheckBox, "E&ast", 50, 110, 40, 10},
        {IDC_EVENT_SOUTH, K::CheckBox, "&South", 93, 110, 40, 10},
        {IDC_EVENT_WEST, K::CheckBox, "&West", 136, 110, 40, 10},
        {IDC_EVENT_QUADRANT, K::Edit, "", 7, 125, 30, 14, CS_READONLY},
        {IDC_EVENT_SPIN_QUADRANT, K::UpDown, "", 37, 125, 10, 14},
        {IDC_EVENT_X, K::Edit, "", 50, 125, 30, 14, CS_READONLY},
        {IDC_EVENT_SPIN_X, K::UpDown, "", 80, 125, 10, 14},
        {IDC_EVENT_Y, K::Edit, "", 93, 125, 30, 14, CS_READONLY},
        {IDC_EVENT_SPIN_Y, K::UpDown, "", 123, 125, 10, 14},
        {IDC_EVENT_ITEM, K::Edit, "", 7, 143, 120, 14, CS_READONLY},
        {IDC_EVENT_PICK_ITEM, K::PushButton, "", 130, 143, 14, 14},
        {IDC_EVENT_DEACTIVATE_ME, K::CheckBox, "&Deactivate me flag", 7, 161, 100, 10},
        {kNumberEdit, K::Edit, "", 150, 161, 30, 14, CS_READONLY},
        {kNumberSpin, K::UpDown, "", 180, 161, 10, 14},
        {1, K::DefPushButton, "OK", 190, 179, 50, 14},
        {2, K::PushButton, "Cancel", 243, 179, 50, 14},
    },
};

// An event dialog whose fields a test binds.
class TestEventDialog : public CDlgMapEvent {
public:
    // Takes the binding as a function, so that a test can put any row on any control of the
    // template without a dialog class of its own.
    explicit TestEventDialog(std::function<void(MapEventRows&)> bind)
        : CDlgMapEvent(kSharedControls, nullptr), m_bind(std::move(bind))
    {
    }

protected:
    void bindFields(MapEventRows& rows) override { m_bind(rows); }

private:
    std::function<void(MapEventRows&)> m_bind;
};

// loadWith sets `map`, `event` and `stored`, and the helpers below read them, so it comes first in
// a test. A test that lays out its own level fills in what it needs of the three itself.
class MapEventDialogTest : public MapTest {
protected:
    // A level whose last slot holds one event of the type, on cell (2, 2) of quadrant 1.
    void loadWith(Edition edition, int type, const MapEventParams& params, int id = kOwnId)
    {
        // The group goes in after prepare, which resets the name groups, and before load, which
        // writes the installation to disk. Text 7000 of the tests below comes from it.
        prepare(edition).text.groups.push_back(fixtures::MessageGroups()[0]);
        MapLevel source(edition);
        source.setQuadrant(1, 8, 8);
        source.addEvent({1, 2, 2, GetMapEventKind(type), params[0], params[1], params[2], params[3], id});
        source.writeTo(*game, 0);
        load();
        map = level(0);
        event = g_nMapEventCount - 1;
        // Last, because Blocks() reads `map`; it is the state that a dialog which stores nothing
        // must leave.
        stored = Blocks();
    }

    // Runs the dialog on the event; `work` acts on it as a user would, then `end` is pressed.
    int run(CDlgMapEvent& dialog, int templateId, const std::function<void(Dialog&)>& work, int end = IDOK,
            bool editable = true)
    {
        dialog.setEvent(&map, event);
        dialog.setEditable(editable);
        // `end` is sent after `work`. A view-only dialog stays open on OK, so a run with
        // `editable` false passes IDCANCEL to get it closed.
        seam.answerModal(templateId, [&work, end](QDialog& shown) {
            auto& d = static_cast<Dialog&>(shown);
            work(d);
            d.sendCommand(end);
            return shown.result();
        });
        return dialog.DoModal();
    }

    // Makes a new dialog per call but keeps `map` and `event`, so a second call in a test starts
    // from what the first one stored.
    int runShared(const std::function<void(MapEventRows&)>& bind, const std::function<void(Dialog&)>& work,
                  int end = IDOK)
    {
        TestEventDialog dialog(bind);
        return run(dialog, kTestDialog, work, end);
    }

    // Reads the model as it is now, not as it was loaded.
    MapEventParams params() const { return GetMapEventParams(map, event); }
    QByteArray Blocks() const
    {
        return QByteArray(reinterpret_cast<const char*>(map.m_pEventBlock.data()), int(map.m_pEventBlock.size()));
    }
    // Only the event's parameters and ID may differ from the level as loaded.
    void expectOnlyEventChanged()
    {
        // Puts the loaded values of the five fields a dialog may write into a copy, then compares
        // whole blocks, so a remaining difference lies in another field or another event. level(0)
        // reads the game data again, which the edits to `map` have not touched. The new values
        // themselves are for the test to check.
        CMapData copy = map;
        const CMapData original = level(0);
        copy.setEventParam1(event, original.getEventParam1(event));
        copy.setEventParam2(event, original.getEventParam2(event));
        copy.setEventParam3(event, original.getEventParam3(event));
        copy.setEventParam4(event, original.getEventParam4(event));
        copy.setEventId(event, original.getEventId(event));
        EXPECT_EQ(copy.m_pEventBlock, original.m_pEventBlock);
    }

    static void Click(Dialog& dialog, int id) { dialog.item<QAbstractButton>(id)->click(); }
    // setCurrentIndex does not emit activated(), which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. It also gets through to a disabled or hidden list.
    static void Choose(Dialog& dialog, int id, int index)
    {
        auto* combo = dialog.item<QComboBox>(id);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static bool Checked(const Dialog& dialog, int id) { return dialog.item<QAbstractButton>(id)->isChecked(); }

    CMapData map;
    int event = 0;
    QByteArray stored;
};

TEST_F(MapEventDialogTest, TheCaptionAndIconNameTheTypeAndTheMode)
{
    // The same event type has a different name and icon in the two editions, so both are looked up
    // by edition and not by type alone.
    const struct {
        Edition edition;
        bool editable;
        const char* caption;
        int image;
    } cases[] = {{Edition::Bane, true, "Modify 'Question' event", 63},
                 {Edition::Dos, false, "View 'Time Check' event", 31}};
    for (const auto& c : cases) {
        loadWith(c.edition, kEventQuestion, {});
        QString caption;
        QImage icon;
        TestEventDialog dialog([](MapEventRows&) {});
        run(
            dialog, kTestDialog,
            [&](Dialog& d) {
                caption = d.windowTitle();
                icon = d.windowIcon().pixmap(16, 16).toImage();
            },
            IDCANCEL, c.editable);
        EXPECT_EQ(caption, c.caption);
        // The expected icon takes the same trip through a pixmap as the window's icon, so that a
        // mere change of image format does not make them differ.
        EXPECT_EQ(icon, QPixmap::fromImage(data->getMapEventIcons()[std::size_t(c.image)]).toImage());
    }
}

TEST_F(MapEventDialogTest, TheEventIdListOffersTheEditionsIdsAndKeepsOneItCannotShow)
{
    // The stored ID 90 is past the 80 entries of the first edition, which leaves the list with no
    // selection (-1), but within the 128 of the second, where the index equals the ID.
    for (const auto& [edition, count] : {std::pair{Edition::Bane, 80}, std::pair{Edition::Dos, 128}}) {
        loadWith(edition, kEventText, {}, 90);
        int entries = 0;
        int selected = 0;
        EXPECT_EQ(runShared([](MapEventRows&) {},
                            [&](Dialog& d) {
                                const auto* list = d.item<QComboBox>(IDC_EVENT_ID);
                                entries = list->count();
                                selected = list->currentIndex();
                            }),
                  IDOK);
        EXPECT_EQ(entries, count);
        EXPECT_EQ(selected, edition == Edition::Bane ? -1 : 90);
        // In the first edition this is the case at risk: an OK with nothing selected must not
        // write -1 or 0 over the 90.
        EXPECT_EQ(Blocks(), stored) << "the stored ID stays";
        EXPECT_FALSE(map.m_bChanged) << "an unchanged OK changes nothing";

        runShared([](MapEventRows&) {}, [](Dialog& d) { Choose(d, IDC_EVENT_ID, 7); });
        EXPECT_EQ(map.getEventId(event), 7);
        expectOnlyEventChanged();
    }
}

TEST_F(MapEventDialogTest, ViewOnlyStoresNothingAndEnterCancels)
{
    loadWith(Edition::Dos, kEventLoot, {0x7000, 0, 0x0400, 3});
    // Starts as the opposite of what is expected, so the check fails if the answer never ran.
    bool okEnabled = true;
    TestEventDialog dialog([](MapEventRows& rows) { rows.flagBox(IDC_EVENT_DEACTIVATE_ME, kFieldDeactivatesItself); });
    const int result = run(
        dialog, kTestDialog,
        [&](Dialog& d) {
            okEnabled = d.GetDlgItem(IDOK)->isEnabled();
            // Tries to change a flag and the ID although the dialog is view-only; the block must
            // match the snapshot afterwards.
            Click(d, IDC_EVENT_DEACTIVATE_ME);
            Choose(d, IDC_EVENT_ID, 3);
            d.sendCommand(IDOK); // stays open
            // Return would normally press a dialog's default button. Here it is sent straight to
            // the dialog while OK is disabled.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&d, &enter);
        },
        IDCANCEL, false);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Blocks(), stored);
    EXPECT_FALSE(map.m_bChanged);
}

TEST_F(MapEventDialogTest, FlagBoxesAndEventListsWriteOnlyTheirBits)
{
    // Loot: the activated event in bits 0-7, deactivates itself at bit 10; the
    // other bits of param3 set as real levels have them.
    loadWith(Edition::Bane, kEventLoot, {0, 0, 0x7A00 | 33, 0});
    // Bit 10 is clear in 0x7A00, so the box starts unchecked. Checking it gives 0x7E00, and
    // choosing entry 5 replaces the 33 in the low byte, for 0x7E05 in all.
    const auto bind = [](MapEventRows& rows) {
        rows.flagBox(IDC_EVENT_DEACTIVATE_ME, kFieldDeactivatesItself);
        rows.eventList(IDC_EVENT_LIST_1, kFieldActivates);
    };
    // Both start with values the dialog should not give, so a skipped answer cannot pass.
    int shownEvent = -1;
    bool shownFlag = true;
    runShared(bind, [&](Dialog& d) {
        shownEvent = d.item<QComboBox>(IDC_EVENT_LIST_1)->currentIndex();
        shownFlag = Checked(d, IDC_EVENT_DEACTIVATE_ME);
        Click(d, IDC_EVENT_DEACTIVATE_ME);
        Choose(d, IDC_EVENT_LIST_1, 5);
    });
    EXPECT_EQ(shownEvent, 33);
    EXPECT_FALSE(shownFlag);
    EXPECT_EQ(params(), (MapEventParams{0, 0, 0x7E00 | 5, 0}));
    expectOnlyEventChanged();

    // Choosing "<none>" stores 0; an event the list cannot show stays.
    loadWith(Edition::Bane, kEventLockedDoor, {200, 0, 1, 0});
    // The activated event of a locked door is in param1, that of a loot in param3: the same field
    // constant finds its place by the type of the event. No entry stands for 200, so the list
    // shows no selection and OK leaves the number alone.
    runShared([](MapEventRows& rows) { rows.eventList(IDC_EVENT_LIST_1, kFieldActivates); },
              [&](Dialog& d) { shownEvent = d.item<QComboBox>(IDC_EVENT_LIST_1)->currentIndex(); });
    EXPECT_EQ(shownEvent, -1);
    EXPECT_EQ(params()[0], 200);
    // Entry 0 clears param1, while the 1 in param3 belongs to another field and stays.
    runShared([](MapEventRows& rows) { rows.eventList(IDC_EVENT_LIST_1, kFieldActivates); },
              [](Dialog& d) { Choose(d, IDC_EVENT_LIST_1, 0); });
    EXPECT_EQ(params(), (MapEventParams{0, 0, 1, 0}));
}

TEST_F(MapEventDialogTest, DirectionBoxesActAsOneChoiceOrAsFourSides)
{
    // A text's direction in bits 4-5 of param3 beside bits of its own.
    loadWith(Edition::Dos, kEventText, {7000, 0, 0x8047 | 2 << 4, 0});
    // The stored number is 0 for north, 1 for east, 2 for south and 3 for west, so 2 << 4 checks
    // the South box.
    const auto one = [](MapEventRows& rows) { rows.directionBoxes(kFieldDirection); };
    QList<bool> shown;
    QList<bool> afterEast;
    QList<bool> afterUncheck;
    const auto boxes = [](const Dialog& d) {
        return QList<bool>{Checked(d, IDC_EVENT_NORTH), Checked(d, IDC_EVENT_EAST), Checked(d, IDC_EVENT_SOUTH),
                           Checked(d, IDC_EVENT_WEST)};
    };
    runShared(one, [&](Dialog& d) {
        shown = boxes(d);
        // Checking one box unchecks the others, and the field goes from 2 to 1: 0x8067 becomes
        // 0x8057.
        Click(d, IDC_EVENT_EAST);
        afterEast = boxes(d);
    });
    EXPECT_EQ(shown, (QList<bool>{false, false, true, false}));
    EXPECT_EQ(afterEast, (QList<bool>{false, true, false, false}));
    EXPECT_EQ(params()[2], 0x8047 | 1 << 4);

    runShared(one, [&](Dialog& d) {
        // East is still stored from the run before, so this click unchecks it and leaves no box
        // checked.
        Click(d, IDC_EVENT_EAST);
        afterUncheck = boxes(d);
    });
    EXPECT_EQ(afterUncheck, (QList<bool>{false, false, false, false}));
    EXPECT_EQ(params()[2], 0x8047) << "no box checked stores north";

    // A party mover's sides, one bit each in bits 8-11.
    loadWith(Edition::Dos, kEventPartyMover, {0, 3, 0x3000 | 0x5 << 8 | 9, 1});
    // Here the boxes are independent, with north in the lowest bit and west in the highest. 0x5 is
    // binary 0101, north and south. Clicking north clears its bit and clicking west sets the top
    // one, which gives 1100, or 0xC.
    runShared([](MapEventRows& rows) { rows.sideBoxes(kFieldSides); },
              [&](Dialog& d) {
                  shown = boxes(d);
                  Click(d, IDC_EVENT_NORTH);
                  Click(d, IDC_EVENT_WEST);
              });
    EXPECT_EQ(shown, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(params()[2], 0x3000 | 0xC << 8 | 9);
}

TEST_F(MapEventDialogTest, TheCellPositionStepsItsThreePartsWithinTheEdition)
{
    // A teleporter to quadrant 11 (6, 0), deactivating itself (bit 11) with bit 14 set.
    for (const auto& [edition, lastQuadrant] : {std::pair{Edition::Bane, 11}, std::pair{Edition::Dos, 15}}) {
        loadWith(edition, kEventTeleporter, {0, 0, 0x4800 | EncodeCellIndex(11, 6, 0), 0});
        QStringList shown;
        QStringList after;
        const auto shownTexts = [](const Dialog& d) {
            return QStringList{d.GetDlgItemText(IDC_EVENT_QUADRANT), d.GetDlgItemText(IDC_EVENT_X),
                               d.GetDlgItemText(IDC_EVENT_Y)};
        };
        runShared([](MapEventRows& rows) { rows.cellPosition(kFieldCell); },
                  [&](Dialog& d) {
                      shown = shownTexts(d);
                      // Six presses are more than either part has room for. The quadrant stays at
                      // 11 in the first edition and stops at 15 after four presses in the second;
                      // x stops at 7 after one.
                      for (int k = 0; k < 6; ++k) {
                          d.item<UpDownControl>(IDC_EVENT_SPIN_QUADRANT)->pressUp();
                          d.item<UpDownControl>(IDC_EVENT_SPIN_X)->pressUp();
                      }
                      // y is already 0, so a press down must neither wrap round to 7 nor borrow
                      // from the other parts of the index.
                      d.item<UpDownControl>(IDC_EVENT_SPIN_Y)->pressDown();
                      after = shownTexts(d);
                  });
        EXPECT_EQ(shown, (QStringList{"11", "6", "0"}));
        EXPECT_EQ(after, (QStringList{QString::number(lastQuadrant), "7", "0"}));
        // The two high bits, 0x4800, share the parameter with the cell index and must come through
        // the edit.
        EXPECT_EQ(params()[2], 0x4800 | EncodeCellIndex(lastQuadrant, 7, 0));
    }
}

TEST_F(MapEventDialogTest, ANumberSpinShowsItsFieldAndStaysInItsRange)
{
    // A skill test's range in bits 0-7 of param3, the attribute above it.
    loadWith(Edition::Dos, kEventSkillTest, {0, 0, 3 << 11 | 98, 0});
    QString shown;
    QString after;
    runShared([](MapEventRows& rows) { rows.numberSpin(kNumberEdit, kNumberSpin, kFieldRange, 0, 100); },
              [&](Dialog& d) {
                  shown = d.GetDlgItemText(kNumberEdit);
                  // Five presses from 98 would reach 103; the spin stops at its upper limit of
                  // 100.
                  for (int k = 0; k < 5; ++k)
                      d.item<UpDownControl>(kNumberSpin)->pressUp();
                  after = d.GetDlgItemText(kNumberEdit);
              });
    EXPECT_EQ(shown, "98");
    EXPECT_EQ(after, "100");
    // The 3 above the range is untouched: 0x1862 becomes 0x1864.
    EXPECT_EQ(params()[2], 3 << 11 | 100);
}

TEST_F(MapEventDialogTest, TheItemPickerShowsAndReplacesTheItem)
{
    loadWith(Edition::Dos, kEventItemEquipCheck, {4, 0, 0x000A, 0});
    int preselected = -1;
    QString before;
    QString after;
    runShared([](MapEventRows& rows) { rows.itemPicker(kFieldItem); },
              [&](Dialog& d) {
                  before = d.GetDlgItemText(IDC_EVENT_ITEM);
                  // Registered before the click on the pick button, which opens the picker on top
                  // of this dialog.
                  seam.answerModal(IDD_SELECT_OBJECT, [&preselected](QDialog& shown) {
                      auto& picker = static_cast<Dialog&>(shown);
                      auto* list = picker.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
                      preselected = list->getItemData(list->getFirstSelectedItem());
                      // The row is looked up by the item number it carries, so the test does not
                      // depend on the order of the list.
                      list->setCurrentItem(list->topLevelItem(list->findItemByData(9)));
                      picker.sendCommand(IDOK);
                      return shown.result();
                  });
                  Click(d, IDC_EVENT_PICK_ITEM);
                  // Read while the dialog is still open: the label has to change as soon as the
                  // picker closes, not on OK.
                  after = d.GetDlgItemText(IDC_EVENT_ITEM);
              });
    EXPECT_EQ(preselected, 4);
    EXPECT_EQ(before, GetRecordLabel(4, kRecordItem));
    EXPECT_EQ(after, GetRecordLabel(9, kRecordItem));
    EXPECT_EQ(params(), (MapEventParams{9, 0, 0x000A, 0}));
}

TEST_F(MapEventDialogTest, TheTextSelectorPreviewsTheTextAndKeepsAnIdItCannotShow)
{
    const auto bind = [](MapEventRows& rows) { rows.textSelector(IDC_EVENT_TEXT, IDC_EVENT_TEXT_PREVIEW, kFieldText); };
    for (const int text : {7000, 7001}) {
        loadWith(Edition::Dos, kEventText, {text, 0, 0, 0});
        // With no entry selected currentData() is an invalid QVariant, which is what the
        // comparison below expects for 7001.
        QVariant selected;
        QImage preview;
        runShared(bind, [&](Dialog& d) {
            selected = d.item<QComboBox>(IDC_EVENT_TEXT)->currentData();
            preview = d.item<CImageViewer>(IDC_EVENT_TEXT_PREVIEW)->bitmap();
        });
        EXPECT_EQ(selected, text == 7000 ? QVariant(7000) : QVariant()) << "7001 is no group's first id";
        // The preview follows the stored number and not the selection, so 7001 is drawn although
        // the list has no entry for it.
        EXPECT_EQ(preview, data->renderTextBlock(text, 0));
        EXPECT_EQ(params()[0], text);
    }
    // Without this the preview check could pass on two null images.
    EXPECT_FALSE(data->renderTextBlock(7000, 0).isNull());

    // `map` still holds 7001 from the last round of the loop. The list is sorted, so the entry is
    // found by its data and not by a fixed index.
    runShared(bind, [](Dialog& d) {
        auto* combo = d.item<QComboBox>(IDC_EVENT_TEXT);
        Choose(d, IDC_EVENT_TEXT, combo->findData(7000));
    });
    EXPECT_EQ(params()[0], 7000);
}

TEST_F(MapEventDialogTest, AFieldTheEditionLacksHidesItsControlAndIsKept)
{
    // No Path Anomalies names a text in Wizardry VI only.
    loadWith(Edition::Dos, kEventNoPathAnomalies, {0x1234, 0, 0, 0x20});
    bool visible = true;
    runShared([](MapEventRows& rows) { rows.textSelector(IDC_EVENT_TEXT, IDC_EVENT_TEXT_PREVIEW, kFieldText); },
              [&](Dialog& d) {
                  // isVisibleTo asks whether the control is hidden within the dialog, whatever the
                  // state of the dialog window itself.
                  visible = d.GetDlgItem(IDC_EVENT_TEXT)->isVisibleTo(&d);
                  // Even a choice forced on the hidden list must not reach param1, whose 0x1234 is
                  // no text in this edition.
                  Choose(d, IDC_EVENT_TEXT, 1);
              });
    EXPECT_FALSE(visible);
    EXPECT_EQ(Blocks(), stored);
}

TEST_F(MapEventDialogTest, AnEventOfAKindNoTypeKnowsIsOnlyShown)
{
    prepare(Edition::Dos);
    MapLevel source(Edition::Dos);
    source.addEvent({0, 1, 1, 17, 0x1111, 0x2222, 0x3333, 0x44, 5});
    source.addEvent({0, 1, 2, 18, 0, 0, 0, 1, 6}); // no monsters zone
    source.writeTo(*game, 0);
    load();
    map = level(0);
    stored = Blocks();
    // The level holds two events, so their slots are asked from the source by cell, and the
    // `event` member is not used.
    const int unknown = source.slotOf(0, 1, 1);
    ASSERT_EQ(map.getEventType(unknown), kEventUnknown17);
    EXPECT_EQ(GetEventDialogId(kEventUnknown17), IDD_MAP_EVENT_FIELDS);
    EXPECT_EQ(GetEventDialogId(kEventNoMonstersZone), IDD_EVENT_NO_MONSTERS);

    QString caption;
    QStringList fields;
    seam.answerModal(IDD_MAP_EVENT_FIELDS, [&](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        caption = d.windowTitle();
        // Pairs the decimal edit with the hex label of the same parameter: 0x1111 is shown as
        // 4369. The fourth has two hex digits, being a single byte.
        for (int param = 0; param < 4; ++param)
            fields << d.GetDlgItemText(IDC_EVENT_PARAM_1 + param) + " " +
                          d.GetDlgItemText(IDC_EVENT_PARAM_HEX_1 + param);
        // setText works on an edit the user cannot type in, so this checks that OK stores nothing
        // and not just that typing is blocked.
        d.item<QLineEdit>(IDC_EVENT_PARAM_1)->setText("7");
        d.sendCommand(IDOK); // stays open
        d.sendCommand(IDCANCEL);
        return shown.result();
    });
    int result = 0;
    // The return value is true though the dialog was cancelled; the button that ended it comes
    // back through `result`.
    EXPECT_TRUE(CreateEventDialog(nullptr, map, unknown, true, &result));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(caption, "View 'Unknown 17' event");
    EXPECT_EQ(fields, (QStringList{"4369 0x1111", "8738 0x2222", "13107 0x3333", "68 0x44"}));
    EXPECT_EQ(Blocks(), stored);

    // The type of the second event is known, so the same call opens its own dialog and OK stores
    // the new ID.
    seam.answerModal(IDD_EVENT_NO_MONSTERS, [](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        Choose(d, IDC_EVENT_ID, 9);
        d.sendCommand(IDOK);
        return shown.result();
    });
    const int zone = source.slotOf(0, 1, 2);
    EXPECT_TRUE(CreateEventDialog(nullptr, map, zone, true, &result));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(map.getEventId(zone), 9);
}

TEST_F(MapEventDialogTest, TheParametersDialogStoresATypedNumberCutToItsParameter)
{
    loadWith(Edition::Bane, kEventFountain, {0, 0x11, 0x0081, 0});
    seam.answerModal(IDD_MAP_EVENT_FIELDS, [](QDialog& shown) {
        auto& d = static_cast<Dialog&>(shown);
        // param3 keeps the low 16 bits, so -2 becomes 0xFFFE. param4 keeps the low 8, so 300,
        // which is 0x12C, becomes 0x2C or 44.
        d.item<QLineEdit>(IDC_EVENT_PARAM_1 + 2)->setText("-2");
        d.item<QLineEdit>(IDC_EVENT_PARAM_1 + 3)->setText("300");
        // Checked before OK, since the hex label follows the edit as the text changes.
        EXPECT_EQ(d.GetDlgItemText(IDC_EVENT_PARAM_HEX_1 + 2), "0xFFFE");
        d.sendCommand(IDOK);
        return shown.result();
    });
    int result = 0;
    CreateEventDialog(nullptr, map, event, true, &result);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(params(), (MapEventParams{0, 0x11, 0xFFFE, 300 & 0xFF}));
    expectOnlyEventChanged();
}

} // namespace

TEST_F(MapEventDialogTest, AnUnchangedOkOverEveryEventOfTheDemoKeepsEveryLevelAsItWas)
{
    for (const auto& [edition, demo] :
         {std::pair{Edition::Bane, fixtures::DemoEdition::Bane}, std::pair{Edition::Dos, fixtures::DemoEdition::Dos},
          std::pair{Edition::Gold, fixtures::DemoEdition::Gold}}) {
        SCOPED_TRACE(int(edition));
        QDir(gameFolder()).removeRecursively();
        fixtures::WriteDemoInstallation(gameFolder(), demo);
        start(gameFolder());
        std::set<int> types;
        for (int n = 0; n < g_nLevelCount; ++n) {
            map = level(n);
            // One copy serves the whole level: the dialogs work on `map` one after another, and a
            // change made by any of them shows in the comparison after the loop.
            const CMapData before = map;
            for (event = 0; event < g_nMapEventCount; ++event) {
                // Kind 0 marks a slot without an event, which has no dialog to run.
                if (!map.getEventKind(event))
                    continue;
                const int type = map.getEventType(event);
                types.insert(type);
                // The template depends on the type, so a fresh answer is given for the dialog that
                // is about to open.
                seam.answerModal(GetEventDialogId(type), [](QDialog& shown) {
                    auto& d = static_cast<Dialog&>(shown);
                    d.sendCommand(IDOK);
                    // An editable dialog has already closed on OK and must not get a second
                    // command.
                    if (shown.isVisible()) // a view-only dialog stays open
                        d.sendCommand(IDCANCEL);
                    return shown.result();
                });
                int result = 0;
                ASSERT_TRUE(CreateEventDialog(nullptr, map, event, true, &result));
            }
            EXPECT_EQ(map.m_pEventBlock, before.m_pEventBlock) << "level " << n;
            EXPECT_FALSE(map.m_bChanged) << "level " << n;
        }
        // Guards the loop above against passing because the demo lacks a type.
        // std::ranges::includes needs sorted ranges, which std::set gives. Types met in the levels
        // beyond those offered do no harm.
        std::set<int> offered;
        for (int type = kEventTeleporter; type <= kEventUnknown17; ++type)
            if (IsMapLegendItemUsed(type))
                offered.insert(type);
        EXPECT_TRUE(std::ranges::includes(types, offered)) << "the demo holds an event of every type the edition has";
    }
}
