/*
 * Checks the two dialogs that edit an item's resistances: one with a pair of resistances for
 * Wizardry VII, and one with a row for each value for Wizardry VI and 8. A test picks the edition
 * with useEdition, fills the item's bytes and calls run, which relies on that edition to know
 * which dialog will open. The steps choose entries and press up-downs inside the modal call, and
 * the item is compared afterwards. The table-driven tests fill the rest of the item with 0xEE to
 * show that nothing else is written.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "platform/dialog.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "ui/dlgitemresistances.h"
#include "uitest.h"

#include <QComboBox>
#include <QTest>
#include <array>

namespace {

// The resistance bytes as the editions store them: the Wizardry VII pair at 40
// and 41, Wizardry VI's values from 33, Wizardry 8's from 111.
constexpr int kPair = 40;
constexpr int kBaneValues = 33;
constexpr int kW8Values = 111;

class ItemResistancesTest : public UiTest {
protected:
    ItemResistancesTest() { g_pTextHelper = &texts; }
    ~ItemResistancesTest() override { g_pTextHelper = nullptr; }

    // Runs the edition's dialog on the item: the user's steps, then the button;
    // the messages the dialog shows get OK.
    int run(std::function<void(Dialog&)> steps, int button, int messages = 0)
    {
        // The edition has to be set before run is called, since it decides which dialog the
        // handler waits for.
        seam.answerModal(wiz.m_bBane || wiz.m_bW8 ? IDD_RESISTANCE_VALUES : IDD_ITEM_RESISTANCES,
                         [steps, button](QDialog& shown) {
                             auto& dialog = static_cast<Dialog&>(shown);
                             steps(dialog);
                             dialog.sendCommand(button);
                             // A refused OK leaves the dialog visible and without a result of its
                             // own, so the handler answers -1 for it.
                             return shown.isVisible() ? -1 : shown.result();
                         });
        // A message comes up while the handler's button press is still being handled, so its
        // answer must be ready before the dialog opens.
        for (int i = 0; i < messages; ++i)
            seam.answerMessage(IDOK);
        return ModifyItemResistances(nullptr, item.data()) ? IDOK : IDCANCEL;
    }

    static void choose(Dialog& dialog, int id, int index) { ChooseComboEntry(dialog.item<QComboBox>(id), index); }

    static void press(Dialog& dialog, int spin, int times, bool up = true)
    {
        for (int i = 0; i < times; ++i)
            up ? dialog.item<UpDownControl>(spin)->pressUp() : dialog.item<UpDownControl>(spin)->pressDown();
    }

    CTextHelper texts;
    std::array<uint8_t, 270> item{};
};

// Each byte holds the resistance in its high four bits and the strength in steps of 10 percent in
// its low four, so 0x34 is resistance 3 at 40 percent.
TEST_F(ItemResistancesTest, AWizardry7PairKeepsASingleResistanceInTheFirstByte)
{
    useEdition(ConstantSet::W7);
    const struct {
        int first, firstPresses, second, secondPresses;
        // In the first case the first side is none, in the second it has no strength; both times
        // the second side moves to the first byte. In the third both count, and 13 presses stop at
        // 12 steps: 0x2C is resistance 2 at 120 percent.
        uint8_t byte1, byte2;
    } cases[] = {{0, 0, 3, 4, 0x34, 0x00}, {2, 0, 5, 2, 0x52, 0x00}, {1, 3, 2, 13, 0x13, 0x2C}};
    for (const auto& c : cases) {
        // Every case starts from resistance 1 at 0 percent, so the presses count up from 0.
        item[kPair] = 0x10;
        item[kPair + 1] = 0x00;
        EXPECT_EQ(run(
                      [&c](Dialog& dialog) {
                          choose(dialog, IDC_RESISTANCE_COMBO_1, c.first);
                          press(dialog, IDC_RESISTANCE_SPIN_1, c.firstPresses);
                          choose(dialog, IDC_RESISTANCE_COMBO_2, c.second);
                          press(dialog, IDC_RESISTANCE_SPIN_2, c.secondPresses); // 13 stop at 120
                      },
                      IDOK),
                  IDOK);
        EXPECT_EQ(item[kPair], c.byte1) << c.first << " " << c.second;
        EXPECT_EQ(item[kPair + 1], c.byte2);
    }
}

TEST_F(ItemResistancesTest, TwoEqualResistancesAreRefused)
{
    useEdition(ConstantSet::W7);
    item[kPair] = 0x25;
    // Entry 0 is no resistance at all. Choosing it on both sides is refused too, and it disables
    // the strength field.
    for (const int both : {0, 2}) {
        run(
            [both](Dialog& dialog) {
                choose(dialog, IDC_RESISTANCE_COMBO_1, both);
                choose(dialog, IDC_RESISTANCE_COMBO_2, both);
                EXPECT_EQ(dialog.GetDlgItem(IDC_RESISTANCE_EDIT_2)->isEnabled(), both != 0);
            },
            IDOK, 1);
    }
    // The messages of both rounds add up, which gives the same text twice.
    EXPECT_EQ(seam.messages(), QStringList(2, "Please, select different resistances..."));
    EXPECT_EQ(item[kPair], 0x25) << "the dialog stayed open and wrote nothing";
}

TEST_F(ItemResistancesTest, RowsFollowTheGamesResistancesAndTheirRange)
{
    useEdition(ConstantSet::W8);
    item[kW8Values] = 0xFE; // -2
    int shownRows = 0, height = 0;
    run(
        [&](Dialog& dialog) {
            for (int row = 0; row < kResistanceRows; ++row)
                shownRows += dialog.GetDlgItem(IDC_RESISTANCE_EDIT_1 + row)->isVisibleTo(&dialog);
            height = dialog.height();
            EXPECT_TRUE(dialog.GetDlgItem(IDC_RESISTANCE_LABEL_1)->isEnabled());
            EXPECT_FALSE(dialog.GetDlgItem(IDC_RESISTANCE_LABEL_1 + 1)->isEnabled()) << "a value of 0";
            // From -2 far more presses than needed run into the lower limit of -125.
            press(dialog, IDC_RESISTANCE_SPIN_1, 200, false);
            press(dialog, IDC_RESISTANCE_SPIN_1 + 2, 3);
        },
        IDOK);
    EXPECT_EQ(shownRows, 6);
    EXPECT_EQ(item[kW8Values], uint8_t(-125));
    EXPECT_EQ(item[kW8Values + 2], 3);

    useEdition(ConstantSet::Bane);
    int baneRows = 0, baneHeight = 0;
    // Cancel must drop the seven presses on row 4. The lower limit on row 12 is tried again with
    // OK below, as a cancelled run would leave 0 there in either case.
    run(
        [&](Dialog& dialog) {
            for (int row = 0; row < kResistanceRows; ++row)
                baneRows += dialog.GetDlgItem(IDC_RESISTANCE_EDIT_1 + row)->isVisibleTo(&dialog);
            baneHeight = dialog.height();
            press(dialog, IDC_RESISTANCE_SPIN_1 + 12, 2, false);
            press(dialog, IDC_RESISTANCE_SPIN_1 + 4, 7);
        },
        IDCANCEL);
    EXPECT_EQ(baneRows, 13);
    EXPECT_GT(baneHeight, height) << "the Wizardry 8 dialog is shorter";
    EXPECT_EQ(item[kBaneValues + 4], 0) << "Cancel";
    run([](Dialog& dialog) { press(dialog, IDC_RESISTANCE_SPIN_1 + 12, 2, false); }, IDOK);
    EXPECT_EQ(item[kBaneValues + 12], 0) << "Wizardry VI stops at 0";
}

// Where Wizardry VI and 8 keep an item's resistances, and how low they go.
struct ValuePlaces {
    ConstantSet set;
    int values, rows, least;
    const char* name;
};
constexpr ValuePlaces kValuePlaces[] = {{ConstantSet::Bane, 33, 13, 0, "vi"}, {ConstantSet::W8, 111, 6, -125, "w8"}};

// The first value raised twice and the last lowered once write those two
// bytes; Cancel writes none; an unchanged OK keeps values beyond the range.
TEST_F(ItemResistancesTest, EachEditionsValuesWriteOnlyTheRowsTheUserChanged)
{
    for (const ValuePlaces& at : kValuePlaces) {
        useEdition(at.set);
        std::array<uint8_t, 270> stored;
        stored.fill(0xEE);
        for (int row = 0; row < at.rows; ++row)
            stored[std::size_t(at.values + row)] = 5;
        // The spin ids are consecutive, so the last row is 12 above the first for Wizardry VI and
        // 5 above it for Wizardry 8. From 5 the first value goes to 7 and the last to 4.
        const auto steps = [&at](Dialog& dialog) {
            press(dialog, IDC_RESISTANCE_SPIN_1, 2);
            press(dialog, IDC_RESISTANCE_SPIN_1 + at.rows - 1, 1, false);
        };
        item = stored;
        run(steps, IDCANCEL);
        EXPECT_EQ(item, stored) << at.name << ": Cancel";
        EXPECT_EQ(run(steps, IDOK), IDOK);
        auto expected = stored;
        expected[std::size_t(at.values)] = 7;
        expected[std::size_t(at.values + at.rows - 1)] = 4;
        EXPECT_EQ(item, expected) << at.name;

        // -128 is under the lower limit of both editions. It is shown as it is stored, and OK must
        // not pull it into the range when the row was not touched.
        stored[std::size_t(at.values)] = 0x80;     // -128
        stored[std::size_t(at.values + 1)] = 0x7F; // 127
        item = stored;
        QString shown;
        EXPECT_EQ(run([&shown](Dialog& dialog) { shown = dialog.GetDlgItemText(IDC_RESISTANCE_EDIT_1); }, IDOK), IDOK);
        EXPECT_EQ(shown, "-128") << at.name;
        EXPECT_EQ(item, stored) << at.name << ": an unchanged OK";
    }
}

// Bytes of a resistance the game does not have, or of no strength, are kept
// by an unchanged OK; a change of one side writes the pair as the game reads it.
TEST_F(ItemResistancesTest, AnUnchangedWizardry7PairKeepsWhatNoComboShows)
{
    useEdition(ConstantSet::W7);
    item.fill(0xEE);
    // The high four bits give 15, which has no entry in the combo, so the combo has no selection
    // and its index is -1.
    item[kPair] = 0xF5;     // resistance 15 of 13
    item[kPair + 1] = 0x20; // resistance 2 at 0 percent
    const auto stored = item;
    int first = 0;
    EXPECT_EQ(
        run([&first](Dialog& dialog) { first = dialog.item<QComboBox>(IDC_RESISTANCE_COMBO_1)->currentIndex(); }, IDOK),
        IDOK);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(item, stored);

    // Three presses take resistance 2 from 0 to 30 percent, 0x23. The first byte, 0xF5, has a
    // strength and therefore keeps its place in the pair.
    EXPECT_EQ(run([](Dialog& dialog) { press(dialog, IDC_RESISTANCE_SPIN_2, 3); }, IDOK), IDOK);
    auto expected = stored;
    expected[kPair + 1] = 0x23;
    EXPECT_EQ(item, expected) << "resistance 15 kept as it is, resistance 2 at 30 percent";
}

} // namespace
