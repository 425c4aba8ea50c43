#include "platform/combobox.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "uitest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <climits>

namespace {

enum { kNumber = 1000, kPercent = 1001, kOrderCombo = 1002, kSortedCombo = 1003, kList = 1004, kSpin = 1005 };

const DialogTemplate kTemplate{
    950,
    "Controls",
    200,
    120,
    {
        {kNumber, ControlKind::Edit, "", 10, 10, 60, 12},
        {kSpin, ControlKind::UpDown, "", 70, 10, 10, 12},
        {kPercent, ControlKind::Label, "", 90, 10, 60, 12},
        {kOrderCombo, ControlKind::ComboList, "", 10, 30, 80, 60},
        {kSortedCombo, ControlKind::ComboList, "", 100, 30, 80, 60, CS_SORT},
        {kList, ControlKind::ListView, "", 10, 50, 180, 60},
    },
};

class DialogFunctionsTest : public UiTest {
protected:
    DialogFunctionsTest() { dialog.Create(); }

    QLineEdit* number() { return dialog.item<QLineEdit>(kNumber); }
    QComboBox* combo(int id) { return dialog.item<QComboBox>(id); }
    QStringList texts(int id)
    {
        QStringList entries;
        for (int index = 0; index < combo(id)->count(); ++index)
            entries << combo(id)->itemText(index);
        return entries;
    }

    Dialog dialog{kTemplate};
};

TEST_F(DialogFunctionsTest, SignedNumbersAreReadAsTheRuntimeReadsThem)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"+12", 12},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"  -5", -5},
        {"+-3", -3},
        {"++3", 3},
        {"-", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"                  7", 7},  // the 19th character still counts
        {"                   7", 0},  // the 20th does not
        {"+                  7", 7},  // the skipped plus sign is not among them
    };
    for (const auto& [text, expected] : cases) {
        number()->setText(text);
        EXPECT_EQ(GetDlgItemSignedInt(&dialog, kNumber), expected) << text;
    }
}

TEST_F(DialogFunctionsTest, ClampingWritesOnlyANumberOutsideTheBounds)
{
    const struct {
        const char* text;
        const char* clamped;
    } cases[] = {{"25", "10"}, {"-3", "0"}, {"05", "05"}, {"+7x", "+7x"}, {"", ""}};
    for (const auto& [text, clamped] : cases) {
        number()->setText(text);
        ClampDlgItemInt(&dialog, kNumber, 0, 10);
        EXPECT_EQ(number()->text(), clamped) << text;
    }
}

TEST_F(DialogFunctionsTest, NumberTexts)
{
    const struct {
        int value;
        bool force;
        const char* percent;
        const char* sign;
    } cases[] = {
        {50, false, "50%", "+50"}, {0, false, "", ""},          {0, true, "0%", "+0"},
        {-5, false, "", "-5"},     {0x1FF, false, "511%", "-1"}, {200, false, "200%", "-56"},
    };
    for (const auto& [value, force, percent, sign] : cases) {
        SetDlgItemPercent(&dialog, kPercent, value, force);
        EXPECT_EQ(dialog.GetDlgItemText(kPercent), percent) << value;
        EXPECT_EQ(FormatSigned(value, force), sign) << value;
    }

    const struct {
        int value;
        const char* grouped;
    } groups[] = {{0, "0"},         {999, "999"},       {1000, "1 000"}, {1234567, "1 234 567"},
                  {-123, "- 123"}, {-1234, "-1 234"}, {INT_MIN, "-2 147 483 648"}};
    for (const auto& [value, grouped] : groups)
        EXPECT_EQ(FormatGroupedNumber(value), grouped) << value;
}

