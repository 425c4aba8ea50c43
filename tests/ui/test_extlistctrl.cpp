/*
 * Tests a list control inside a real dialog: sorting by header or by call, copying, selection
 * keys, check states, column widths and row images. The fixture plays the parent dialog, noting
 * the state notices the list sends and letting a test answer them with another state. Mouse and
 * key events go through QTest, so the tests cover the path a user takes, while direct calls cover
 * the program's own. Sort column and direction stay in the list between calls, so the order of the
 * sorts within a test matters.
 */
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "uitest.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>
#include <vector>

namespace {

constexpr int kList = 1000;

const DialogTemplate kTemplate{
    952,
    "Lists",
    240,
    160,
    {
        {kList, ControlKind::ListView, "", 10, 10, 220, 140},
    },
};

enum NoticeKind { kChanging, kReapplied };

// One state notice as the parent heard it. Since whole sequences are compared, both the order of
// the notices and their old and new states are checked.
struct Notice {
    NoticeKind kind;
    int item;
    int oldState;
    int newState;
    friend bool operator==(const Notice&, const Notice&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print notices when a
// comparison fails.
void PrintTo(const Notice& notice, std::ostream* os)
{
    *os << (notice.kind == kChanging ? "changing " : "reapplied ") << notice.item << ": " << notice.oldState << " -> "
        << notice.newState;
}

class ExtListTest : public UiTest {
protected:
    ExtListTest()
    {
        dialog.Create();
        list->createFromPlaceholder(dialog, kList);
        const int codes[] = {1, 2, 3, 7};
        // Fills the images that checkList later passes by address, so they are a member and last
        // as long as the test.
        CreateCheckStateImageList(&states, codes, 16);
        connect();
    }

    // The dialog's side: every notice noted; a state-changing notice may be answered.
    void connect()
    {
        dialog.onStateChanging(kList, [this](Dialog::StateChange& change) {
            // Noted before the answer runs, so the notice holds the state that was proposed, not
            // the one the answer puts in its place.
            notices.push_back({kChanging, change.row, change.oldState, change.newState});
            if (answer)
                answer(change);
        });
        dialog.onStateReapplied(kList, [this](const Dialog::StateChange& change) {
            notices.push_back({kReapplied, change.row, change.oldState, change.newState});
        });
    }

    void columns(std::initializer_list<const char*> titles)
    {
        int column = 0;
        for (const char* title : titles)
            list->insertColumn(column++, title);
    }
    void rows(std::initializer_list<std::initializer_list<const char*>> texts)
    {
        for (const auto& row : texts) {
            // Appends the row with its first text, which the loop below sets once more. A row
            // therefore needs at least one text, as begin() of an empty list must not be read.
            const int at = list->insertItem(list->getItemCount(), *row.begin());
            int column = 0;
            for (const char* text : row)
                list->setItemText(at, column++, text);
        }
    }
    QStringList column(int n) const
    {
        QStringList texts;
        for (int row = 0; row < list->getItemCount(); ++row)
            texts << list->getItemText(row, n);
        return texts;
    }
    // Turns on the boxes before adding rows; the rows then start in state 1, unchecked, which the
    // expected lists of the tests count on.
    void checkList(int rowCount)
    {
        columns({"Name"});
        list->setCheckBoxes(true, &states);
        for (int row = 0; row < rowCount; ++row)
            list->insertItem(row, QString("Row %1").arg(row));
    }
    // Item views take mouse events on their viewport. The row needs a box, as stateImageRect is
    // empty for a row without one.
    void clickBox(int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->stateImageRect(row).center());
    }
    // The section's position is in coordinates of the header's viewport, so the click is sent
    // there, five pixels in from the section's left edge.
    void clickHeader(int column)
    {
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    void ctrl(Qt::Key key) { QTest::keyClick(list, key, Qt::ControlModifier); }
    std::vector<int> checkStates() const
    {
        std::vector<int> all;
        for (int row = 0; row < list->getItemCount(); ++row)
            all.push_back(list->getStateImage(row));
        return all;
    }

    Dialog dialog{kTemplate};
    CExtListCtrl* list = new CExtListCtrl;
    std::vector<QImage> states;
    std::vector<Notice> notices;
    // Left empty, notices are just recorded and the proposed state stands.
    std::function<void(Dialog::StateChange&)> answer;
};

TEST_F(ExtListTest, HeaderClicksSortAscendingDescendingAscendingWithTheArrow)
{
    columns({"Name", "Kind"});
    rows({{"beta", "2"}, {"Alpha", "3"}, {"gamma", "1"}});
    QHeaderView* header = list->header();

    clickHeader(0);
    EXPECT_EQ(column(0), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeader(0);
    EXPECT_EQ(column(0), QStringList({"gamma", "beta", "Alpha"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(0);
    EXPECT_EQ(column(0), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // The last sort was ascending, so a list that merely flipped its direction would now sort
    // descending. A new column has to start over at ascending.
    clickHeader(1);
    EXPECT_EQ(column(1), QStringList({"1", "2", "3"})) << "another column starts ascending";
    EXPECT_EQ(header->sortIndicatorSection(), 1) << "the arrow leaves the first column";
    EXPECT_EQ(list->sortDirection(), 1);
}

TEST_F(ExtListTest, TextsCompareWithOnlyAToZFolded)
{
    columns({"Name"});
    // The folding raises no accented letter and decides how capitals meet other signs. Z folds to
    // z, which is 122 and comes after a at 97; '[' stays 91 and comes before a.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"ABC", "abc", 0},        {"abc", "abd", -1}, {"ab", "abc", -1}, {"abc", "ab", 1}, {"", "", 0}, {"Z", "a", 1},
        {"[", "a", -1},           // '[' lies between the capitals and the small letters
        {"\u00c9", "\u00e9", -1}, // an accented capital is not folded
    };
    // Reduces the result to -1, 0 or 1, since the size of a comparison's result is not part of
    // what is tested.
    const auto sign = [](int result) { return (result > 0) - (result < 0); };
    // No sort column has been chosen and the list has no rows yet; the comparison must still give
    // 0.
    EXPECT_EQ(list->compareItemText(0, 1), 0) << "before the first sort";
    list->sortItems(0); // ascending by the names, with no rows to move
    for (const auto& c : cases) {
        // Deleting the rows leaves the sort column and direction in place, so each pair is
        // compared ascending without another sort.
        list->deleteAllItems();
        rows({{c.a}, {c.b}});
        EXPECT_EQ(sign(list->compareItemText(0, 1)), c.sign) << c.a << " " << c.b;
    }
    list->deleteAllItems();
    // A second sort of the same column flips the direction to descending, which turns the -1 of
    // abc against abd into 1.
    list->sortItems(0);
    rows({{"abc"}, {"abd"}});
    EXPECT_EQ(sign(list->compareItemText(0, 1)), 1) << "descending";
    // Long texts compare by their first 4095 characters.
    list->deleteAllItems();
    rows({{""}, {""}});
    // The differing letters are the 4096th characters, one past the limit, so the texts count as
    // equal.
    list->setItemText(0, 0, QString(4095, 'a') + "b");
    list->setItemText(1, 0, QString(4095, 'a') + "c");
    EXPECT_EQ(list->compareItemText(0, 1), 0);
}

TEST_F(ExtListTest, EqualTextsKeepTheirOrderAndRowsKeepTheirSelection)
{
    columns({"Name", "Place"});
    rows({{"b", "1"}, {"A", "2"}, {"a", "3"}, {"B", "4"}});
    list->setItemSelected(3, true);
    list->setFocusedItem(3);
    // Ascending gives A2, a3, b1, B4: equal letters stay as they were entered, and the selected B4
    // happens to keep row 3.
    list->sortItems(0);
    EXPECT_EQ(column(1), QStringList({"2", "3", "1", "4"}));
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>{3});
    EXPECT_EQ(list->getFocusedItem(), 3);
    // Descending gives b1, B4, A2, a3. Equal texts keep their order here too; simply reversing the
    // ascending rows would give 4, 1, 3, 2.
    list->sortItems(0);
    EXPECT_EQ(column(1), QStringList({"1", "4", "2", "3"}));
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>{1}) << "the row moved with its selection";
}

TEST_F(ExtListTest, TheOwnersComparisonSortsAndSortingAgainKeepsTheDirection)
{
    columns({"Name"});
    rows({{"x"}, {"y"}, {"z"}});
    list->setItemData(0, 20);
    list->setItemData(1, 3);
    list->setItemData(2, 100);
    // -1 sorts again by the current column and direction, so before the first sort there is
    // nothing to go by.
    list->sortItems(-1);
    EXPECT_EQ(column(0), QStringList({"x", "y", "z"})) << "never sorted: nothing happens";

    std::vector<int> directions;
    // The function gets row numbers and the direction, 1 ascending or 2 descending, and must turn
    // its result round itself for 2.
    list->setCompareFunction([this, &directions](int a, int b, int sortColumn, int direction) {
        EXPECT_EQ(sortColumn, 0);
        directions.push_back(direction);
        const int order = list->getItemData(a) - list->getItemData(b);
        return direction == 2 ? -order : order;
    });
    list->sortItems(0);
    EXPECT_EQ(column(0), QStringList({"y", "x", "z"}));
    list->sortItems(0);
    EXPECT_EQ(column(0), QStringList({"z", "x", "y"}));
    EXPECT_EQ(directions.back(), 2);

    list->insertItem(3, "w");
    list->setItemData(3, 50);
    // The data in descending order are 100, 50, 20 and 3, so w with 50 goes between z and x.
    // Passing 0 here would have flipped the direction instead.
    list->sortItems(-1);
    EXPECT_EQ(column(0), QStringList({"z", "w", "x", "y"})) << "a new row goes to its place, still descending";

    // Taking the function away leaves column and direction alone, so the text comparison also
    // sorts descending.
    list->setCompareFunction(nullptr);
    list->sortItems(-1);
    EXPECT_EQ(column(0), QStringList({"z", "y", "x", "w"})) << "the text comparison again";
}

TEST_F(ExtListTest, CopyingPutsTitlesBeforeMoreThanOneRow)
{
    columns({"Name", "Price"});
    QApplication::clipboard()->setText("before");
    ctrl(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "an empty list copies nothing";

    rows({{"Dagger", "5"}, {"Sword", "20"}, {"Bow", ""}});
    list->setItemSelected(1, true);
    // The focus is put on a row that is not selected, to show that the selection decides what is
    // copied.
    list->setFocusedItem(2);
    ctrl(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "Sword\t20\r\n");

    // Two rows bring the titles along. Bow has no price, yet its tab is still written, so the
    // columns stay aligned.
    list->setItemSelected(2, true);
    ctrl(Qt::Key_Insert);
    EXPECT_EQ(QApplication::clipboard()->text(), "Name\tPrice\r\nSword\t20\r\nBow\t\r\n");

    // With nothing selected the whole list is copied.
    list->clearSelection();
    ctrl(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "Name\tPrice\r\nDagger\t5\r\nSword\t20\r\nBow\t\r\n");

    // The higher row goes first, so that row 1 is still Sword for the next call.
    list->deleteItem(2);
    list->deleteItem(1);
    ctrl(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "Dagger\t5\r\n") << "all rows are one row";
    QTest::keyClick(list, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "Dagger\t5\r\n");
}

TEST_F(ExtListTest, ControlKeysSelectAllOrToggleTheFocusedRow)
{
    columns({"Name"});
    rows({{"a"}, {"b"}, {"c"}});
    ctrl(Qt::Key_A);
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>({0, 1, 2}));

    list->clearSelection();
    list->setFocusedItem(1);
    ctrl(Qt::Key_Space);
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>{1});
    ctrl(Qt::Key_Space);
    EXPECT_TRUE(list->getSelectedRows().empty());

    // Clearing the current index leaves the list without a focused row for Ctrl+Space to toggle.
    list->selectionModel()->clearCurrentIndex();
    ctrl(Qt::Key_Space);
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>({0, 1, 2})) << "with no focused row, every row";

    list->clearSelection();
    list->setSingleSelection(true);
    ctrl(Qt::Key_A);
    EXPECT_TRUE(list->getSelectedRows().empty()) << "a single-selection list";
}

TEST_F(ExtListTest, CheckingOneOfTheSelectedRowsChecksThemAll)
{
    checkList(7);
    // Row 4 already has the state the click will set, so it shows how a row without a real change
    // is reported.
    list->setStateImage(4, 2);
    for (const int row : {1, 2, 4, 5, 6})
        list->setItemSelected(row, true);
    // Drops the notices from setting up the rows.
    notices.clear();
    std::vector<int> rowChanges;
    dialog.onItemChanged(kList, [&rowChanges](const Dialog::ItemChange& change) { rowChanges.push_back(change.row); });

    clickBox(2);
    EXPECT_EQ(checkStates(), std::vector<int>({1, 2, 2, 1, 2, 2, 2}));
    // The clicked row reports first, then the other selected rows in row order. Row 4 goes from 2
    // to 2 and is reported as reapplied, not as changing.
    EXPECT_EQ(notices, std::vector<Notice>({{kChanging, 2, 1, 2},
                                            {kChanging, 1, 1, 2},
                                            {kReapplied, 4, 2, 2},
                                            {kChanging, 5, 1, 2},
                                            {kChanging, 6, 1, 2}}));
    EXPECT_EQ(list->getSelectedRows(), std::vector<int>({1, 2, 4, 5, 6})) << "the click left the selection";
    EXPECT_TRUE(rowChanges.empty()) << "a state change is no change of a row the dialog hears of";
    // Shows that the handler does work, so the empty list above is not due to a missing
    // connection.
    list->setItemSelected(3, true);
    EXPECT_EQ(rowChanges, std::vector<int>{3});
    list->setItemSelected(3, false);

    notices.clear();
    clickBox(0);
    EXPECT_EQ(checkStates(), std::vector<int>({2, 2, 2, 1, 2, 2, 2})) << "a row not selected changes alone";
    EXPECT_EQ(notices, std::vector<Notice>({{kChanging, 0, 1, 2}}));

    notices.clear();
    // Row 5 is selected along with four others, yet a call by the program changes that row alone.
    list->setItemCheck(5, false);
    EXPECT_EQ(checkStates(), std::vector<int>({2, 2, 2, 1, 2, 1, 2})) << "the program's change is not spread";
    EXPECT_EQ(notices, std::vector<Notice>({{kChanging, 5, 2, 1}}));
}

TEST_F(ExtListTest, TheParentMayReplaceTheNewState)
{
    checkList(4);
    for (const int row : {0, 1, 3})
        list->setItemSelected(row, true);
    // Putting 3 in place of 2 brings a second notice, 2 to 3, for the same row. The test for
    // newState 2 lets that one pass unaltered.
    answer = [](Dialog::StateChange& change) {
        if (change.row == 1 && change.newState == 2)
            change.newState = 3;
    };
    notices.clear();

    clickBox(1);
    // Row 1 ends in 3 by the answer, rows 0 and 3 get the 2 that the click set, and row 2 is not
    // selected and stays 1.
    EXPECT_EQ(checkStates(), std::vector<int>({2, 3, 1, 2})) << "the others get the state the user set";
    EXPECT_EQ(notices, std::vector<Notice>(
                           {{kChanging, 1, 1, 2}, {kChanging, 1, 2, 3}, {kChanging, 0, 1, 2}, {kChanging, 3, 1, 2}}));
}

TEST_F(ExtListTest, SpaceTogglesTheFocusedBoxAndAParentWithoutAnswerLetsItStand)
{
    checkList(3);
    list->setItemSelected(0, true);
    list->setItemSelected(2, true);
    list->setFocusedItem(2);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(checkStates(), std::vector<int>({2, 1, 2}));
    // Row 0 goes from 2 to 1 and takes the selected row 2 with it; row 1 was at 1 all along.
    clickBox(0);
    EXPECT_EQ(checkStates(), std::vector<int>({1, 1, 1})) << "checked goes back to unchecked";
    list->setStateImage(1, 3);
    clickBox(1);
    EXPECT_EQ(checkStates(), std::vector<int>({1, 1, 1})) << "any other state goes to unchecked";
    list->setStateImage(1, 0);
    EXPECT_TRUE(list->stateImageRect(1).isEmpty()) << "a row without a box has nothing to click";
}

TEST_F(ExtListTest, ColumnsAreFittedAndSpread)
{
    columns({"Name", "A", "Bee"});
    rows({{"A long name of an item", "1", "12345678901234567890"}, {"x", "22", "3"}});
    const int client = list->viewport()->width();

    // With true, the widths add up to the whole viewport; with false and 40 below, column 1
    // becomes 40 wide whatever its texts need.
    list->fitColumns(0, true);
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance("A long name of an item"));
    EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), client)
        << "the last column fills the rest";
    list->fitColumns(40, false);
    EXPECT_EQ(list->columnWidth(1), 40);

