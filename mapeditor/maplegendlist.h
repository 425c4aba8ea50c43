#pragma once

class CExtListCtrl;

// The lists of legend items the map windows show: the Map Editor's legend,
// the event manager's filter and the types New offers.

// A row for every legend item from `first` to 47 that the edition has: its
// name, its icon (of the map-event icons) and the item as item data.
void FillMapLegendRows(CExtListCtrl* list, int first);

// A click on the check box of a selected row changes every selected row, one
// notification each: the batch tells the last one, so that the window applies
// what the boxes show once.
class CheckBatch {
public:
    // Counts a notification for the row; true when it is the last of its click.
    bool isLast(const CExtListCtrl& list, int row);

private:
    int m_nPending = -1; // -1: no click counted
};
