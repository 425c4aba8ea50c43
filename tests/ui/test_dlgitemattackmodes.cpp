#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "ui/dlgitemattackmodes.h"
#include "ui/extlistctrl.h"
#include "uitest.h"

#include <QTest>
#include <array>

namespace {

// Wizardry VII items: the type at 56, the attack modes (16 bits) at 70.
constexpr int kType = 56;
constexpr int kModes = 70;

class ItemAttackModesTest : public UiTest {
protected:
    ItemAttackModesTest()
    {
        g_pTextHelper = &texts;
        SetEditionConstants(ConstantSet::W7);
        InitializeItemLayout();
    }
    ~ItemAttackModesTest() override { g_pTextHelper = nullptr; }

    // Runs the dialog: notes the ticked rows, clicks the rows' boxes and presses the button.
    bool run(std::vector<int> clicks, int button)
    {
        seam.answerModal(IDD_ITEM_ATTACK_MODES, [this, clicks, button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            auto* list = dialog.item<CExtListCtrl>(IDC_ATTACK_MODE_LIST);
            ticked.clear();
            for (int row = 0; row < list->getItemCount(); ++row)
                if (list->getItemCheck(row))
                    ticked << row;
            enabled = list->isEnabled();
            for (const int row : clicks)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->stateImageRect(row).center());
            dialog.sendCommand(button);
            return shown.result();
        });
        return ModifyItemAttackModes(nullptr, item.data());
    }

    CTextHelper texts;
    std::array<uint8_t, 72> item{};
    QList<int> ticked;
    bool enabled = false;
};

TEST_F(ItemAttackModesTest, TheTickedModesBecomeTheItemsMaskAndItsOtherBitsStay)
{
    item[kType] = 3; // a missile weapon without modes counts as mode 8
    EXPECT_TRUE(run({0}, IDOK));
    EXPECT_EQ(ticked, QList<int>{8});
    EXPECT_TRUE(enabled);
    EXPECT_EQ(item[kModes], 0x01);
    EXPECT_EQ(item[kModes + 1], 0x01);

    item[kModes + 1] = 0x80; // a bit no mode names
    EXPECT_TRUE(run({2}, IDOK));
    EXPECT_EQ(ticked, QList<int>{0});
    EXPECT_EQ(item[kModes], 0x05);
    EXPECT_EQ(item[kModes + 1], 0x80);

    EXPECT_FALSE(run({3}, IDCANCEL));
    EXPECT_EQ(item[kModes], 0x05) << "Cancel leaves the item";
}

TEST_F(ItemAttackModesTest, AnItemThatDoesNotAttackHasItsListDisabled)
{
    item[kType] = 6; // armour
    run({}, IDCANCEL);
    EXPECT_FALSE(enabled);
}

} // namespace
