#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "ui/dlgitemattackmodes.h"
#include "ui/extlistctrl.h"
#include "uitest.h"

#include <QTest>
#include <vector>

namespace {

// Wizardry VII items: the type at 56, the attack modes (16 bits) at 70.
constexpr int kType = 56;
constexpr int kModes = 70;

class ItemAttackModesTest : public UiTest {
protected:
    ItemAttackModesTest()
    {
        g_pTextHelper = &texts;
        useEdition(ConstantSet::W7);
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
    std::vector<uint8_t> item = std::vector<uint8_t>(72);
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

// Where each edition keeps an item's type and its 16-bit attack modes.
struct ModePlaces {
    ConstantSet set;
    int type, modes;
    const char* name;
};
constexpr ModePlaces kModePlaces[] = {
    {ConstantSet::Bane, 60, 72, "vi"}, {ConstantSet::W7, 56, 70, "vii"}, {ConstantSet::W8, 62, 78, "w8"}};

// Ticking two modes writes the two bytes of the mask, with the bit no row
// shows kept; Cancel and an unchanged OK write nothing, not even the shot
// a Wizardry VI/VII missile weapon shows for an empty mask.
TEST_F(ItemAttackModesTest, EachEditionWritesOnlyTheMaskAndOnlyWhenTicked)
{
    for (const ModePlaces& at : kModePlaces) {
        useEdition(at.set);
        std::vector<uint8_t> stored(100, 0xEE);
        stored[std::size_t(at.type)] = 0;
        stored[std::size_t(at.modes)] = 0x01;
        stored[std::size_t(at.modes + 1)] = 0x02; // bit 9: no mode
        item = stored;
        EXPECT_FALSE(run({1, 8}, IDCANCEL));
        EXPECT_EQ(item, stored) << at.name << ": Cancel";
        EXPECT_TRUE(run({1, 8}, IDOK));
        EXPECT_EQ(ticked, QList<int>{0}) << at.name;
        auto expected = stored;
        expected[std::size_t(at.modes)] = 0x03;
        expected[std::size_t(at.modes + 1)] = 0x03;
        EXPECT_EQ(item, expected) << at.name;

        stored[std::size_t(at.type)] = 3;
        stored[std::size_t(at.modes)] = 0;
        stored[std::size_t(at.modes + 1)] = 0;
        item = stored;
        EXPECT_TRUE(run({}, IDOK));
        EXPECT_EQ(ticked.value(0, -1), at.set == ConstantSet::W8 ? -1 : 8) << at.name;
        EXPECT_LE(ticked.size(), 1) << at.name;
        EXPECT_EQ(item, stored) << at.name << ": an unchanged OK";
    }
}

} // namespace
