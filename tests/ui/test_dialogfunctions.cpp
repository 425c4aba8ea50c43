/*
 * Exercises the dialog helper functions against a small real dialog instead of mocks: numbers
 * read, clamped and stepped in an edit, combo and list entries, check pictures, icons and context
 * menus. The fixture builds the dialog from one template before each test, and the helpers then
 * address its controls by id. Most tests walk a table of inputs and compare the control text,
 * record bytes or pixels left behind. The menu tests first queue an answer on the seam and then
 * open the pop-up, because the answer runs while the tracking call is still waiting.
 */
#include "controltest.h" // Shot
#include "platform/combobox.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/iconmenu.h"
#include "ui/listctrl.h"
#include "uitest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <climits>
#include <vector>

namespace {

enum { kNumber = 1000, kPercent = 1001, kOrderCombo = 1002, kSortedCombo = 1003, kList = 1004, kSpin = 1005 };

// The ids must stay distinct, since the helpers find a control by id alone. The two combo boxes
// differ only in place and in CS_SORT, which makes the second one order its entries by text.
// Nothing here ties the up-down to the edit; the test that needs the link connects them itself.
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

// GoogleTest builds a new fixture for each test, so text, selection and enabled state never carry
// over. The dialog member is constructed before the constructor body runs, which is why Create can
// be called there.
class DialogFunctionsTest : public UiTest {
protected:
    DialogFunctionsTest() { dialog.Create(); }

    QLineEdit* number() { return dialog.item<QLineEdit>(kNumber); }
    QComboBox* combo(int id) { return dialog.item<QComboBox>(id); }
    // Returns the entries in displayed order, so a comparison checks the sorting as well as the
    // texts. An empty box gives an empty list.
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
    // One leading plus is skipped and the rest is read like C's atoi: blanks, an optional sign,
    // then digits up to the first other character. So "+-3" leaves "-3" and gives -3, and "++3"
    // leaves "+3" and gives 3. Values beyond int stop at its limits instead of wrapping.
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
        {"                   7", 0}, // the 20th does not
        {"+                  7", 7}, // the skipped plus sign is not among them
    };
    for (const auto& [text, expected] : cases) {
        number()->setText(text);
        EXPECT_EQ(GetDlgItemSignedInt(&dialog, kNumber), expected) << text;
    }
}

TEST_F(DialogFunctionsTest, ClampingWritesOnlyANumberOutsideTheBounds)
{
    // "05" and "+7x" read as 5 and 7, inside 0 to 10, so their odd spelling must survive; writing
    // the number back would turn "05" into "5". An empty edit reads as 0, also within the bounds,
    // and stays empty.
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
    // The percent text uses the whole value, while the signed text uses only its low byte as a
    // signed number: 0x1FF shows as 511%, but its low byte 0xFF gives -1, and 200 gives 200 - 256
    // = -56. Zero yields a text only when forced. The label keeps its text between rows, so the
    // empty result after "50%" also shows that it gets cleared.
    const struct {
        int value;
        bool force;
        const char* percent;
        const char* sign;
    } cases[] = {
        {50, false, "50%", "+50"}, {0, false, "", ""},           {0, true, "0%", "+0"},
        {-5, false, "", "-5"},     {0x1FF, false, "511%", "-1"}, {200, false, "200%", "-56"},
    };
    for (const auto& [value, force, percent, sign] : cases) {
        SetDlgItemPercent(&dialog, kPercent, value, force);
        EXPECT_EQ(dialog.GetDlgItemText(kPercent), percent) << value;
        EXPECT_EQ(FormatSigned(value, force), sign) << value;
    }

    // Groups of three are counted from the right and the sign takes a place like a digit. That is
    // why -123, four characters long, becomes "- 123", while -1234 becomes "-1 234". INT_MIN is
    // included because its positive counterpart does not fit in an int.
    const struct {
        int value;
        const char* grouped;
    } groups[] = {{0, "0"},
                  {999, "999"},
                  {1000, "1 000"},
                  {1234567, "1 234 567"},
                  {-123, "- 123"},
                  {-1234, "-1 234"},
                  {INT_MIN, "-2 147 483 648"}};
    for (const auto& [value, grouped] : groups)
        EXPECT_EQ(FormatGroupedNumber(value), grouped) << value;
}

