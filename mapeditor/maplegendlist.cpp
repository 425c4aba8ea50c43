/*
 * Fills list controls with the legend items the edition has, and counts check-box notifications so
 * that a click on several selected rows is acted on once.
 */
#include "maplegendlist.h"

#include "mapdata.h"
#include "maptexts.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "ui/extlistctrl.h"

namespace {

constexpr int kFeatureClasses = 20; // legend items 0-19; 20 is none
constexpr int kLegendItems = 48;

} // namespace

void FillMapLegendRows(CExtListCtrl* list, int first)
{
    CWizardryData* wiz = GetWizData();
    for (int item = first; item < kLegendItems; ++item) {
        if (item == kFeatureClasses || !IsMapLegendItemUsed(item))
            continue;
        const int image = item < kFeatureClasses ? item : wiz->getGlyphIndex(item);
        const int row = list->insertItem(list->getItemCount(), GetMapLegendItemName(item), image);
        list->setItemData(row, item);
    }
}

bool CheckBatch::isLast(const CExtListCtrl& list, int row)
{
    // With three rows selected the count starts at 3 and falls to 2, 1 and 0, so the third call
    // returns true.
    if (m_nPending < 0)
        m_nPending = list.isItemSelected(row) ? int(list.getSelectedRows().size()) : 1;
    if (--m_nPending > 0)
        return false;
    m_nPending = -1;
    return true;
}
