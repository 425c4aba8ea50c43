#pragma once

#include "listctrl.h"

#include "platform/dialog.h"

#include <functional>

// The list control of nearly every list in the program: check boxes whose
// changes the dialog may accept or alter, a change the user makes on one
// selected row spreading to all selected rows; header clicks that sort with
// an arrow; column fitting; and, with Ctrl held, C or Insert copies the
// selected rows (all rows when none is) as tab-separated text, A selects all
// and Space toggles the focused row's selection.
//
// The dialog hears of every change of a row's check state by the list's id
// (Dialog::onStateChanging), after the row got it, and may replace the new
// state, which is then asked about in turn; a selected row that already had
// the state spread to it is reported as reapplied (Dialog::onStateReapplied).
class CExtListCtrl : public CListCtrl {
public:
    // Negative, 0 or positive for rows row1 and row2 in the column, already in
    // the order of the direction (1 ascending, 2 descending).
    using CompareFunction = std::function<int(int row1, int row2, int column, int direction)>;

    explicit CExtListCtrl(QWidget* parent = nullptr);

    // Checked (2) or unchecked (1); the parent is asked, the change not spread.
    void setItemCheck(int row, bool checked);
    bool getItemCheck(int row) const { return getStateImage(row) == 2; }
    // Sets the row's state image without spreading it.
    void setStateImage(int row, int index);
    int getStateImage(int row) const { return getItemStateImage(row); }
    int getFirstSelectedItem() const;

    // The owner's comparison for header sorts; an empty one restores compareItemText.
    void setCompareFunction(CompareFunction compare) { m_pfnCompare = std::move(compare); }
    // The sort column's texts, with only A to Z folded to lower case.
    int compareItemText(int row1, int row2) const;
    // Sorts by the column as a header click does; -1 sorts again by the
    // current column and direction, and does nothing before the first sort.
    void sortItems(int column);
    int sortColumn() const { return m_nSortColumn; }
    int sortDirection() const { return m_nSortDir; }

    // Every column to the width, or (width 0) to the larger of its contents
    // and its title; the last column then fills the rest of the list.
    void fitColumns(int width, bool freezeRedraw);
    // Mode 0: the columns after the first share what the first leaves of the
    // list's width equally; mode 1: they take the widest of their fitted
    // widths. The first column takes the rest.
    void spreadColumns(int mode);
    void copyToClipboard();

protected:
    void stateImageChanged(int row, int oldState, int newState) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sortByColumn(int column);
    void sortRows();
    int compareItems(int row1, int row2) const;
    void moveRows(const std::vector<int>& order);
    // The dialog the list stands in, null when it stands in none.
    Dialog* ownerDialog() const { return dynamic_cast<Dialog*>(parentWidget()); }

    CompareFunction m_pfnCompare;
    bool m_bSingleItem = false;
    int m_nSortColumn = -1;
    int m_nSortDir = 0; // 0 not sorted, 1 ascending, 2 descending
};
