/*
 * Drives the incident editor and the dialogs it opens with simulated clicks and keys, and checks
 * the bytes they leave in the scenario data. A script command goes into the shared script table
 * when its dialog is confirmed, while slots, reactions and the incident's own fields stay in the
 * editor until Apply. open() patches the demo game before loading it and then creates the editor;
 * handlers for nested dialogs are queued on the seam before the click that opens them. The tests
 * of IncidentEditionTest run on three editions and choose the differences between Wizardry VI and
 * VII themselves.
 */
#include "editors67/dlgincidenteditor.h"
#include "editors67/dlgincidentreaction.h"
#include "editors67/dlgscriptcommand.h"
#include "editors67/editors67.h"
#include "editortest.h"
#include "gamedata/records.h"
#include "gamedata/recordtext.h"
#include "gamedata/scriptcommands.h"
#include "picturefiles.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "ui/extlistctrl.h"
#include "ui/launchers.h"
#include "windowshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>

namespace {

using fixtures::Edition;
using fixtures::Table;
using Bytes = std::array<uint8_t, 4>;

// The demo's first incident, the old hermit: slots 0-4 name blocks 1-5; its
// question jumps to slots 2 and 4 (demorecords.cpp).
constexpr int kHermit = 0, kMerchant = 1;
// A block no demo incident uses, named by the hermit's slot 5 in the tests that need it.
constexpr int kFreeBlock = 300;
constexpr int kFreeSlot = 5;
constexpr int kHermitTextId = 9100; // the intro, a group of its own; the greeting is 9102

// The incident record holds the block number of each script slot from here on, two bytes apiece:
// slot 5 is at 64 + 2 * 5 = 74.
constexpr int kIncidentSlotsOffset = 64;

// Scrolls first, because a row outside the viewport has a rectangle outside it too and the click
// would miss.
void DoubleClick(CExtListCtrl& list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    list.scrollToItem(list.topLevelItem(row));
    QTest::mouseDClick(list.viewport(), button, {}, list.visualItemRect(list.topLevelItem(row)).center());
}

// Goes to the first row with Home and down by key from there, so the dialog receives the signals
// of a user's choice, which setting the index would not all send.
void Choose(Dialog& dialog, int comboId, int row)
{
    auto* combo = dialog.item<QComboBox>(comboId);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Data that no entry carries gives row -1, and Choose then stops on row 0 without an error.
void ChooseData(Dialog& dialog, int comboId, int data)
{
    Choose(dialog, comboId, dialog.item<QComboBox>(comboId)->findData(data));
}

void Type(Dialog& dialog, int editId, const QString& text)
{
    auto* edit = dialog.item<QLineEdit>(editId);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void Up(Dialog& dialog, int spinId, int times = 1)
{
    for (int i = 0; i < times; ++i)
        dialog.item<UpDownControl>(spinId)->pressUp();
}

class IncidentEditorTest : public EditorTest {
protected:
    ~IncidentEditorTest() override
    {
        delete editor;
        // An empty launcher replaces any that a test registered, so that the next test does not
        // start with it.
        RegisterEditorLauncher(kRecordIncident, Generation::Wizardry67, {});
    }

    // The demo of the edition, changed by the test, with incident n open.
    void open(Edition edition, int n = kHermit, const std::function<void(fixtures::Installation&)>& change = {})
    {
        // The game is prepared, patched and only then loaded, because the editor works on the
        // loaded data. The test's own change comes after the free slot is set and can overwrite
        // it.
        prepare(edition);
        fixtures::PutField(*game, Table::Incidents, kHermit, kIncidentSlotsOffset + 2 * kFreeSlot, 2, kFreeBlock);
        if (change)
            change(*game);
        load();
        editor = new CDlgIncidentEditor;
        editor->m_bModal = true;
        editor->m_nRecord = n;
        editor->Create();
        editor->show();
    }

    CExtListCtrl& list(int id) const { return *editor->item<CExtListCtrl>(id); }
    int selectedSlot() const { return list(IDC_INCIDENT_SLOTS).getFirstSelectedItem(); }
    void selectSlot(int slot)
    {
        CExtListCtrl& slotList = list(IDC_INCIDENT_SLOTS);
        slotList.setCurrentItem(slotList.topLevelItem(slot));
    }
    QStringList blockRows() const
    {
        QStringList rows;
        for (int r = 0; r < list(IDC_INCIDENT_BLOCK).getItemCount(); ++r)
            rows << list(IDC_INCIDENT_BLOCK).getItemText(r, 0);
        return rows;
    }

    // Reads a command straight from the loaded script table, not from the editor's list. A command
    // takes four bytes, the last of which is its type code.
    Bytes command(int block, int index) const
    {
        const uint8_t* at = data->getScriptBlock(block) + 4 * index;
        return {at[0], at[1], at[2], at[3]};
    }

    // Double clicks command row of the selected slot's block; the Script
    // Command dialog takes the steps, then OK.
    void editCommand(int row, const std::function<void(Dialog&)>& steps)
    {
        // The handler is only kept here and runs when the double click opens the dialog, so it
        // holds its own copy of steps. The dialog is shown because focus and key events need a
        // visible window.
        seam.answerModal(IDD_SCRIPT_COMMAND, [steps](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            dialog.show();
            steps(dialog);
            dialog.sendCommand(IDOK);
            return shown.result();
        });
        DoubleClick(list(IDC_INCIDENT_BLOCK), row);
    }

    // The bytes of the scenario image that differ from the snapshot: (offset, value).
    std::vector<std::pair<int, int>> changedSince(const std::vector<uint8_t>& snapshot) const
    {
        std::vector<std::pair<int, int>> changed;
        const std::vector<uint8_t>& image = data->getScenarioImage();
        // Compares over the snapshot's length, so the image must not have become shorter since.
        for (std::size_t i = 0; i < snapshot.size(); ++i)
            if (snapshot[i] != image[i])
                changed.emplace_back(int(i), image[i]);
        return changed;
    }

    // The next index gives the end of a command's range: for command 2 the bytes lie from 8 up to
    // but not including 12 within the block.
    int commandOffset(int block, int index) const
    {
        return fixtures::RecordOffset(game->edition(), Table::ScriptBlocks, block) + 4 * index;
    }

    CDlgIncidentEditor* editor = nullptr;
};

// What the user does in the Script Command dialog to a stored command, and
// the four bytes it then holds.
struct CommandEdit {
    const char* what;
    unsigned editions; // 1 Wizardry VI, 2 Wizardry VII
    Bytes stored;
    std::function<void(Dialog&)> steps;
    Bytes expected;
};

// The text id goes into bytes 0 and 1, low byte first: 9100 is 0x238C and becomes 0x8C, 0x23.
Bytes TextCommand(int code, int id, int byte2)
{
    return {uint8_t(id & 0xFF), uint8_t(id >> 8), uint8_t(byte2), uint8_t(code)};
}

// Queues the choice of the record with this number in the picker. It must be called before the
// click that opens the picker.
void PickRecord(ScriptedSeam& seam, int data)
{
    seam.answerModal(IDD_SELECT_OBJECT, [data](QDialog& shown) {
        auto& picker = static_cast<Dialog&>(shown);
        auto* list = picker.item<CExtListCtrl>(IDC_SELECT_OBJECT_LIST);
        list->setCurrentItem(list->topLevelItem(list->findItemByData(data)));
        picker.sendCommand(IDOK);
        return shown.result();
    });
}

class IncidentEditionTest : public IncidentEditorTest, public ::testing::WithParamInterface<Edition> {
protected:
    // The bit is matched against CommandEdit::editions; Dos and Gold both count as Wizardry VII.
    unsigned editionBit() const { return GetParam() == Edition::Bane ? 1u : 2u; }
};

// Each kind of field edits its own bytes; the command's other bytes, the rest
// of the script table and the incident stay as they were, and the row shows
// the new command.
TEST_P(IncidentEditionTest, EachKindOfFieldWritesExactlyItsCommand)
{
    open(GetParam());
    selectSlot(kFreeSlot);
    ASSERT_EQ(blockRows().size(), 8);
    // Each entry gives the editions it applies to, the stored bytes, the user's steps and the
    // bytes that must result. The typed 300, for example, is 0x012C and is stored as 0x2C, 1 with
    // bytes 2 and 3 left alone.
    const std::vector<CommandEdit> edits = {
        {"spin", 3, {0, 0, 20, 5}, [](Dialog& d) { Up(d, IDC_COMMAND_DELAY_SPIN); }, {0, 0, 21, 5}},
        {"jump slot spin", 3, {0, 0, 3, 34}, [](Dialog& d) { Up(d, IDC_COMMAND_SLOT_SPIN, 2); }, {0, 0, 5, 34}},
        {"row combo", 3, TextCommand(1, kHermitTextId, 1), [](Dialog& d) { Choose(d, IDC_COMMAND_DELAY_KIND, 2); },
         TextCommand(1, kHermitTextId, 2)},
        {"text group, a delay without a row kept", 3, TextCommand(1, kHermitTextId, 7),
         [](Dialog& d) { ChooseData(d, IDC_COMMAND_TEXT_GROUP, kHermitTextId + 2); },
         TextCommand(1, kHermitTextId + 2, 7)},
        {"check of byte 2",
         3,
         {9, 0, 0, 3},
         [](Dialog& d) { d.item<QAbstractButton>(IDC_COMMAND_SILENT)->click(); },
         {9, 0, 1, 3}},
        {"check of byte 0",
         3,
         {0, 0, 1, 3},
         [](Dialog& d) { d.item<QAbstractButton>(IDC_COMMAND_FLAG1)->click(); },
         {1, 0, 1, 3}},
        {"editable box", 3, {5, 0, 10, 11}, [](Dialog& d) { Type(d, IDC_COMMAND_AMOUNT, "300"); }, {0x2C, 1, 10, 11}},
        {"combo of item data",
         2,
         {1, 0, 3, 48},
         [](Dialog& d) { ChooseData(d, IDC_COMMAND_INCIDENT, 2); },
         {2, 0, 3, 48}},
        {"set or reset of another incident",
         2,
         {1, 0, 3, 48},
         [](Dialog& d) { Choose(d, IDC_COMMAND_SET, 0); },
         {1, 1, 3, 48}},
        {"attribute", 3, {2, 0, 0, 32}, [](Dialog& d) { Choose(d, IDC_COMMAND_ATTRIBUTE, 8); }, {9, 0, 0, 32}},
        {"event", 3, {3, 0, 1, 15}, [](Dialog& d) { Choose(d, IDC_COMMAND_EVENT, 12); }, {12, 0, 1, 15}},
        {"generic", 3, {1, 2, 3, 19}, [](Dialog& d) { Type(d, IDC_COMMAND_SECOND, "77"); }, {1, 77, 3, 19}},
        {"another type keeps the chosen item",
         3,
         {3, 0, 1, 9},
         [](Dialog& d) { ChooseData(d, IDC_COMMAND_TYPE, 22); },
         {3, 0, 1, 22}},
        {"Return is all zeros",
         3,
         TextCommand(1, kHermitTextId, 1),
         [](Dialog& d) { Choose(d, IDC_COMMAND_TYPE, 0); },
         {0, 0, 0, 0}},
        {"turn party", 1, {1, 0, 0, 36}, [](Dialog& d) { Choose(d, IDC_COMMAND_DIRECTION, 3); }, {3, 0, 0, 36}},
        {"picture group counted from 4",
         1,
         {0x01, 4, 7, 4},
         [](Dialog& d) { Up(d, IDC_COMMAND_GROUP_SPIN); },
         {0x01, 5, 7, 4}},
        {"picture group as shown",
         2,
         {0x01, 1, 7, 4},
         [](Dialog& d) { Up(d, IDC_COMMAND_GROUP_SPIN); },
         {0x01, 2, 7, 4}},
        {"picture row", 2, {0x01, 1, 7, 36}, [](Dialog& d) { Choose(d, IDC_COMMAND_ROW, 2); }, {0x21, 1, 7, 36}},
        {"attitude value typed beyond its range",
         2,
         {0, 0, 4, 41},
         [](Dialog& d) { Type(d, IDC_COMMAND_RANDOM_NUMBER, "150"); },
         {100, 0, 4, 41}},
        {"minimum",
         2,
         {5, 0, 0, 31},
         [](Dialog& d) {
             // The typed -20 is stored as 80, that is 100 more, which lets a negative minimum fit
             // into an unsigned byte.
             d.item<QAbstractButton>(IDC_COMMAND_HAS_MINIMUM)->click();
             Type(d, IDC_COMMAND_MINIMUM, "-20");
         },
         {5, 0, 80, 31}},
        {"gold share of all",
         2,
         {0x2C, 1, 4, 12},
         [](Dialog& d) {
             // Going over to a share clears the amount of 300 in bytes 0 and 1, and four steps
             // down take byte 2 to 0.
             d.item<QAbstractButton>(IDC_COMMAND_BY_SHARE)->click();
             for (int i = 0; i < 4; ++i)
                 d.item<UpDownControl>(IDC_COMMAND_SHARE_SPIN)->pressDown();
         },
         {0, 0, 0, 12}},
        {"gold amount typed beyond a word",
         3,
         {0, 0, 2, 12},
         [](Dialog& d) {
             // 70000 is held at the largest word, 65535 or 0xFFFF; cutting off the high bits would
             // have stored 4464 instead.
             d.item<QAbstractButton>(IDC_COMMAND_BY_AMOUNT)->click();
             Type(d, IDC_COMMAND_TAKEN, "70000");
         },
         {0xFF, 0xFF, 2, 12}},
        {"monster by radio and picker",
         2,
         {0, 0, 0, 2},
         [this](Dialog& d) {
             // The radio button turns the command to a specific monster first; the picker's answer
             // is queued just before the button that opens it.
             d.item<QAbstractButton>(IDC_COMMAND_SPECIFIC_MONSTER)->click();
             PickRecord(seam, 7);
             d.item<QAbstractButton>(IDC_COMMAND_CHANGE_MONSTER)->click();
         },
         {7, 0, 0, 2}},
        {"item picker",
         3,
         {3, 0, 1, 9},
         [this](Dialog& d) {
             PickRecord(seam, 5);
             d.item<QAbstractButton>(IDC_COMMAND_CHANGE_ITEM)->click();
         },
         {5, 0, 1, 9}},
    };
    for (const CommandEdit& edit : edits) {
        if ((edit.editions & editionBit()) == 0)
            continue;
        SCOPED_TRACE(edit.what);
        // Written past the editor before the snapshot is taken, so the later comparison sees the
        // dialog's change alone. The dialog still starts from these bytes and not from the list's
        // older row.
        StoreScriptCommand(kFreeBlock, 2, edit.stored.data());
        const std::vector<uint8_t> before = data->getScenarioImage();
        editCommand(2, edit.steps);
        EXPECT_EQ(command(kFreeBlock, 2), edit.expected);
        // Every changed byte must lie inside the four bytes of command 2; that holds the
        // neighbouring commands and the rest of the image to their old values.
        for (const auto& [offset, value] : changedSince(before))
            EXPECT_TRUE(offset >= commandOffset(kFreeBlock, 2) && offset < commandOffset(kFreeBlock, 3)) << offset;
        EXPECT_EQ(blockRows()[2], FormatScriptCommand(edit.expected.data()));
    }
    EXPECT_TRUE(data->isModified(GameFile::Scripts));
    EXPECT_FALSE(editor->isModified()) << "a command is no change of the incident";
}

// Commands of the kinds real scripts hold that a field cannot show, codes
// without a name or a type row among them, come back from an unchanged OK
// as they were.
TEST_P(IncidentEditionTest, AnUnchangedOkKeepsEveryByte)
{
    open(GetParam());
    // An unchanged OK must not rebuild a command from what the controls can express: a combo
    // without a row for the value, or a spin whose range ends below it, would lose the stored
    // byte.
    const std::vector<Bytes> commands = {
        {0x01, 0, 5, 4},
        {0x12, 2, 9, 4},
        {0x05, 1, 3, 4},
        {0x21, 1, 3, 43},
        {0x01, 2, 0, 36},
        {7, 8, 20, 5},
        {2, 9, 9, 21},
        {3, 4, 5, 32},
        {0, 0, 0, 32},
        {12, 0, 0, 32},
        {1, 2, 3, 18},
        {4, 5, 6, 19},
        {7, 8, 9, 33},
        {9, 9, 9, 35},
        {2, 3, 1, 37},
        {1, 1, 1, 38},
        {2, 2, 2, 39},
        {3, 3, 3, 42},
        {4, 4, 4, 45},
        {0x2A, 1, 7, 46},
        {1, 2, 3, 48},
        {3, 0, 9, 49},
        {5, 5, 5, 47},
        {6, 6, 6, 13},
        {0x34, 0x12, 0, 1},
        TextCommand(1, kHermitTextId, 5),
        TextCommand(6, kHermitTextId, 3),
        {3, 0, 7, 9},
        {200, 0, 3, 15},
        {4, 0, 5, 16},
        {12, 0, 0, 17},
        {0, 0, 25, 34},
        {1, 0, 0xFF, 31},
        {0x2C, 0x01, 0, 12},
        {0, 0, 9, 12},
        {0xF4, 0x01, 3, 41},
        {200, 0, 0, 3},
        {1, 0, 9, 8},
        {3, 0, 200, 30},
        {7, 0, 0, 2},
        {0, 0, 0, 7},
        {9, 0, 30, 24},
        {70, 0, 80, 44},
    };
    for (const Bytes& stored : commands) {
        StoreScriptCommand(kFreeBlock, 0, stored.data());
        CDlgScriptCommand dialog;
        // The command is set before Create, so the controls are filled from it. No editor takes
        // part here: the result is read from the dialog itself.
        dialog.setCommand(kFreeBlock, 0);
        dialog.Create();
        dialog.sendCommand(IDOK);
        EXPECT_EQ(dialog.command(), stored)
            << int(stored[3]) << " " << int(stored[0]) << " " << int(stored[1]) << " " << int(stored[2]);
    }
}

// A right double click on a jump follows it, on a return goes back: through
// nested jumps and a slot that jumps to itself, back to where it started.
TEST_P(IncidentEditionTest, FollowingJumpsAndReturningWalksTheStackBack)
{
    const bool bane = GetParam() == Edition::Bane;
    open(GetParam(), kHermit, [](fixtures::Installation& installation) {
        // Overwrites a whole block of eight commands, 32 bytes, and fills the rest with zeros,
        // which are Return commands. More than eight commands do not fit.
        const auto put = [&installation](int block, std::initializer_list<Bytes> commands) {
            QByteArray bytes;
            for (const Bytes& c : commands)
                bytes += QByteArray(reinterpret_cast<const char*>(c.data()), 4);
            fixtures::PutBytes(installation, Table::ScriptBlocks, block, 0,
                               bytes + QByteArray(32 - bytes.size(), '\0'));
        };
        // Slot n names block 310 + n, so the target of a jump can be read off the blocks below:
        // {0, 0, 2, 34} leads to slot 2 and thus to block 312.
        for (int slot = 0; slot < 8; ++slot)
            fixtures::PutField(installation, Table::Incidents, kHermit, kIncidentSlotsOffset + 2 * slot, 2, 310 + slot);
        fixtures::PutField(installation, Table::Incidents, kHermit, kIncidentSlotsOffset + 2 * 8, 2, -1);
        put(310, {{0, 0, 1, 1}, {0, 0, 2, 34}, {0, 0, 0, 0}});     // slot 0 jumps to 2
        put(312, {{4, 0, 3, 25}, {0, 0, 0, 0}});                   // slot 2 jumps to 3
        put(313, {{40, 0, 3, 29}, {1, 0, 0, 20}, {0, 0, 25, 34}}); // slot 3 loops, returns, jumps past the slots
        put(314, {{0, 0, 6, 41}, {0, 0, 8, 34}});                  // slot 4: 41 jumps in Wizardry VII only
    });
    CExtListCtrl& block = list(IDC_INCIDENT_BLOCK);
    ASSERT_EQ(selectedSlot(), 0) << "the first start slot shows first";
    DoubleClick(block, 2, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 0) << "nothing to return to right after loading";
    DoubleClick(block, 0, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 0) << "a text neither jumps nor returns";

    // Each followed jump pushes the slot it leaves, here 0, 2 and 3; the three returns then take
    // them off as 3, 2 and 0. Both an all-zero command and type 20 count as a return.
    DoubleClick(block, 1, Qt::RightButton);
    ASSERT_EQ(selectedSlot(), 2);
    DoubleClick(block, 0, Qt::RightButton);
    ASSERT_EQ(selectedSlot(), 3);
    DoubleClick(block, 0, Qt::RightButton);
    ASSERT_EQ(selectedSlot(), 3) << "the loop on its own slot";
    DoubleClick(block, 1, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 3) << "back from the loop";
    DoubleClick(block, 1, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 2);
    DoubleClick(block, 1, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 0);
    DoubleClick(block, 2, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 0) << "the stack is empty again";

    selectSlot(3);
    DoubleClick(block, 2, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), -1) << "a jump past the slots selects none";
    EXPECT_TRUE(blockRows().isEmpty());

    selectSlot(4);
    DoubleClick(block, 0, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), bane ? 4 : 6) << "41 is a jump in Wizardry VII only";

    selectSlot(8);
    EXPECT_TRUE(blockRows().isEmpty()) << "a negative block shows no commands";
    // In Wizardry VII the jump from slot 4 is still on the stack here, and a return after the
    // reload must not use it.
    ChooseComboEntry(editor->item<QComboBox>(IDC_INCIDENT_CHOOSER), kMerchant);
    ChooseComboEntry(editor->item<QComboBox>(IDC_INCIDENT_CHOOSER), kHermit);
    ASSERT_EQ(selectedSlot(), 0);
    DoubleClick(block, 2, Qt::RightButton);
    EXPECT_EQ(selectedSlot(), 0) << "loading empties the stack";
}

// Bane takes the Wizardry VI branches of these tests, Dos and Gold the Wizardry VII ones.
INSTANTIATE_TEST_SUITE_P(Editions, IncidentEditionTest, ::testing::Values(Edition::Bane, Edition::Dos, Edition::Gold));

// A command goes into the shared script table at once: Discard keeps it,
// another slot and another incident naming the block show it.
TEST_F(IncidentEditorTest, ACommandIsStoredAtOnceAndSharedByEveryoneWhoNamesTheBlock)
{
    open(Edition::Dos, kHermit, [](fixtures::Installation& installation) {
        fixtures::PutField(installation, Table::Incidents, kHermit, kIncidentSlotsOffset + 2 * 6, 2, kFreeBlock);
        fixtures::PutField(installation, Table::Incidents, kMerchant, kIncidentSlotsOffset + 2 * 9, 2, kFreeBlock);
    });
    selectSlot(kFreeSlot);
    editCommand(0, [](Dialog& d) {
        ChooseData(d, IDC_COMMAND_TYPE, 44);
        Up(d, IDC_COMMAND_SLIDE_SHOW_SPIN, 3);
    });
    EXPECT_EQ(command(kFreeBlock, 0), (Bytes{0, 0, 3, 44}));
    EXPECT_FALSE(editor->item<QPushButton>(IDC_INCIDENT_APPLY)->isEnabled()) << "nothing for Apply or Discard";
    selectSlot(6);
    EXPECT_EQ(blockRows()[0], "Initiate Slide Show number 3.");

    ChooseComboEntry(editor->item<QComboBox>(IDC_INCIDENT_CHOOSER), kMerchant);
    selectSlot(9);
    EXPECT_EQ(blockRows()[0], "Initiate Slide Show number 3.");
}

// A slot's block is chosen up to the edition's last block; the rows show it.
TEST_P(IncidentEditionTest, ASlotNamesABlockUpToTheLastOfTheTable)
{
    // Blocks count from 0, so these are the last of 400 and of 800.
    const int last = GetParam() == Edition::Bane ? 399 : 799;
    open(GetParam());
    QString offered;
    // 5000 lies beyond the table and is brought down to its last block; offered receives the
    // number the dialog started with.
    AnswerModifyNumber(seam, "5000", &offered);
    DoubleClick(list(IDC_INCIDENT_SLOTS), 7);
    EXPECT_EQ(offered, "0");
    EXPECT_EQ(list(IDC_INCIDENT_SLOTS).getItemText(7, 0),
              QString("Script Slot 07  refers to Script Block [%1]").arg(last));
    EXPECT_EQ(selectedSlot(), 7);
    EXPECT_EQ(blockRows().size(), 8);
    editor->item<QPushButton>(IDC_INCIDENT_APPLY)->click();
    // The slot's number reaches the incident record only through Apply, unlike a script command.
    EXPECT_EQ(ReadField(data->getIncidentRecord(kHermit), IncidentLayout::scriptSlots.at(7)), last);
}

// The reaction dialog writes the entry by its action: none clears it, an
// action without an item clears the item only, one it has no row for is kept.
TEST_F(IncidentEditorTest, ReactionsAreEditedByAction)
{
    // An entry is six bytes from offset 16 on: the item in bytes 0 and 1, the action in byte 4 and
    // the slot in byte 5. Entry 5 thus starts at 16 + 6 * 5 = 46.
    open(Edition::Bane, kHermit, [](fixtures::Installation& installation) {
        // Entry 5: action 2 with item 1000, as a real Wizardry VI incident has; entry 6 keeps bytes 2-3.
        fixtures::PutBytes(installation, Table::Incidents, kHermit, 16 + 6 * 5,
                           QByteArray("\xE8\x03\x00\x00\x02\x03", 6));
        fixtures::PutBytes(installation, Table::Incidents, kHermit, 16 + 6 * 6,
                           QByteArray("\x04\x00\x11\x22\x01\x02", 6));
    });
    CExtListCtrl& reactions = list(IDC_INCIDENT_REACTIONS);
    EXPECT_EQ(reactions.getItemText(0, 0), "Action 'GIVE' of item SWORD of FIRE {id 3} calls Script Slot 2");
    EXPECT_EQ(reactions.getItemText(1, 0), "Action 'FIGHT' calls Script Slot 4");
    EXPECT_EQ(reactions.getItemText(5, 0), "<none>");
    // Reads the entry from the game data, so it shows nothing of the edits until Apply.
    const auto reaction = [this](int r) {
        const uint8_t* entry = data->getIncidentRecord(kHermit) + 16 + 6 * r;
        return QByteArray(reinterpret_cast<const char*>(entry), 6);
    };
    const auto edit = [this, &reactions](int row, const std::function<void(Dialog&)>& steps) {
        seam.answerModal(IDD_INCIDENT_REACTION, [steps](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            dialog.show();
            steps(dialog);
            dialog.sendCommand(IDOK);
            return shown.result();
        });
        DoubleClick(reactions, row);
    };

    // Starts as true, so the check below also fails if the handler never ran.
    bool itemShown = true;
    edit(5, [&itemShown](Dialog& d) {
        // No row stands for action 2, so nothing is selected, and the action must survive an OK
        // that leaves the combo alone.
        EXPECT_EQ(d.item<QComboBox>(IDC_REACTION_ACTION)->currentIndex(), -1);
        itemShown = d.GetDlgItem(IDC_REACTION_ITEM)->isVisible();
        // 30 steps up from slot 3 end at the limit of 19, stored as 0x13.
        Up(d, IDC_REACTION_SLOT_SPIN, 30);
    });
    EXPECT_FALSE(itemShown) << "action 2 names no item";
    edit(6, [](Dialog& d) { ChooseData(d, IDC_REACTION_ACTION, 6); });
    // Choosing no action clears all six bytes, whereas FIGHT above clears the item only.
    edit(0, [](Dialog& d) { ChooseData(d, IDC_REACTION_ACTION, 0); });
    edit(1, [this](Dialog& d) {
        ChooseData(d, IDC_REACTION_ACTION, 4);
        EXPECT_TRUE(d.GetDlgItem(IDC_REACTION_ITEM)->isVisible());
        EXPECT_EQ(d.GetDlgItemText(IDC_REACTION_ITEM), GetRecordLabel(0, kRecordItem)) << "the item it had";
        PickRecord(seam, 11);
        d.item<QAbstractButton>(IDC_REACTION_CHANGE_ITEM)->click();
    });
    EXPECT_EQ(reactions.getItemText(0, 0), "<none>");
    EXPECT_EQ(reactions.getItemText(1, 0), "Action 'BUY' of item SLING STONES {id 11} calls Script Slot 4");
    EXPECT_EQ(reactions.getItemText(6, 0), "Action 'FIGHT' calls Script Slot 2");
    EXPECT_EQ(reaction(5), QByteArray("\xE8\x03\x00\x00\x02\x03", 6)) << "nothing reaches the game before Apply";
    editor->item<QPushButton>(IDC_INCIDENT_APPLY)->click();
    EXPECT_EQ(reaction(0), QByteArray(6, '\0'));
    EXPECT_EQ(reaction(1), QByteArray("\x0B\x00\x00\x00\x04\x04", 6));
    EXPECT_EQ(reaction(5), QByteArray("\xE8\x03\x00\x00\x02\x13", 6)) << "the action kept, the slot at most 19";
    EXPECT_EQ(reaction(6), QByteArray("\x00\x00\x11\x22\x06\x02", 6)) << "FIGHT takes no item; bytes 2-3 stay";
}

// The incident's own fields: each control writes its field on Apply, and an
// unchanged Apply keeps the record.
TEST_F(IncidentEditorTest, TheFieldsOfTheIncidentAreAppliedTogether)
{
    open(Edition::Dos, kMerchant);
    const QByteArray stored(reinterpret_cast<const char*>(data->getIncidentRecord(kMerchant)), 148);
    // Apply is disabled while nothing has changed, so it is enabled by hand to force a write of
    // the unchanged incident.
    editor->item<QPushButton>(IDC_INCIDENT_APPLY)->setEnabled(true);
    editor->item<QPushButton>(IDC_INCIDENT_APPLY)->click();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->getIncidentRecord(kMerchant)), 148), stored);

    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_NAME), "MERCHANT GRIMM");
    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_SELL), "150%");
    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_WANDER), "0");
    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_GREETING_TEXT), "\"WELL MET, TRAVELLERS. WHAT BRINGS YOU HERE?\"");
    // 9124 is 0x23A4. Its high byte equals that of the stored group, so only byte 108 changes in
    // the record.
    ChooseData(*editor, IDC_INCIDENT_GREETING_GROUP, 9124);
    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_GREETING_TEXT), "\"FARE THEE WELL, AND MIND THE ROAD.\"");
    // The spin ids of the start slots are two apart, so this is the fourth one, at byte 130 + 3 =
    // 133.
    Up(*editor, IDC_INCIDENT_START_SPIN + 2 * 3, 2);
    Up(*editor, IDC_INCIDENT_SPIN_PICTURE);
    editor->item<QAbstractButton>(IDC_INCIDENT_NO_TRADE)->click();
    AnswerModifyNumber(seam, "-1");
    editor->item<QPushButton>(IDC_INCIDENT_CHANGE_WANDER)->click();
    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_WANDER), "");
    editor->item<QPushButton>(IDC_INCIDENT_APPLY)->click();

    // Wizardry VII: greeting at 108, start slots from 130, picture 139, wander NPC 142, flags 147.
    QByteArray expected = stored;
    // The expected record is the stored one with five bytes changed, so a write to any other field
    // fails the comparison. The -1 for the wandering NPC is 0xFF in its byte.
    expected[108] = char(9124 & 0xFF);
    expected[133] = 2;
    expected[139] = char(stored[139] + 1);
    expected[142] = char(0xFF);
    expected[147] = 2;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->getIncidentRecord(kMerchant)), 148), expected);
}