TEST_F(DialogFunctionsTest, SteppersChangeARecordFieldWithinTheBounds)
{
    enum Width { SignedByte, Byte, Int };
    // The new value is the field plus delta times step, then raised to min, then lowered to max;
    // with min 20 and max 10, 5 + 1 = 6 goes to 20 and ends at 10. The up arrow sends -1, so a
    // negative step makes it count upwards. The last row adds 5 to INT_MAX - 1, so the sum must
    // not wrap before it is bounded. Fields containing zero bytes need an explicit length, as a
    // plain C string would end at the first zero.
    const struct {
        Width width;
        QByteArray field; // little-endian, before and after
        int delta, min, max, step;
        QByteArray expected;
    } cases[] = {
        {Byte, "\xFA", +1, 0, 255, 10, "\xFF"}, // 250 + 10 stops at 255
        {Byte, "\x05", -1, 0, 255, -1, "\x06"}, // the up arrow adds one
        {Byte, "\x05", +1, 0, 255, -1, "\x04"},
        {Byte, "\x02", +1, 0, 255, -10, QByteArray(1, '\0')}, // raised to min
        {Byte, "\x05", +1, 20, 10, 1, "\x0A"},                // max wins over a greater min
        {SignedByte, "\xF6", +1, -12, 100, -5, "\xF4"},       // -10 - 5 raised to -12
        {SignedByte, "\x7E", -1, -128, 127, -5, "\x7F"},
        {Int, QByteArray("\x40\x42\x0F\x00", 4), -1, 0, 4000000, -1000, QByteArray("\x28\x46\x0F\x00", 4)},
        {Int, QByteArray("\x00\x09\x3D\x00", 4), -1, 0, 4000000, -100000, QByteArray("\x00\x09\x3D\x00", 4)},
        {Int, QByteArray("\xFE\xFF\xFF\x7F", 4), -1, INT_MIN, INT_MAX, -5, QByteArray("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const auto& c : cases) {
        // The field starts at byte 3 with 0xAA on both sides, so a write that is too wide or
        // misplaced alters a neighbour. An int field covers bytes 3 to 6.
        std::array<uint8_t, 12> record;
        record.fill(0xAA);
        std::copy(c.field.begin(), c.field.end(), record.begin() + 3);
        switch (c.width) {
        case SignedByte:
            SpinDeltaSignedByte(c.delta, c.min, c.max, record.data(), 3, c.step);
            break;
        case Byte:
            SpinDeltaByte(c.delta, c.min, c.max, record.data(), 3, c.step);
            break;
        case Int:
            SpinDeltaInt(c.delta, c.min, c.max, record.data(), 3, c.step);
            break;
        }
        // Rebuilds the whole record around the expected field: three filler bytes, one or four
        // field bytes, then filler up to twelve. Comparing hex strings makes a failure show which
        // byte differs.
        QByteArray expected = QByteArray(3, '\xAA') + c.expected;
        expected += QByteArray(12 - expected.size(), '\xAA');
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.data()), 12).toHex(' ').toStdString(),
                  expected.toHex(' ').toStdString())
            << "field " << c.field.toHex().constData() << " step " << c.step << " delta " << c.delta;
    }
}

TEST_F(DialogFunctionsTest, TheUpDownOfAnEditStepsItsNumber)
{
    // The step is -1 because an up press delivers a negative delta: from 1, -1 times -1 gives 2.
    // The connection must exist before the first press, since nothing else carries the delta to
    // the edit.
    QObject::connect(dialog.item<UpDownControl>(kSpin), &UpDownControl::deltaPos, &dialog,
                     [this](int delta) { SpinDeltaDlgItemInt(&dialog, kNumber, delta, -2, 3, -1); });
    number()->setText("+1");
    dialog.item<UpDownControl>(kSpin)->pressUp();
    EXPECT_EQ(number()->text(), "2");
    dialog.item<UpDownControl>(kSpin)->pressUp();
    dialog.item<UpDownControl>(kSpin)->pressUp();
    EXPECT_EQ(number()->text(), "3");
    // From 3, five presses reach the lower bound of -2; the sixth shows that the number stays
    // there.
    for (int press = 0; press < 6; ++press)
        dialog.item<UpDownControl>(kSpin)->pressDown();
    EXPECT_EQ(number()->text(), "-2");
}