TEST_F(DialogFunctionsTest, SteppersChangeARecordFieldWithinTheBounds)
{
    enum Width { SignedByte, Byte, Int };
    const struct {
        Width width;
        QByteArray field;  // little-endian, before and after
        int delta, min, max, step;
        QByteArray expected;
    } cases[] = {
        {Byte, "\xFA", +1, 0, 255, 10, "\xFF"},  // 250 + 10 stops at 255
        {Byte, "\x05", -1, 0, 255, -1, "\x06"},  // the up arrow adds one
        {Byte, "\x05", +1, 0, 255, -1, "\x04"},
        {Byte, "\x02", +1, 0, 255, -10, QByteArray(1, '\0')},  // raised to min
        {Byte, "\x05", +1, 20, 10, 1, "\x0A"},                 // max wins over a greater min
        {SignedByte, "\xF6", +1, -12, 100, -5, "\xF4"},        // -10 - 5 raised to -12
        {SignedByte, "\x7E", -1, -128, 127, -5, "\x7F"},
        {Int, QByteArray("\x40\x42\x0F\x00", 4), -1, 0, 4000000, -1000, QByteArray("\x28\x46\x0F\x00", 4)},
        {Int, QByteArray("\x00\x09\x3D\x00", 4), -1, 0, 4000000, -100000, QByteArray("\x00\x09\x3D\x00", 4)},
        {Int, QByteArray("\xFE\xFF\xFF\x7F", 4), -1, INT_MIN, INT_MAX, -5, QByteArray("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 12> record;
        record.fill(0xAA);
        std::copy(c.field.begin(), c.field.end(), record.begin() + 3);
        switch (c.width) {
        case SignedByte: SpinDeltaSignedByte(c.delta, c.min, c.max, record.data(), 3, c.step); break;
        case Byte: SpinDeltaByte(c.delta, c.min, c.max, record.data(), 3, c.step); break;
        case Int: SpinDeltaInt(c.delta, c.min, c.max, record.data(), 3, c.step); break;
        }
        QByteArray expected = QByteArray(3, '\xAA') + c.expected;
        expected += QByteArray(12 - expected.size(), '\xAA');
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.data()), 12).toHex(' ').toStdString(),
                  expected.toHex(' ').toStdString())
            << "field " << c.field.toHex().constData() << " step " << c.step << " delta " << c.delta;
    }
}

TEST_F(DialogFunctionsTest, TheUpDownOfAnEditStepsItsNumber)
{
    QObject::connect(dialog.item<UpDownControl>(kSpin), &UpDownControl::deltaPos, &dialog,
                     [this](int delta) { SpinDeltaDlgItemInt(&dialog, kNumber, delta, -2, 3, -1); });
    number()->setText("+1");
    dialog.item<UpDownControl>(kSpin)->pressUp();
    EXPECT_EQ(number()->text(), "2");
    dialog.item<UpDownControl>(kSpin)->pressUp();
    dialog.item<UpDownControl>(kSpin)->pressUp();
    EXPECT_EQ(number()->text(), "3");
    for (int press = 0; press < 6; ++press)
        dialog.item<UpDownControl>(kSpin)->pressDown();
    EXPECT_EQ(number()->text(), "-2");
}