TEST_F(IncidentEditorTest, WizardryVIHasNoAllianceOrWanderingNpc)
{
    open(Edition::Bane);
    // The check means something only because open() has shown the editor: in a hidden window no
    // control is visible.
    for (const int id : {IDC_INCIDENT_ALLIANCE_LABEL, IDC_INCIDENT_ALLIANCE, IDC_INCIDENT_WANDER_LABEL,
                         IDC_INCIDENT_WANDER, IDC_INCIDENT_CHANGE_WANDER})
        EXPECT_FALSE(editor->GetDlgItem(id)->isVisible()) << id;
    EXPECT_EQ(editor->GetDlgItemText(IDC_INCIDENT_NAME), "OLD HERMIT");
}

// The launcher opens the editor modally on its incident, from the record picker too.
TEST_F(IncidentEditorTest, TheLauncherOpensTheIncident)
{
    // The launcher creates its own dialog, so open() is not used and the fixture's editor pointer
    // stays null.
    prepare(Edition::Dos);
    load();
    RegisterEditors67();
    QString shown;
    seam.answerModal(IDD_INCIDENT_EDITOR, [&shown](QDialog& dialog) {
        shown = static_cast<Dialog&>(dialog).GetDlgItemText(IDC_INCIDENT_NAME);
        return int(IDCANCEL);
    });
    OpenIncidentEditor(3, nullptr);
    EXPECT_EQ(shown, "WOUNDED KNIGHT");
}