TEST_F(DialogFunctionsTest, ComboEntriesAreFoundAndRenamedByDataOrPlace)
{
    // In this box the place of an entry is its record number. The entries carry no data, so they
    // can only be addressed by index.
    for (int record = 0; record < 4; ++record)
        combo(kOrderCombo)->addItem(QString("Item %1").arg(record));
    // The sorted box holds the same records by name, each with its number as data.
    const char* names[] = {"Dagger", "Axe", "Mace", "Club"};
    // Sorting separates place from record: Dagger 0, Axe 1, Mace 2 and Club 3 end up as Axe, Club,
    // Dagger, Mace. Record 2 is therefore found at index 3, and the data is the only link back to
    // the record.
    for (int record = 0; record < 4; ++record)
        AddComboString(combo(kSortedCombo), names[record], record);
    EXPECT_EQ(texts(kSortedCombo), QStringList({"Axe", "Club", "Dagger", "Mace"}));
    EXPECT_EQ(FindComboItemByData(&dialog, kSortedCombo, 2), 3);
    EXPECT_EQ(FindComboItemByData(&dialog, kSortedCombo, 9), -1);

    combo(kOrderCombo)->setCurrentIndex(2);
    combo(kSortedCombo)->setCurrentIndex(3);
    // The 2 is a place in the first box and a data value in the second. There Mace becomes "bow"
    // and moves from index 3 to 1, as the order ignores case, so the selection has to follow the
    // entry and its data has to move along.
    RenameComboPairItem(&dialog, kOrderCombo, kSortedCombo, 2, "bow");
    EXPECT_EQ(texts(kOrderCombo), QStringList({"Item 0", "Item 1", "bow", "Item 3"}));
    EXPECT_EQ(combo(kOrderCombo)->currentIndex(), 2);
    EXPECT_EQ(texts(kSortedCombo), QStringList({"Axe", "bow", "Club", "Dagger"}));
    EXPECT_EQ(combo(kSortedCombo)->currentText(), "bow") << "the renamed entry stays selected";
    EXPECT_EQ(combo(kSortedCombo)->currentData().toInt(), 2);

    // An entry that was not selected leaves the selection where it was.
    ReplaceComboItemText(&dialog, kSortedCombo, 0, "Zweihander", true);
    // With the last argument true, 0 is looked up as data and means Dagger, not Axe, which stands
    // at index 0.
    EXPECT_EQ(texts(kSortedCombo), QStringList({"Axe", "bow", "Club", "Zweihander"}));
    EXPECT_EQ(combo(kSortedCombo)->currentText(), "bow");
    // With false, 0 is the place itself, and the new text stays there because this box does not
    // sort.
    ReplaceComboItemText(&dialog, kOrderCombo, 0, "Sling", false);
    EXPECT_EQ(texts(kOrderCombo), QStringList({"Sling", "Item 1", "bow", "Item 3"}));
    EXPECT_EQ(combo(kOrderCombo)->currentIndex(), 2);
}

