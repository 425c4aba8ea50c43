/*
 * Checks the functions that copy fields of a raw item record into dialog controls. The fixture
 * picks the Wizardry VII constants, initialises the item layout, creates a dialog with check
 * boxes, combos, an edit and list placeholders, and fills the combos. A test then writes bytes
 * into the zeroed record, calls a fill function with the record, the dialog and the control ids,
 * and reads the controls back. The modifier function also writes to the record, so that test
 * checks the stored byte as well.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "platform/combobox.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/itemcontrols.h"
#include "uitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>

namespace {

enum {
    kMale = 1000,
    kFemale,
    kHands,
    kPrimary,
    kRange,
    kArmorWeight,
    kInvoke,
    kUsage,
    kModifier,
    kModifierValue,
    kRaces,
    kProfessions
};

const DialogTemplate kTemplate{
    951,
    "Item",
    200,
    160,
    {
        {kMale, ControlKind::CheckBox, "Male", 10, 10, 60, 12},
        {kFemale, ControlKind::CheckBox, "Female", 80, 10, 60, 12},
        {kHands, ControlKind::ComboList, "", 10, 30, 60, 60},
        {kPrimary, ControlKind::ComboList, "", 80, 30, 60, 60},
        {kRange, ControlKind::ComboList, "", 10, 50, 60, 60},
        {kArmorWeight, ControlKind::ComboList, "", 80, 50, 60, 60},
        {kInvoke, ControlKind::ComboList, "", 10, 70, 60, 60},
        {kUsage, ControlKind::ComboList, "", 80, 70, 60, 60},
        {kModifier, ControlKind::ComboList, "", 10, 90, 60, 60},
        {kModifierValue, ControlKind::Edit, "", 80, 90, 60, 12},
        {kRaces, ControlKind::ListView, "", 10, 105, 85, 50},
        {kProfessions, ControlKind::ListView, "", 105, 105, 85, 50},
    },
};

// Wizardry VII item fields.
constexpr int kParameter = 38, kProfessionMask = 50, kRaceMask = 52, kGenders = 54, kFlags = 55, kType = 56,
              kInvokePower = 62, kSpecialUsage = 63, kRangeByte = 68;

class ItemControlsTest : public UiTest {
protected:
    ItemControlsTest()
    {
        // The edition is chosen before the item layout is initialised and before any test calls a
        // fill function, so the byte offsets used below are those of Wizardry VII.
        SetEditionConstants(ConstantSet::W7);
        InitializeItemLayout();
        dialog.Create();
        // These entries get no item data. Their text equals their position, and the tests on them
        // compare plain indexes.
        for (const int id : {kHands, kPrimary, kRange, kArmorWeight, kModifier})
            for (int i = 0; i < 5; ++i)
                AddComboString(combo(id), QString::number(i));
        // The data is out of order on purpose: 3 sits at index 2, so a selection by position
        // instead of by data would not pass.
        for (const int data : {0, 7, 3})
            AddComboString(combo(kInvoke), QString::number(data), data);
        for (const int data : {0, 500, 1200})
            AddComboString(combo(kUsage), QString::number(data), data);
    }
    QComboBox* combo(int id) { return dialog.item<QComboBox>(id); }
    bool checked(int id) { return dialog.item<QCheckBox>(id)->isChecked(); }

    Dialog dialog{kTemplate};
    std::array<uint8_t, 256> item{};
};

TEST_F(ItemControlsTest, GenderBoxesFollowTheirBits)
{
    // The same two boxes are reused for all four masks, so going from 1 to 2 also proves that Male
    // is cleared again.
    for (const int mask : {0, 1, 2, 3}) {
        item[kGenders] = uint8_t(mask);
        CheckItemGenderBoxes(item.data(), &dialog, kMale, kFemale);
        EXPECT_EQ(checked(kMale), bool(mask & 1)) << mask;
        EXPECT_EQ(checked(kFemale), bool(mask & 2)) << mask;
    }
}

TEST_F(ItemControlsTest, RaceAndProfessionListsCheckEachRowByItsBitAlone)
{
    // Here rows is the number of rows the edition uses. The test inserts one more than that, to
    // see that the extra row is left alone.
    struct Mask {
        int id, offset, rows;
    };
    for (const Mask& mask : {Mask{kRaces, kRaceMask, 11}, Mask{kProfessions, kProfessionMask, 14}}) {
        auto* list = new CExtListCtrl;
        list->createFromPlaceholder(dialog, mask.id);
        SetupListCtrl(list, true, &SharedCheckStateImages());
        for (int row = 0; row <= mask.rows; ++row)
            list->insertItem(row, QString::number(row));
        // With every row selected, a check change that spread to the selection would raise more
        // notices than the expected 2 or 3.
        for (int row = 0; row <= mask.rows; ++row)
            list->setItemSelected(row, true);
        int notices = 0;
        dialog.onStateChanging(mask.id, [&notices](Dialog::StateChange&) { ++notices; });

        // The mask is two bytes, low byte first. Bits 0 and 2 are set here, and bit 5 of the next
        // byte is row 8 + 5 = 13. That is the last of 14 professions but lies past the 11 races,
        // hence 3 notices against 2.
        item[size_t(mask.offset)] = 0b0000'0101;
        item[size_t(mask.offset + 1)] = 0b0010'0000; // the last row of the edition
        (mask.id == kRaces ? CheckItemRaceList : CheckItemProfessionList)(item.data(), &dialog, mask.id);
        for (int row = 0; row < mask.rows; ++row)
            EXPECT_EQ(list->getItemCheck(row), row == 0 || row == 2 || row == 13) << mask.id << " row " << row;
        EXPECT_EQ(list->getStateImage(mask.rows), 1) << "a row past the edition's count stays";
        EXPECT_EQ(notices, mask.id == kRaces ? 2 : 3) << "one notice per row that changed, none spread";
    }
}

TEST_F(ItemControlsTest, HandsAndArmourCombosAreEnabledOnlyForTheirTypes)
{
    // For type 1, flags 0b1000 give hands index 0 and primary index 1, and both combos are open
    // for editing while the armour weight is not.
    item[kType] = 1;
    item[kFlags] = 0b1000;
    SelectItemHandsCombos(item.data(), &dialog, kHands, kPrimary);
    EXPECT_EQ(combo(kHands)->currentIndex(), 0);
    EXPECT_EQ(combo(kPrimary)->currentIndex(), 1);
    EXPECT_TRUE(combo(kHands)->isEnabled());
    SelectItemArmorWeightCombo(item.data(), &dialog, kArmorWeight);
    EXPECT_FALSE(combo(kArmorWeight)->isEnabled());

    // Type 7 reverses the enabled states. The hands combo still moves to index 1 from flags
    // 0b0100, so a disabled combo keeps showing the record.
    item[kType] = 7;
    item[kFlags] = 0b0100;
    SelectItemHandsCombos(item.data(), &dialog, kHands, kPrimary);
    EXPECT_EQ(combo(kHands)->currentIndex(), 1);
    EXPECT_FALSE(combo(kHands)->isEnabled());
    EXPECT_FALSE(combo(kPrimary)->isEnabled());
    SelectItemArmorWeightCombo(item.data(), &dialog, kArmorWeight);
    EXPECT_TRUE(combo(kArmorWeight)->isEnabled());

    item[kRangeByte] = 3;
    SelectItemRangeCombo(item.data(), &dialog, kRange);
    EXPECT_EQ(combo(kRange)->currentIndex(), 3);
}

TEST_F(ItemControlsTest, InvokePowerAndReadableTextAreSelectedByTheirData)
{
    item[kInvokePower] = 3;
    SelectItemInvokePowerCombo(item.data(), &dialog, kInvoke);
    EXPECT_EQ(combo(kInvoke)->currentIndex(), 2);

    item[kSpecialUsage] = 2;
    // 1200 is stored low byte first as 176 and 4, and 176 + 4 * 256 finds the entry at index 2.
    item[kParameter] = 1200 & 0xFF;
    item[kParameter + 1] = 1200 >> 8;
    SelectItemSpecialUsageCombo(item.data(), &dialog, kUsage);
    EXPECT_EQ(combo(kUsage)->currentIndex(), 2);
    EXPECT_TRUE(combo(kUsage)->isEnabled());

    // The parameter still holds 1200, so index 0 and the disabled state come from the usage value
    // alone.
    item[kSpecialUsage] = 3;
    SelectItemSpecialUsageCombo(item.data(), &dialog, kUsage);
    EXPECT_EQ(combo(kUsage)->currentIndex(), 0);
    EXPECT_FALSE(combo(kUsage)->isEnabled());
}

TEST_F(ItemControlsTest, ModifierValuesAreClampedIntoTheRecordAndShown)
{
    struct Case {
        int index, stored;
        bool isSigned;
        int kept, selected;
        const char* shown;
    };
    const Case cases[] = {
        {2, -3, false, 0, 3, "0"},        {2, -3, true, -3, 3, "-3"}, {0, 127, true, 125, 1, "+125"},
        {1, -128, true, -125, 2, "-125"}, {1, 9, false, 9, 2, "9"},   {255, 40, false, 40, 0, ""},
    };
    constexpr int kIndexOffset = 100, kValueOffset = 101;
    for (const Case& c : cases) {
        // The selected entry is the stored index plus one: 0 gives 1 and 2 gives 3. Index 255
        // selects entry 0, and its value 40 stays in the record while the edit is empty.
        item[kIndexOffset] = uint8_t(c.index);
        item[kValueOffset] = uint8_t(c.stored);
        ShowItemModifierControls(item.data(), &dialog, kModifier, kModifierValue, kIndexOffset, kValueOffset,
                                 c.isSigned);
        // The byte is read back as signed, because the clamped value goes into the record too: 127
        // becomes 125, -128 becomes -125, and -3 becomes 0 when the field is unsigned.
        EXPECT_EQ(int8_t(item[kValueOffset]), c.kept) << c.stored;
        EXPECT_EQ(combo(kModifier)->currentIndex(), c.selected) << c.index;
        EXPECT_EQ(dialog.GetDlgItemText(kModifierValue), c.shown) << c.stored;
    }
}

} // namespace