// The editor and the Script Command dialog as they look, for three types.
TEST_P(IncidentEditionTest, EditorAndCommandDialogShowWholeAndApart)
{
    // The pictures must be in the game folder before the game is loaded.
    if (GetParam() == Edition::Bane)
        fixtures::WriteW6Pictures(gameFolder());
    else
        fixtures::WriteW7Pictures(gameFolder());
    open(GetParam());
    // The edition goes into each file name, so the three runs do not overwrite each other's
    // pictures.
    const QString edition = GetParam() == Edition::Bane ? "vi" : GetParam() == Edition::Dos ? "dos" : "gold";
    ExpectWholeAndApart(*editor, "incident-editor-" + edition + ".png");
    selectSlot(2);
    ExpectWholeAndApart(*editor, "incident-editor-tale-" + edition + ".png");

    // The picture group is 4 in Wizardry VI, where groups are counted from 4, and 1 in Wizardry
    // VII. The gold amount 0x012C is 300.
    const std::pair<const char*, Bytes> commands[] = {
        {"text", TextCommand(1, kHermitTextId + 2, 1)},
        {"picture", {0x01, uint8_t(GetParam() == Edition::Bane ? 4 : 1), 3, 4}},
        {"gold", {0x2C, 0x01, 4, 12}},
    };
    for (const auto& [name, bytes] : commands) {
        // Each round overwrites the same command, and a new dialog is created on it, so no state
        // passes from one type to the next.
        StoreScriptCommand(kFreeBlock, 0, bytes.data());
        CDlgScriptCommand dialog;
        dialog.setCommand(kFreeBlock, 0);
        dialog.Create();
        dialog.show();
        ExpectWholeAndApart(dialog, QString("script-command-%1-%2.png").arg(name, edition));
    }
}

} // namespace