TEST_F(DialogFunctionsTest, ComboEntriesAreFoundAndRenamedByDataOrPlace)
{
    for (int record = 0; record < 4; ++record)
        combo(kOrderCombo)->addItem(QString("Item %1").arg(record));
    // The sorted box holds the same records by name, each with its number as data.
    const char* names[] = {"Dagger", "Axe", "Mace", "Club"};
    for (int record = 0; record < 4; ++record)
        AddComboString(combo(kSortedCombo), names[record], record);
    EXPECT_EQ(texts(kSortedCombo), QStringList({"Axe", "Club", "Dagger", "Mace"}));
    EXPECT_EQ(FindComboItemByData(&dialog, kSortedCombo, 2), 3);
    EXPECT_EQ(FindComboItemByData(&dialog, kSortedCombo, 9), -1);

    combo(kOrderCombo)->setCurrentIndex(2);
    combo(kSortedCombo)->setCurrentIndex(3);
    RenameComboPairItem(&dialog, kOrderCombo, kSortedCombo, 2, "bow");
    EXPECT_EQ(texts(kOrderCombo), QStringList({"Item 0", "Item 1", "bow", "Item 3"}));
    EXPECT_EQ(combo(kOrderCombo)->currentIndex(), 2);
    EXPECT_EQ(texts(kSortedCombo), QStringList({"Axe", "bow", "Club", "Dagger"}));
    EXPECT_EQ(combo(kSortedCombo)->currentText(), "bow") << "the renamed entry stays selected";
    EXPECT_EQ(combo(kSortedCombo)->currentData().toInt(), 2);

    // An entry that was not selected leaves the selection where it was.
    ReplaceComboItemText(&dialog, kSortedCombo, 0, "Zweihander", true);
    EXPECT_EQ(texts(kSortedCombo), QStringList({"Axe", "bow", "Club", "Zweihander"}));
    EXPECT_EQ(combo(kSortedCombo)->currentText(), "bow");
    ReplaceComboItemText(&dialog, kOrderCombo, 0, "Sling", false);
    EXPECT_EQ(texts(kOrderCombo), QStringList({"Sling", "Item 1", "bow", "Item 3"}));
    EXPECT_EQ(combo(kOrderCombo)->currentIndex(), 2);
}

TEST_F(DialogFunctionsTest, ADeletedRowHandsTheSelectionOn)
{
    auto* list = dialog.item<QTreeWidget>(kList);
    const auto fill = [list](int rows) {
        list->clear();
        for (int row = 0; row < rows; ++row)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList(QString::number(row))));
    };
    const auto selectedRows = [list] {
        QStringList rows;
        for (const QTreeWidgetItem* item : list->selectedItems())
            rows << item->text(0);
        return rows;
    };
    fill(3);
    DeleteListItemAndReselect(list, 2);
    EXPECT_EQ(selectedRows(), QStringList{"1"}) << "the new last row";
    EXPECT_EQ(list->currentItem()->text(0), "1");
    fill(3);
    DeleteListItemAndReselect(list, 0);
    EXPECT_EQ(selectedRows(), QStringList{"1"}) << "the row that took the place";
    fill(1);
    DeleteListItemAndReselect(list, 0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(DialogFunctionsTest, ControlsAreReachedByIdAndMissingOnesIgnored)
{
    EnableDlgItemPair(&dialog, kNumber, kPercent, false);
    EXPECT_FALSE(IsDlgItemEnabled(&dialog, kNumber));
    EXPECT_FALSE(IsDlgItemEnabled(&dialog, kPercent));
    EnableDlgItem(&dialog, kNumber, true);
    EXPECT_TRUE(IsDlgItemEnabled(&dialog, kNumber));
    ShowDlgItem(&dialog, kPercent, false);
    EXPECT_FALSE(dialog.GetDlgItem(kPercent)->isVisible());
    FocusDlgItem(&dialog, kNumber);
    EXPECT_EQ(dialog.focusedControlId(), kNumber);

    constexpr int missing = 4242;
    EnableDlgItemPair(&dialog, missing, missing, true);
    ShowDlgItem(&dialog, missing, true);
    FocusDlgItem(&dialog, missing);
    ClampDlgItemInt(&dialog, missing, 1, 2);
    SpinDeltaDlgItemInt(&dialog, missing, -1, 0, 10, 1);
    ReplaceComboItemText(&dialog, missing, 0, "x", true);
    EXPECT_FALSE(IsDlgItemEnabled(&dialog, missing));
    EXPECT_EQ(GetDlgItemSignedInt(&dialog, missing), 0);
    EXPECT_EQ(FindComboItemByData(&dialog, missing, 0), -1);
    EXPECT_EQ(dialog.focusedControlId(), kNumber);
}

TEST_F(DialogFunctionsTest, IconsComeAtTheAskedSize)
{
    EXPECT_EQ(LoadIconResource(IDI_MAINFRAME, 16, 16).availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_TRUE(LoadIconResource(1, 16, 16).isNull());
}

}  // namespace
