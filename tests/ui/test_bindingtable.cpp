/*
 * Checks the table that ties dialog controls to fields of an item record. Each test calls make()
 * with an edition, some stored bytes and the rows under test; that builds the dialog and the table
 * and loads the record into the controls. The test then acts as a user would, by a click, a choice
 * or typed text, and compares changed(), the bytes that now differ, with the expected offsets. The
 * changes counter shows whether the table reported an edit, which loading must not do.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/itemformat.h"
#include "gamedata/recordtext.h"
#include "installation.h"
#include "platform/dialog.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "ui/bindingtable.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "uitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <memory>

namespace {

using fixtures::Edition;

// The ids run on from 10 to 18 and serve both in the template below and as the first argument of
// each row.
enum : int { kCheck = 10, kCombo, kSpin, kText, kButton, kOther, kList, kNumber, kRows };
// The number links a row that refreshes the group with the rows that are in it.
enum : int { kShownGroup = 1 };

// The two list views are placeholders: tests that need a list put a CExtListCtrl in their place
// and load the table again.
const DialogTemplate kHost{
    903,
    "Bindings",
    200,
    190,
    {
        {kCheck, ControlKind::CheckBox, "&Need to assay:", 5, 5, 80, 10},
        {kCombo, ControlKind::ComboList, "", 5, 20, 80, 60},
        {kSpin, ControlKind::UpDown, "", 90, 40, 10, 14},
        {kText, ControlKind::Edit, "", 5, 40, 80, 14, CS_READONLY},
        {kButton, ControlKind::PushButton, "&Change...", 5, 60, 60, 14},
        {kOther, ControlKind::Edit, "", 5, 80, 80, 14, CS_READONLY},
        {kList, ControlKind::ListView, "", 100, 5, 90, 60},
        {kNumber, ControlKind::Edit, "", 100, 80, 40, 14, CS_NUMBER},
        {kRows, ControlKind::ListView, "", 100, 100, 90, 80},
    },
};

// The stored item bytes at an offset of one edition, as the games lay them out.
struct Byte {
    int offset;
    uint8_t value;
};

// A dialog over an item record of one edition, with a table of rows.
class BindingTableTest : public UiTest {
protected:
    void useEdition(Edition edition)
    {
        wiz.m_bBane = edition == Edition::Bane;
        wiz.m_bGold = edition == Edition::Gold;
        // Field offsets depend on the edition: the flags lie at 59 on Bane and at 55 on Dos and
        // Gold. The constants are set before the layout is initialized.
        SetEditionConstants(wiz.m_bBane ? ConstantSet::Bane : ConstantSet::W7);
        InitializeItemLayout();
    }

    void make(Edition edition, std::initializer_list<Byte> stored, std::vector<Binding> rows)
    {
        // The caller has already built the rows by now, possibly while the previous case's edition
        // was set. A binding must therefore find its offset when it is used and not when it is
        // made.
        useEdition(edition);
        item.fill(0);
        for (const Byte& byte : stored)
            item[std::size_t(byte.offset)] = byte.value;
        // Taken before the table sees the record, so a byte altered by loading would show up in
        // changed().
        before = item;
        dialog = std::make_unique<Dialog>(kHost);
        table = std::make_unique<BindingTable>(*dialog, std::move(rows), [this] { ++changes; });
        table->setRecord(item.data());
        // Reset before the dialog is created and loaded, so a change reported by either is
        // counted.
        changes = 0;
        dialog->Create();
        table->showEdition();
        table->load();
    }

    // The bytes that differ from the stored ones, as (offset, value) pairs.
    std::vector<std::pair<int, int>> changed() const
    {
        // Compares byte by byte: a 16-bit field going from 0x03E8 to 0x03E9 gives one pair, for
        // its low byte alone.
        std::vector<std::pair<int, int>> bytes;
        for (std::size_t i = 0; i < item.size(); ++i)
            if (item[i] != before[i])
                bytes.emplace_back(int(i), item[i]);
        return bytes;
    }

    QString shown(int id) const { return dialog->GetDlgItemText(id); }
    QComboBox* combo() const { return dialog->item<QComboBox>(kCombo); }
    void pick(int index) { ChooseComboEntry(combo(), index); }

    using Pairs = std::vector<std::pair<int, int>>;

    std::array<uint8_t, 80> item{};
    std::array<uint8_t, 80> before{};
    // Declared before the table, which refers to it, so at the end of a test the table is
    // destroyed first.
    std::unique_ptr<Dialog> dialog;
    std::unique_ptr<BindingTable> table;
    int changes = 0;
};

// "Need to assay" shows the always-identified bit inverted; a click changes that bit alone.
TEST_F(BindingTableTest, ACheckBoxShowsItsBitAndWritesOnlyThatBit)
{
    const struct {
        Edition edition;
        int flags;
    } cases[] = {{Edition::Bane, 59}, {Edition::Dos, 55}, {Edition::Gold, 55}};
    for (const auto& c : cases) {
        // 0x26 has bits 1, 2 and 5 set and bit 0 clear, so the inverted box starts checked. The
        // click unchecks it and sets bit 0, which gives 0x27 with the other bits kept.
        make(c.edition, {{c.flags, 0x26}}, {Check(kCheck, BoundValue::Bits(ItemLayout::flags, 0)).inverted()});
        EXPECT_TRUE(dialog->item<QCheckBox>(kCheck)->isChecked()) << "bit 0 clear";
        EXPECT_EQ(changes, 0) << "loading changes nothing";
        dialog->item<QCheckBox>(kCheck)->click();
        EXPECT_EQ(changed(), Pairs({{c.flags, 0x27}}));
        EXPECT_EQ(changes, 1);
    }
}

// The item type is the entry's position; a stored type with no entry shows none and stays.
TEST_F(BindingTableTest, AComboShowsTheEntryAtTheValueAndStoresTheUsersChoice)
{
    const struct {
        Edition edition;
        int type;
    } cases[] = {{Edition::Bane, 60}, {Edition::Dos, 56}};
    for (const auto& c : cases) {
        make(c.edition, {{c.type, 2}}, {ComboIndex(kCombo, BoundValue::Field(ItemLayout::type))});
        combo()->addItems({"Weapon", "Shield", "Armor", "Helm"});
        // make() loaded the table while the combo was still empty, so the value has to be loaded
        // again once the entries exist.
        table->load();
        EXPECT_EQ(shown(kCombo), "Armor");
        pick(3);
        EXPECT_EQ(changed(), Pairs({{c.type, 3}}));

        // Position 40 does not exist among two entries. Clearing the selection must not be taken
        // for a user's choice, or the stored 40 would be lost.
        make(c.edition, {{c.type, 40}}, {ComboIndex(kCombo, BoundValue::Field(ItemLayout::type))});
        combo()->addItems({"Weapon", "Shield"});
        table->load();
        EXPECT_EQ(combo()->currentIndex(), -1) << "a type without an entry";
        EXPECT_TRUE(changed().empty());
    }
}

// Slays: the entry whose item data is the stored monster type.
TEST_F(BindingTableTest, ADataComboFindsItsEntryByItemData)
{
    make(Edition::Gold, {{67, 7}}, {ComboData(kCombo, BoundValue::Field(ItemLayout::slays))});
    combo()->addItem("<none>", 15);
    combo()->addItem("Fighter", 0);
    combo()->addItem("Dragon", 7);
    table->load();
    EXPECT_EQ(shown(kCombo), "Dragon");
    // Entry 1 carries the data 0, and the data is what gets stored. Storing the position would
    // have written 1.
    pick(1);
    EXPECT_EQ(changed(), Pairs({{67, 0}}));
}

// AC: stored +2 shows as -2; the up arrow stores +3, shown -3; the limit holds.
TEST_F(BindingTableTest, ASpinStepsTheFieldWithinItsLimitsAndRefreshesItsGroup)
{
    // Builds a new list for every make(), which moves its rows into the table.
    const auto rows = [] {
        return std::vector<Binding>{
            Spin(kSpin, BoundValue::Field(ItemLayout::armorClass), -1, -20, 20).refreshes(kShownGroup),
            Text(kText, [](const uint8_t* record) {
                return FormatSignedValue(ReadField(record, ItemLayout::armorClass), 1);
            }).in(kShownGroup)};
    };
    const struct {
        Edition edition;
        int armorClass;
    } cases[] = {{Edition::Bane, 70}, {Edition::Dos, 64}};
    for (const auto& c : cases) {
        make(c.edition, {{c.armorClass, 2}}, rows());
        EXPECT_EQ(shown(kText), "-2");
        // The step takes the stored 2 to 3. The text row changes only because the spin refreshes
        // the group that row is in.
        dialog->item<UpDownControl>(kSpin)->pressUp();
        EXPECT_EQ(changed(), Pairs({{c.armorClass, 3}}));
        EXPECT_EQ(shown(kText), "-3");

        // As a signed byte 0xEC is 236 - 256, or -20, the lower limit. The text shows it with the
        // sign turned, as 20.
        make(c.edition, {{c.armorClass, 0xEC}}, rows()); // -20
        dialog->item<UpDownControl>(kSpin)->pressDown();
        EXPECT_TRUE(changed().empty()) << "-20 is the least";
        EXPECT_EQ(shown(kText), "20");
    }
}

// A typed number is stored at once, the nearer bound in its place; a value
// stored in steps shows what is stored; one past the bounds shows as it is.
TEST_F(BindingTableTest, ANumberEditStoresWhatIsTypedWithinItsBounds)
{
    const auto type = [this](const QString& text) {
        auto* edit = dialog->item<QLineEdit>(kNumber);
        // With everything selected, insert() replaces the text in one change, so "12" arrives
        // whole and not as 1 first.
        edit->selectAll();
        edit->insert(text);
    };
    // The stored 40 lies above the upper bound of 30. Loading shows it unclamped and reports no
    // change; the bounds apply to what is typed.
    make(Edition::Dos, {{64, 40}}, {Number(kNumber, BoundValue::Field(ItemLayout::armorClass), 0, 30)});
    EXPECT_EQ(shown(kNumber), "40");
    EXPECT_EQ(changes, 0);
    type("12");
    EXPECT_EQ(changed(), Pairs({{64, 12}}));
    EXPECT_EQ(changes, 1);
    // The clamped value goes to the record and back into the edit, so both hold 30.
    type("99");
    EXPECT_EQ(shown(kNumber), "30");
    EXPECT_EQ(changed(), Pairs({{64, 30}}));

    // The accessor keeps a fifth of the shown number. Typing 17 stores 17 / 5 = 3, and reading
    // that back gives 15, which replaces the typed text.
    const BoundValue fives =
        BoundValue::Accessor([](const uint8_t* record) { return ReadField(record, ItemLayout::armorClass) * 5; },
                             [](uint8_t* record, int value) { WriteField(record, ItemLayout::armorClass, value / 5); });
    make(Edition::Dos, {}, {Number(kNumber, fives, 0, 100)});
    type("17");
    EXPECT_EQ(shown(kNumber), "15");
    EXPECT_EQ(changed(), Pairs({{64, 3}}));
}

// Price through the Modify number dialog, within its bounds; Cancel changes nothing.
TEST_F(BindingTableTest, AModifyNumberButtonStoresTheNumberOfTheDialog)
{
    const struct {
        Edition edition;
        int price;
    } cases[] = {{Edition::Bane, 16}, {Edition::Dos, 22}};
    for (const auto& c : cases) {
        // The price is stored low byte first: 0xE8 + 0x03 * 256 = 232 + 768 = 1000.
        make(c.edition, {{c.price, 0xE8}, {c.price + 1, 0x03}},
             {ModifyNumber(kButton, BoundValue::Field(ItemLayout::price), 0, 4000000).refreshes(kShownGroup),
              Text(kText, [](const uint8_t* record) { return FormatItemPrice(record, false); }).in(kShownGroup)});
        EXPECT_EQ(shown(kText), "1000 gp");
        QString offered;
        seam.answerModal(IDD_MODIFY_NUMBER, [&offered](QDialog& shown) {
            auto* edit = static_cast<Dialog&>(shown).item<QLineEdit>(IDC_EDIT_NUMBER);
            offered = edit->text();
            // Above the row's maximum of 4000000, so the maximum is stored: 0x3D0900, which is 00,
            // 09, 3D from the low byte up.
            edit->setText("5000000");
            static_cast<Dialog&>(shown).sendCommand(IDOK);
            return shown.result();
        });
        dialog->item<QPushButton>(kButton)->click();
        EXPECT_EQ(offered, "1000");
        EXPECT_EQ(changed(), Pairs({{c.price, 0x00}, {c.price + 1, 0x09}, {c.price + 2, 0x3D}})) << "4000000";
        EXPECT_EQ(shown(kText), "4000000 gp");

        seam.answerModal(IDD_MODIFY_NUMBER, [](QDialog&) { return IDCANCEL; });
        // The counter already holds the first edit, so the cancelled run is compared with its
        // value at this point and not with zero.
        const int made = changes;
        dialog->item<QPushButton>(kButton)->click();
        EXPECT_EQ(changes, made);
    }
}

// Damage through the Modify die roll dialog: the up arrow of the rolls, then OK.
TEST_F(BindingTableTest, ADieRollButtonStoresTheThreeNumbersOfTheDialog)
{
    const struct {
        Edition edition;
        int bonus, rolls, dice;
    } cases[] = {{Edition::Bane, 24, 26, 27}, {Edition::Gold, 30, 32, 33}};
    for (const auto& c : cases) {
        make(c.edition, {{c.bonus, 3}, {c.rolls, 2}, {c.dice, 6}},
             {DieRoll(kButton, ItemLayout::damageModifier, ItemLayout::damageRolls, ItemLayout::damageDice)
                  .refreshes(kShownGroup),
              Text(kText, FormatItemDamage).in(kShownGroup)});
        // Two dice of six plus 3 range from 2 + 3 = 5 to 12 + 3 = 15. A third die makes that 6 to
        // 21.
        EXPECT_EQ(shown(kText), "2d6+3 (5 to 15)");
        QString result;
        seam.answerModal(IDD_DIE_ROLL, [&result](QDialog& shown) {
            auto& roll = static_cast<Dialog&>(shown);
            roll.item<UpDownControl>(IDC_SPIN_ROLLS)->pressUp();
            result = roll.GetDlgItemText(IDC_EDIT_DIE_RESULT);
            roll.sendCommand(IDOK);
            return shown.result();
        });
        dialog->item<QPushButton>(kButton)->click();
        EXPECT_EQ(result, "3d6+3 (6 to 21)");
        // OK hands back all three numbers, but the bonus and the dice are as before, so only the
        // byte of the rolls differs.
        EXPECT_EQ(changed(), Pairs({{c.rolls, 3}}));
        EXPECT_EQ(shown(kText), "3d6+3 (6 to 21)");
    }
}

// The picture through a picker and the getter and setter pair: Bane stores it minus 1.
TEST_F(BindingTableTest, APickerWritesItsChoiceThroughTheSetter)
{
    const struct {
        Edition edition;
        int appearance;
        int stored;
    } cases[] = {{Edition::Bane, 61, 6}, {Edition::Dos, 57, 7}};
    for (const auto& c : cases) {
        int offered = -1;
        // On Bane the getter turns the stored 4 into 5 for the picker, and the setter turns the
        // chosen 7 into 6. On Dos both numbers pass unchanged.
        make(
            c.edition, {{c.appearance, 4}},
            {Picker(kButton, BoundValue::Accessor(GetItemAppearance, SetItemAppearance), [&offered](QWidget*, int now) {
                offered = now;
                return std::optional<int>(7);
            })});
        dialog->item<QPushButton>(kButton)->click();
        EXPECT_EQ(offered, c.edition == Edition::Bane ? 5 : 4);
        EXPECT_EQ(changed(), Pairs({{c.appearance, c.stored}}));
    }
}

// Slays exists from Wizardry VII on: on Bane the control is hidden and its field left alone.
TEST_F(BindingTableTest, ARowOfAnotherEditionIsHiddenAndWritesNothing)
{
    make(Edition::Bane, {{0, 'X'}},
         {Check(kCheck, BoundValue::Bits(ItemLayout::flags, 5)).on(kWizardry7),
          Text(kOther, [](const uint8_t*) { return QStringLiteral("shown"); }).on(kWizardry7)});
    EXPECT_FALSE(dialog->GetDlgItem(kCheck)->isVisible());
    EXPECT_TRUE(shown(kOther).isEmpty());
    // QAbstractButton::click() does not need a visible button, so this tests that the hidden row
    // leaves the record alone and not just that it cannot be seen.
    dialog->item<QCheckBox>(kCheck)->click();
    EXPECT_TRUE(changed().empty());
    EXPECT_EQ(changes, 0);
}

// Races: row i checked while bit i of the mask is; a bit without a row stays as it was.
TEST_F(BindingTableTest, ACheckListWritesTheBitsOfItsRowsOnly)
{
    const struct {
        Edition edition;
        int races;
    } cases[] = {{Edition::Bane, 56}, {Edition::Gold, 52}};
    for (const auto& c : cases) {
        // 0x05 has bits 0 and 2 set, so Human and Dwarf are checked and Elf is not. The 0x80 in
        // the second byte is bit 15, which has no row and must survive the edit.
        make(c.edition, {{c.races, 0x05}, {c.races + 1, 0x80}},
             {CheckList(kList, BoundValue::Field(ItemLayout::raceMask))});
        auto* list = new CExtListCtrl;
        list->createFromPlaceholder(*dialog, kList);
        SetupListCtrl(list, true, &SharedCheckStateImages());
        for (const char* race : {"Human", "Elf", "Dwarf"})
            list->insertItem(list->getItemCount(), race);
        table->load();
        EXPECT_TRUE(list->getItemCheck(0) && !list->getItemCheck(1) && list->getItemCheck(2));
        EXPECT_EQ(changes, 0);
        // The click lands on the check image of row 1, not on its text. It sets bit 1 and turns
        // 0x05 into 0x07.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->stateImageRect(1).center());
        EXPECT_EQ(changed(), Pairs({{c.races, 0x07}}));
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(BindingTableTest, AGroupsExtrasRunAtItsRefreshAndARowIsEnabledWhileItsTestHolds)
{
    int extras = 0;
    // Bit 0 starts set, so the text row's test fails and the row is disabled. Unchecking the box
    // clears the bit, and the refresh of the group runs the test again.
    make(Edition::Dos, {{55, 0x01}},
         {Check(kCheck, BoundValue::Bits(ItemLayout::flags, 0)).refreshes(kShownGroup),
          Text(kText, [](const uint8_t*) { return QStringLiteral("3"); })
              .in(kShownGroup)
              .enabledWhile([](const uint8_t* record) { return !HasItemFlag(record, kItemFlagAlwaysIdentified); })});
    // Registered after make() has already loaded once, so the two runs counted below are the
    // load() that follows and the refresh caused by the click.
    table->onRefresh(kShownGroup, [&extras] { ++extras; });
    table->load();
    EXPECT_FALSE(dialog->GetDlgItem(kText)->isEnabled());
    dialog->item<QCheckBox>(kCheck)->click();
    EXPECT_TRUE(dialog->GetDlgItem(kText)->isEnabled());
    EXPECT_EQ(extras, 2);
}

// The item type as a list's selected row; a type without a row selects none and stays.
TEST_F(BindingTableTest, AListRowShowsTheRowAtTheValueAndStoresTheUsersPick)
{
    // Type 9 lies beyond the three rows added below, so no row may be selected and the 9 must stay
    // until the user picks one.
    make(Edition::Dos, {{56, 9}}, {ListRow(kRows, BoundValue::Field(ItemLayout::type))});
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(*dialog, kRows);
    SetupListCtrl(list, false, nullptr);
    list->setSingleSelection(true);
    for (const char* type : {"Weapon", "Shield", "Armor"})
        list->insertItem(list->getItemCount(), type);
    // The rows were added after make() had loaded the table, so the selection is worked out again
    // here.
    table->load();
    EXPECT_TRUE(list->getSelectedRows().empty());
    EXPECT_EQ(changes, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
    EXPECT_EQ(changed(), Pairs({{56, 2}}));
    EXPECT_EQ(changes, 1);
    // Loads the stored 2 back into the list: the row becomes selected by the program this time,
    // and that must not be reported as an edit.
    table->load();
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>{2});
    EXPECT_EQ(changes, 1) << "showing the row is no change";
}

} // namespace