    // Columns 1 and 2 share the width the widest of their texts needs, and column 0 gets what is
    // left of the viewport.
    list->spreadColumns(1);
    const int widest = list->columnWidth(1);
    EXPECT_EQ(list->columnWidth(2), widest);
    EXPECT_GE(widest, list->fontMetrics().horizontalAdvance("12345678901234567890"));
    EXPECT_EQ(list->columnWidth(0), client - 2 * widest);
    EXPECT_EQ(list->columnCount(), 3) << "the column that filled the rest is gone";

    // Here too the later columns are equally wide and the first takes the rest, but the first must
    // still have room for its longest text.
    list->spreadColumns(0);
    const int share = list->columnWidth(1);
    EXPECT_EQ(list->columnWidth(2), share);
    EXPECT_EQ(list->columnWidth(0) + 2 * share, client);
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance("A long name of an item"));
}

TEST_F(ExtListTest, RowsWithoutTheirImageKeepItsPlaceAndHeight)
{
    columns({"Name"});
    // Two images of 16 by 22 make 0 and 1 the valid numbers. The rows below have no image, a valid
    // one and the number 7, which is out of range.
    const std::vector<QImage> images(2, QImage(16, 22, QImage::Format_RGB32));
    list->setImageList(&images);
    list->insertItem(0, "no image");
    list->insertItem(1, "image 1", 1);
    list->insertItem(2, "an image the list lacks", 7);
    // Lays the rows out at once, so that visualItemRect gives real heights.
    list->doItemsLayout();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QTreeWidgetItem* item = list->topLevelItem(row);
        EXPECT_GE(list->visualItemRect(item).height(), 22) << "as high as the images, though row 0 has none";
        EXPECT_FALSE(item->icon(0).isNull());
        EXPECT_EQ(item->icon(0).availableSizes(), QList<QSize>{QSize(16, 22)})
            << "the text stands after the image's place";
    }
    EXPECT_EQ(list->getItemImage(0), -1);
    // Row 2 still has the number 7, and asking for that image gives a null image, not a failure.
    EXPECT_TRUE(list->smallImage(list->getItemImage(2)).isNull());
}

} // namespace