TEST_F(DialogFunctionsTest, ADeletedRowHandsTheSelectionOn)
{
    auto* list = new CListCtrl;
    list->createFromPlaceholder(dialog, kList);
    list->insertColumn(0, "Row");
    // Each row is labelled with its original number, so after a deletion the text still tells
    // which row survived, whatever its new index is.
    const auto fill = [list](int rows) {
        list->deleteAllItems();
        for (int row = 0; row < rows; ++row)
            list->insertItem(row, QString::number(row));
    };
    // Gathers every selected row, so a second row left selected by mistake would fail the
    // comparison too.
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
    // Deleting the only row leaves no neighbour to select; the helper has to cope with the list
    // becoming empty.
    fill(1);
    DeleteListItemAndReselect(list, 0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(DialogFunctionsTest, ListsAreSetUpWithOneColumnAndTheirBoxes)
{
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(dialog, kList);
    SetupListCtrl(list, false, nullptr);
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_EQ(list->getColumnTitle(0), "");
    EXPECT_EQ(list->columnWidth(0), list->viewport()->width()) << "fitted, the only column fills the list";
    list->insertItem(0, "plain");
    EXPECT_EQ(list->getStateImage(0), 0) << "no box";

    // State image numbers start at 1, with 0 meaning no picture. The two shared pictures are thus
    // number 1 for unchecked and number 2 for checked, and a row inserted once they are set gets
    // number 1.
    SetupListCtrl(list, true, &SharedCheckStateImages());
    list->insertItem(1, "checkable");
    EXPECT_EQ(list->getStateImage(1), 1) << "a new row comes unchecked";
    EXPECT_EQ(list->stateImageRect(1).size(), QSize(16, 16));
    EXPECT_EQ(SharedCheckStateImages().size(), 2u);
}

TEST_F(DialogFunctionsTest, ControlsAreReachedByIdAndMissingOnesIgnored)
{
    // Both controls are disabled together and only the edit is enabled again, which it needs later
    // because Qt gives no keyboard focus to a disabled widget.
    EnableDlgItemPair(&dialog, kNumber, kPercent, false);
    EXPECT_FALSE(IsDlgItemEnabled(&dialog, kNumber));
    EXPECT_FALSE(IsDlgItemEnabled(&dialog, kPercent));
    EnableDlgItem(&dialog, kNumber, true);
    EXPECT_TRUE(IsDlgItemEnabled(&dialog, kNumber));
    ShowDlgItem(&dialog, kPercent, false);
    EXPECT_FALSE(dialog.GetDlgItem(kPercent)->isVisible());
    FocusDlgItem(&dialog, kNumber);
    EXPECT_EQ(dialog.focusedControlId(), kNumber);

    // No control in the template has this id. The actions must then do nothing, and the queries
    // must return their neutral answers: false, 0 or -1. A missing number reads as 0, which lies
    // outside the 1 to 2 given to the clamp, so that call is not one where an existing edit would
    // be left alone. The focus is checked last to show that it stayed on the edit.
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
    // The icon must offer just the requested size, and an id without an icon gives a null icon
    // rather than a substitute.
    EXPECT_EQ(LoadIconResource(IDI_MAINFRAME, 16, 16).availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_TRUE(LoadIconResource(1, 16, 16).isNull());
}

// The smallest rectangle holding every pixel that is not transparent.
QRect OpaqueBounds(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel yields that pixel, so the first hit
    // needs no special case. A fully transparent picture leaves it null, which callers test with
    // isNull.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(DialogFunctionsTest, CheckStatePicturesComeOnePerCodeInTheirBox)
{
    // Code 7 ends the list, so the nine codes before it each give a picture and the 2 after it is
    // not read. 9 and -1 are unknown codes and land at positions 7 and 8.
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 9, -1, 7, 2};
    std::vector<QImage> images;
    ASSERT_TRUE(CreateCheckStateImageList(&images, codes, 16));
    ASSERT_EQ(images.size(), 9u) << "the codes up to the 7";
    for (const QImage& image : images)
        EXPECT_EQ(image.size(), QSize(16, 16));

    EXPECT_TRUE(OpaqueBounds(images[0]).isNull()) << "code 0 is an empty picture";
    // Each code is compared with those below it, which covers every pair from 1 to 6 once. The 13
    // pixel box starts at 1 in a 16 pixel cell, since (16 - 13) / 2 rounds down to 1.
    for (int code = 1; code <= 6; ++code) {
        EXPECT_FALSE(OpaqueBounds(images[size_t(code)]).isNull()) << code;
        EXPECT_TRUE(QRect(1, 1, 13, 13).contains(OpaqueBounds(images[size_t(code)]))) << code;
        for (int other = 1; other < code; ++other)
            EXPECT_NE(images[size_t(code)], images[size_t(other)]) << code << " and " << other;
    }
    EXPECT_EQ(images[7], images[1]) << "an unknown code is unchecked";
    EXPECT_EQ(images[8], images[1]);

    // In a 21 pixel cell the box keeps its size of 13 and starts at (21 - 13) / 2 = 4.
    const int one[] = {2, 7};
    std::vector<QImage> large;
    ASSERT_TRUE(CreateCheckStateImageList(&large, one, 21));
    ASSERT_EQ(large.size(), 1u);
    EXPECT_TRUE(QRect(4, 4, 13, 13).contains(OpaqueBounds(large[0]))) << "the box is centred in a larger cell";
}

TEST_F(DialogFunctionsTest, CheckStatePicturesNeedCodesBeforeTheEnd)
{
    const int onlyEnd[] = {7, 1, 2};
    const int codes[] = {1, 7};
    // Two odd-sized pictures are put in beforehand so that a call which clears or fills the vector
    // before failing would be noticed. A list that begins with 7 holds no codes and fails like a
    // null one.
    std::vector<QImage> images(2, QImage(4, 4, QImage::Format_ARGB32));
    EXPECT_FALSE(CreateCheckStateImageList(&images, onlyEnd, 16));
    EXPECT_FALSE(CreateCheckStateImageList(&images, nullptr, 16));
    EXPECT_FALSE(CreateCheckStateImageList(nullptr, codes, 16));
    EXPECT_EQ(images.size(), 2u) << "a failed call leaves the list";
}

TEST_F(DialogFunctionsTest, ImageListImagesAreDrawnThroughTheirMask)
{
    const int codes[] = {0, 2, 7};
    std::vector<QImage> images;
    ASSERT_TRUE(CreateCheckStateImageList(&images, codes, 16));
    QImage canvas(40, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Drawing the empty picture still counts as success although it paints nothing; false is kept
    // for a null list or an index outside it. With two pictures, index 2 is the first one past the
    // end.
    EXPECT_TRUE(DrawImageListImage(&painter, &images, 0, 0, 0));
    EXPECT_TRUE(DrawImageListImage(&painter, &images, 1, 20, 2));
    EXPECT_FALSE(DrawImageListImage(&painter, nullptr, 0, 0, 0));
    EXPECT_FALSE(DrawImageListImage(&painter, &images, 2, 0, 0));
    EXPECT_FALSE(DrawImageListImage(&painter, &images, -1, 0, 0));
    // Painting has to be finished before the canvas pixels are read.
    painter.end();

    EXPECT_EQ(OpaqueBounds(canvas.copy(0, 0, 20, 20).convertToFormat(QImage::Format_ARGB32)), QRect(0, 0, 20, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Converts a canvas position to one in the picture drawn at (20, 2): canvas (25, 6) is
            // picture pixel (5, 4). The rectangle test comes first so that the picture is never
            // read outside its 16 by 16 pixels. Elsewhere the white must remain.
            const QPoint at(x - 20, y - 2);
            const bool picture = QRect(0, 0, 16, 16).contains(at) && qAlpha(images[1].pixel(at)) != 0;
            const QRgb expected = picture ? images[1].pixel(at) : qRgb(255, 255, 255);
            ASSERT_EQ(canvas.pixel(x, y), expected | 0xFF000000) << x << "," << y;
        }
}

TEST_F(DialogFunctionsTest, TheButtonImagesAreSixMaskedPictures)
{
    const std::vector<QImage>& images = GetUserHelper()->getButtonImageList();
    ASSERT_EQ(images.size(), 6u);
    for (const QImage& image : images) {
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_FALSE(OpaqueBounds(image).isNull());
        EXPECT_NE(OpaqueBounds(image), QRect(0, 0, 16, 16)) << "the magenta background is masked out";
    }
}

// What a list's context menu showed: the command and text of every entry.
struct ShownEntry {
    int command;
    QString text;
    // Compares command and text, and comparing vectors of entries uses it in turn, so the order of
    // the menu counts as well.
    bool operator==(const ShownEntry&) const = default;
};

// The command id travels in the action's data. An action without data, such as a separator, would
// appear here as command 0 and break the comparison.
std::vector<ShownEntry> Entries(const QMenu& menu)
{
    std::vector<ShownEntry> entries;
    for (const QAction* action : menu.actions())
        entries.push_back({action->data().toInt(), action->text()});
    return entries;
}

TEST_F(DialogFunctionsTest, ListMenusOfferModifyAndDeleteOnlyForARow)
{
    const std::vector<ShownEntry> items = {{ID_LIST_MODIFY, "&Modify Item Entry..."},
                                           {ID_LIST_ADD, "&Add New Item Entry..."},
                                           {ID_LIST_DELETE, "&Delete Item Entry..."}};
    const std::vector<ShownEntry> phrases = {
        {ID_LIST_MODIFY, "&Modify Phrase..."}, {ID_LIST_ADD, "&Add New Phrase..."}, {ID_LIST_DELETE, "&Delete Phrase"}};
    // A choice of 0 stands for closing the menu without picking anything, and the call must return
    // it unchanged. Any negative row means that no row was hit, which leaves only the Add entry,
    // items[1] or phrases[1]. The treasure loot menu consists of Modify alone.
    const struct {
        int menu;
        int row;
        int choice;
        std::vector<ShownEntry> shown;
    } cases[] = {
        {IDR_ITEM_ENTRY_MENU, 0, ID_LIST_DELETE, items},
        {IDR_ITEM_ENTRY_MENU, 12, 0, items},
        {IDR_ITEM_ENTRY_MENU, -1, ID_LIST_ADD, {items[1]}},
        {IDR_ITEM_ENTRY_MENU, -1, 0, {items[1]}},
        {IDR_PHRASE_MENU, 3, ID_LIST_MODIFY, phrases},
        {IDR_PHRASE_MENU, -2, ID_LIST_ADD, {phrases[1]}},
        {IDR_CONDITION_MENU, -1, ID_LIST_ADD, {{ID_LIST_ADD, "&Add New Condition..."}}},
        {IDR_MONSTER_ENTRY_MENU, -1, ID_LIST_ADD, {{ID_LIST_ADD, "&Add New Monster Entry..."}}},
        {IDR_TREASURE_LOOT_MENU, 0, ID_LIST_MODIFY, {{ID_LIST_MODIFY, "&Modify Treasure Loot..."}}},
    };
    for (const auto& [menu, row, choice, shown] : cases) {
        seam.answerPopup([&, shown = shown, choice = choice](QMenu& popup) {
            EXPECT_EQ(Entries(popup), shown);
            return choice;
        });
        EXPECT_EQ(TrackListContextMenu(row, menu, &dialog), choice) << menu << " at row " << row;
    }
    EXPECT_TRUE(seam.allAnswered());
}

TEST_F(DialogFunctionsTest, EveryListMenuHasTheThreeCommands)
{
    // Row 0 is passed so that nothing is removed from the menus. The treasure loot menu is left
    // out because it has no Add or Delete.
    for (const int menu :
         {IDR_ITEM_ENTRY_MENU, IDR_MONSTER_GENERATOR_MENU, IDR_GROUP_MEMBER_MENU, IDR_MONSTER_GROUP_MENU,
          IDR_MONSTER_ENTRY_MENU, IDR_PHRASE_MENU, IDR_CONDITION_MENU, IDR_POSITION_POINT_MENU}) {
        seam.answerPopup([menu](QMenu& popup) {
            std::vector<int> commands;
            for (const ShownEntry& entry : Entries(popup))
                commands.push_back(entry.command);
            EXPECT_EQ(commands, (std::vector<int>{ID_LIST_MODIFY, ID_LIST_ADD, ID_LIST_DELETE})) << menu;
            return 0;
        });
        EXPECT_EQ(TrackListContextMenu(0, menu, &dialog), 0);
    }
}

// Modify needs a row, and the treasure loot menu has nothing else, so with row -1 no entry
// remains. The call must then return 0 without opening an empty pop-up.
TEST_F(DialogFunctionsTest, AListMenuWithNothingLeftShowsNothing)
{
    // The scripted seam fails the test on any pop-up it was not told to expect.
    EXPECT_EQ(TrackListContextMenu(-1, IDR_TREASURE_LOOT_MENU, &dialog), 0);
    EXPECT_EQ(TrackListContextMenu(0, 1, &dialog), 0) << "an unknown menu";
    EXPECT_TRUE(seam.asked().empty());
}

TEST_F(DialogFunctionsTest, ListMenuEntriesShowThePencilStarAndCross)
{
    seam.answerPopup([](QMenu& popup) {
        popup.adjustSize();
        const QImage shot = Shot(popup);
        const QList<QAction*> actions = popup.actions();
        // The entry number doubles as the picture number: Modify, Add and Delete use pictures 0, 1
        // and 2, drawn 2 pixels in from the corner of their entry. Only fully opaque pixels are
        // compared, since the menu background shows through the others.
        for (int entry = 0; entry < 3; ++entry) {
            const QImage& image = GetUserHelper()->getButtonImageList()[size_t(entry)];
            const QPoint origin = popup.actionGeometry(actions[entry]).topLeft() + QPoint(2, 2);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (qAlpha(image.pixel(x, y)) == 255) {
                        EXPECT_EQ(shot.pixel(origin + QPoint(x, y)), image.pixel(x, y)) << entry;
                    }
        }
        return 0;
    });
    TrackListContextMenu(0, IDR_MONSTER_GROUP_MENU, &dialog);
}

} // namespace
