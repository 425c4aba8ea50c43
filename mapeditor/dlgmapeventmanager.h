#pragma once

#include "dlgmapmanager.h"
#include "maplegendlist.h"

#include <QIcon>

class CExtListCtrl;
class CMapEventTree;
class CMapView;
class QTreeWidgetItem;

// Manage map events: the events of the cell picked in the map, added by type,
// modified, deleted and moved within the cell, on a working copy of the
// level; which types the map marks; the level's Event IDs.
class CDlgMapEventManager : public CDlgMapManager {
public:
    explicit CDlgMapEventManager(QWidget* parent);

    // The Map Editor's level with its legend, of which the event types are
    // marked here; the overlay flags are not shown.
    void setMap(CMapData* level, quint32 legendLow, quint32 legendHigh, int overlay);

protected:
    bool OnInitDialog() override;

private:
    void DoDataExchange();
    void OnCellClick(const MapCellPos& cell);
    void OnModify();
    void OnNew();
    void OnDelete();
    void OnDown();
    void OnUp();
    void OnEventIds();
    void OnFilterState(int row, int newState);

    void updateCellInfo();
    void updateButtons();
    void showEventCount();
    // The selected event of the cell; null when none is or an item below one is selected.
    QTreeWidgetItem* getSelectedEvent() const;
    // Swaps the selected event with the one `step` places after it in the cell.
    void moveSelectedEvent(int step);
    void applyTypeFilter();
    void updateFilterChecks();

    CMapEventTree* m_treeEvents;
    CExtListCtrl* m_listFilter;
    CMapView* m_view;
    quint64 m_nTypeMask = 0;
    QIcon m_hSmallIcon;
    bool m_bInitialized = false;
    CheckBatch m_pendingChecks;
    MapCellPos m_cellSelected{0, 0, 0};
};
