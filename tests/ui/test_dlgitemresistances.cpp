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

    void useEdition(ConstantSet set)
    {
        wiz.m_bBane = set == ConstantSet::Bane;
        wiz.m_bW8 = set == ConstantSet::W8;
        SetEditionConstants(set);
        InitializeItemLayout();
    }

    // Runs the edition's dialog on the item: the user's steps, then the button;
    // the messages the dialog shows get OK.
    int run(std::function<void(Dialog&)> steps, int button, int messages = 0)
    {
        seam.answerModal(wiz.m_bBane || wiz.m_bW8 ? IDD_RESISTANCE_VALUES : IDD_ITEM_RESISTANCES,
                         [steps, button](QDialog& shown) {
                             auto& dialog = static_cast<Dialog&>(shown);
                             steps(dialog);
                             dialog.sendCommand(button);
                             return shown.isVisible() ? -1 : shown.result();
                         });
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

TEST_F(ItemResistancesTest, AWizardry7PairKeepsASingleResistanceInTheFirstByte)
{
    useEdition(ConstantSet::W7);
    const struct {
        int first, firstPresses, second, secondPresses;
        uint8_t byte1, byte2;
    } cases[] = {{0, 0, 3, 4, 0x34, 0x00}, {2, 0, 5, 2, 0x52, 0x00}, {1, 3, 2, 13, 0x13, 0x2C}};
    for (const auto& c : cases) {
        item[kPair] = 0x11;
        item[kPair + 1] = 0x00;
        EXPECT_EQ(run(
                      [&c](Dialog& dialog) {
                          choose(dialog, IDC_RESISTANCE_COMBO_1, c.first);
                          dialog.SetDlgItemInt(IDC_RESISTANCE_EDIT_1, 0);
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
    for (const int both : {0, 2}) {
        run(
            [both](Dialog& dialog) {
                choose(dialog, IDC_RESISTANCE_COMBO_1, both);
                choose(dialog, IDC_RESISTANCE_COMBO_2, both);
                EXPECT_EQ(dialog.GetDlgItem(IDC_RESISTANCE_EDIT_2)->isEnabled(), both != 0);
            },
            IDOK, 1);
    }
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
            press(dialog, IDC_RESISTANCE_SPIN_1, 200, false);
            press(dialog, IDC_RESISTANCE_SPIN_1 + 2, 3);
        },
        IDOK);
    EXPECT_EQ(shownRows, 6);
    EXPECT_EQ(item[kW8Values], uint8_t(-125));
    EXPECT_EQ(item[kW8Values + 2], 3);

    useEdition(ConstantSet::Bane);
    int baneRows = 0, baneHeight = 0;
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

} // namespace
