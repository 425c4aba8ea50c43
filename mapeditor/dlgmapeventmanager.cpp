/*
 * Edits a map's events cell by cell: a click in the map view picks the cell, the tree lists its
 * events, and the buttons add, delete, reorder or open them. The changes go into m_mapWork, and
 * the tree items hold the slot numbers of their events. Adding, deleting and swapping move events
 * between slots, so those handlers change m_mapWork first and then renumber the tree; without
 * that, items would name the wrong events. m_nTypeMask has one bit for each legend item and drives
 * both the view and the filter's check boxes.
 */
#include "dlgmapeventmanager.h"

#include "dlgmapeventids.h"
#include "dlgselecteventtype.h"
#include "mapeventtree.h"
#include "mapview.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/waitcursor.h"
#include "platform/winconst.h"
#include "resources/ids.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"

#include <QPixmap>

namespace {

constexpr int kCellText = 43;
constexpr int kManagerIcon = kEventEventManager - 1;
constexpr quint64 kFeatureClasses = 0xFFFFF; // legend items 0-19, not shown here

} // namespace

CDlgMapEventManager::CDlgMapEventManager(QWidget* parent)
    : CDlgMapManager(IDD_MAP_EVENT_MANAGER, QStringLiteral("WizMapEventManager"), parent),
      m_treeEvents(new CMapEventTree(this)), m_listFilter(new CExtListCtrl(this)), m_view(new CMapView(this))
{
    QObject::connect(m_view, &CMapView::mapViewCellClick, this, [this](const MapCellPos& cell) { OnCellClick(cell); });
    onCommand(IDC_MANAGER_MODIFY, [this] { OnModify(); });
    onCommand(IDC_MANAGER_NEW, [this] { OnNew(); });
    onCommand(IDC_MANAGER_DELETE, [this] { OnDelete(); });
    onCommand(IDC_MANAGER_DOWN, [this] { OnDown(); });
    onCommand(IDC_MANAGER_UP, [this] { OnUp(); });
    // Both filter notifications end in the same handler. It sets or clears a bit and never toggles
    // it, so being told the same state twice does no harm.
    onStateReapplied(IDC_MANAGER_FILTER,
                     [this](const StateChange& change) { OnFilterState(change.row, change.newState); });
    onCommand(IDC_MANAGER_EVENT_IDS, [this] { OnEventIds(); });
    onStateChanging(IDC_MANAGER_FILTER, [this](StateChange& change) { OnFilterState(change.row, change.newState); });
    onSelChanged(IDC_EVENT_TREE, [this] { updateButtons(); });
    QObject::connect(m_treeEvents, &CMapEventTree::wallInverterConfirmed, this,
                     [this] { m_view->redrawQuadrant(m_cellSelected.quadrant); });
}

void CDlgMapEventManager::setMap(CMapData* level, quint32 legendLow, quint32 legendHigh, int /*overlay*/)
{
    setSource(level);
    // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // Bit 0 of legendHigh becomes bit 32 of the mask.
    m_nTypeMask = (quint64(legendHigh) << 32 | legendLow) & ~kFeatureClasses;
}

void CDlgMapEventManager::DoDataExchange()
{
    m_treeEvents->createFromPlaceholder(*this, IDC_EVENT_TREE);
    m_listFilter->createFromPlaceholder(*this, IDC_MANAGER_FILTER);
}

bool CDlgMapEventManager::OnInitDialog()
{
    CDlgMapManager::OnInitDialog();
    DoDataExchange();
    ApplyDialogFont(this);
    CWizardryData* wiz = GetWizData();
    const std::vector<QImage>& icons = wiz->getMapEventIcons();
    if (kManagerIcon < int(icons.size()))
        m_hSmallIcon = QIcon(QPixmap::fromImage(icons[std::size_t(kManagerIcon)]));
    setWindowIcon(m_hSmallIcon);
    addAnchor(IDC_MANAGER_VIEW, ANCHOR_SIZEX | ANCHOR_SIZEY);
    for (const int id : {IDC_MANAGER_CELL_LABEL, IDC_MANAGER_CELL, IDC_MANAGER_COUNT_LABEL, IDC_MANAGER_EVENT_COUNT,
                         IDC_MANAGER_FILTER_LABEL})
        addAnchor(id, ANCHOR_MOVEX);
    addAnchor(IDC_MANAGER_FILTER, ANCHOR_MOVEX | ANCHOR_SIZEY);
    addAnchor(IDC_EVENT_TREE, ANCHOR_MOVEY | ANCHOR_SIZEX);
    for (const int id : {int(IDC_MANAGER_UP), int(IDC_MANAGER_DOWN), int(IDC_MANAGER_DELETE), int(IDC_MANAGER_NEW),
                         int(IDC_MANAGER_MODIFY), int(IDC_MANAGER_EVENT_IDS), int(IDOK), int(IDCANCEL)})
        addAnchor(id, ANCHOR_MOVEX | ANCHOR_MOVEY);

    // The view takes the place of the hidden frame.
    m_view->createFromPlaceholder(*this, IDC_MANAGER_VIEW);
    m_view->show();
    m_view->setMode(CMapView::MAPVIEW_PICKCELL | CMapView::MAPVIEW_LAYOUT, 0);
    m_view->setMap(&m_mapWork, -1);
    // Called directly, because OnFilterState ignores changes until m_bInitialized is set at the
    // end.
    applyTypeFilter();

    m_treeEvents->setImageList(&icons);
    m_treeEvents->setEditable(true);

    SetupListCtrl(m_listFilter, true, &SharedCheckStateImages());
    m_listFilter->setImageList(&icons);
    FillMapLegendRows(m_listFilter, kEventTeleporter);
    m_listFilter->fitColumns(0, false);
    updateFilterChecks();

    updateCellInfo();
    m_bInitialized = true;
    return true;
}

void CDlgMapEventManager::OnCellClick(const MapCellPos& cell)
{
    // The new cell may lie in another quadrant, so both are redrawn; the old one has to be named
    // before m_cellSelected is overwritten.
    m_view->redrawQuadrant(m_cellSelected.quadrant);
    m_cellSelected = cell;
    m_view->redrawQuadrant(cell.quadrant);
    updateCellInfo();
}

void CDlgMapEventManager::updateCellInfo()
{
    SetDlgItemText(IDC_MANAGER_CELL,
                   FormatText(LoadResString(kCellText), m_cellSelected.quadrant, m_cellSelected.x, m_cellSelected.y));
    showEventCount();
    m_treeEvents->fill(&m_mapWork, m_cellSelected);
    updateButtons();
}

// OnNew and OnDelete call this alone, as they have already changed the tree item by item and need
// only the count renewed.
void CDlgMapEventManager::showEventCount()
{
    int end = -1;
    const int first = m_mapWork.findCellEvents(m_cellSelected, &end);
    // The events of a cell lie in consecutive slots and end is one past the last: first 20 and end
    // 23 make 3 events. A negative first means the cell has none.
    SetDlgItemInt(IDC_MANAGER_EVENT_COUNT, first >= 0 ? end - first : 0);
}

QTreeWidgetItem* CDlgMapEventManager::getSelectedEvent() const
{
    QTreeWidgetItem* item = m_treeEvents->currentItem();
    // Only top-level items count as events of the cell; with a nested item current the buttons
    // behave as if nothing were selected.
    return item && !item->parent() ? item : nullptr;
}

void CDlgMapEventManager::updateButtons()
{
    QTreeWidgetItem* selected = getSelectedEvent();
    const int place = selected ? m_treeEvents->indexOfTopLevelItem(selected) : -1;
    EnableDlgItem(this, IDC_MANAGER_UP, selected && place > 0);
    EnableDlgItem(this, IDC_MANAGER_DOWN, selected && place + 1 < m_treeEvents->topLevelItemCount());
    EnableDlgItem(this, IDC_MANAGER_DELETE, selected);
    EnableDlgItem(this, IDC_MANAGER_MODIFY, selected);
    // A new event goes in after the selected one, so New needs a selection unless the cell has no
    // events yet.
    EnableDlgItem(this, IDC_MANAGER_NEW, selected || !m_treeEvents->topLevelItemCount());
}

void CDlgMapEventManager::OnNew()
{
    CDlgSelectEventType select(this);
    if (select.DoModal() != IDOK)
        return;
    QTreeWidgetItem* selected = getSelectedEvent();
    // Read before insertEvent, which moves the first used slot. With first 10 and the new event in
    // slot 15, the items numbered 10 to 15 become 9 to 14.
    const int first = GetFirstUsedMapEvent(m_mapWork.m_pEventBlock.data());
    const int slot =
        m_mapWork.insertEvent(m_cellSelected, select.m_nType, selected ? CMapEventTree::eventIndex(selected) : -1);
    if (slot < 0) {
        MessageBox(
            this,
            QStringLiteral("All event slots for current map are used up. Delete any existing event to add a new one."),
            MB_ICONINFORMATION);
        return;
    }
    // The events from the first used slot up to the new one moved one slot toward slot 0.
    m_treeEvents->renumberEvents([first, slot](int i) { return i >= first && i <= slot ? i - 1 : i; });
    // The tree follows the order in the map: the new item goes right below the selected one, or to
    // the top of an empty tree.
    const int place = selected ? m_treeEvents->indexOfTopLevelItem(selected) + 1 : 0;
    // Making the new item current is what lets OnModify open it at the end.
    m_treeEvents->setCurrentItem(m_treeEvents->insertEvent(m_mapWork, slot, nullptr, place));
    m_view->redrawQuadrant(m_cellSelected.quadrant);
    showEventCount();
    // Cancel there keeps the new event with its defaults.
    OnModify();
}

void CDlgMapEventManager::OnModify()
{
    m_treeEvents->openSelectedEvent();
}

void CDlgMapEventManager::OnDelete()
{
    QTreeWidgetItem* selected = getSelectedEvent();
    if (!selected)
        return;
    // The slot, the first used slot and the place in the tree are all read before anything is
    // deleted. With first 10 and slot 15 deleted, the items numbered 10 to 14 become 11 to 15.
    const int i = CMapEventTree::eventIndex(selected);
    const int first = GetFirstUsedMapEvent(m_mapWork.m_pEventBlock.data());
    const int place = m_treeEvents->indexOfTopLevelItem(selected);
    m_mapWork.deleteEvent(i);
    // Removed before the renumbering, or its number would also be given to the event that moves
    // into the freed slot.
    m_treeEvents->deleteEvent(selected);
    // The events from the first used slot up to the deleted one moved one slot away from slot 0.
    m_treeEvents->renumberEvents([first, i](int k) { return k >= first && k < i ? k + 1 : k; });
    const int count = m_treeEvents->topLevelItemCount();
    // Selects the event that took the deleted one's place, or the new last one: deleting place 2
    // of three events leaves two and selects place 1.
    if (count)
        m_treeEvents->setCurrentItem(m_treeEvents->topLevelItem(place < count ? place : count - 1));
    // Needed for an emptied tree too, where no item gets selected above and New has to stay
    // available.
    updateButtons();
    m_view->redrawQuadrant(m_cellSelected.quadrant);
    showEventCount();
    m_treeEvents->setFocus();
}

void CDlgMapEventManager::moveSelectedEvent(int step)
{
    QTreeWidgetItem* selected = getSelectedEvent();
    const int place = selected ? m_treeEvents->indexOfTopLevelItem(selected) : -1;
    // topLevelItem gives null outside the list, so moving the first event up or the last one down
    // ends here with nothing changed.
    QTreeWidgetItem* other = selected ? m_treeEvents->topLevelItem(place + step) : nullptr;
    if (!other)
        return;
    const int i = CMapEventTree::eventIndex(selected);
    const int j = CMapEventTree::eventIndex(other);
    m_mapWork.swapEvents(i, j);
    // The two events have traded slots, so their items trade numbers and each still names its own
    // event.
    m_treeEvents->renumberEvents([i, j](int k) { return k == i ? j : k == j ? i : k; });
    // The other item takes the selected one's place; the selection stays on its event.
    m_treeEvents->takeTopLevelItem(place + step);
    // The same place serves both directions. Moving up from place 1, taking item 0 lets the
    // selected one slide to 0 and the other goes in at 1; moving down, inserting at 1 pushes the
    // selected one to 2.
    m_treeEvents->insertTopLevelItem(place, other);
    m_treeEvents->setCurrentItem(selected);
    updateButtons();
    m_treeEvents->setFocus();
}

void CDlgMapEventManager::OnDown()
{
    moveSelectedEvent(1);
}

void CDlgMapEventManager::OnUp()
{
    moveSelectedEvent(-1);
}

void CDlgMapEventManager::OnEventIds()
{
    CDlgMapEventIDs dialog(this);
    // The dialog lists the events as edited so far, but the initial states it stores go to the
    // game data and not into m_mapWork.
    dialog.setMap(&m_mapWork);
    dialog.DoModal();
}

void CDlgMapEventManager::OnFilterState(int row, int newState)
{
    // Filling the list and setting its checks in OnInitDialog can report state changes as well;
    // they must not alter the mask updateFilterChecks is still reading.
    if (!m_bInitialized)
        return;
    // A row's item data is its bit number in the mask. The one is 64 bits wide so the shift can
    // reach the upper half: item 35 is bit 3 of the high word.
    const quint64 bit = quint64(1) << m_listFilter->getItemData(row);
    m_nTypeMask = newState == 2 ? m_nTypeMask | bit : m_nTypeMask & ~bit;
    // Each changed row updates the mask, but the view is filtered again only at the last one, so a
    // change to many rows does not redo the map for each.
    if (m_pendingChecks.isLast(*m_listFilter, row))
        applyTypeFilter();
}

void CDlgMapEventManager::applyTypeFilter()
{
    const CWaitCursor wait;
    // Splits the mask into the same low and high words setMap joined.
    m_view->setDisplayOptions(quint32(m_nTypeMask), quint32(m_nTypeMask >> 32), 0);
}

void CDlgMapEventManager::updateFilterChecks()
{
    for (int row = 0; row < m_listFilter->getItemCount(); ++row)
        m_listFilter->setItemCheck(row, m_nTypeMask >> m_listFilter->getItemData(row) & 1);
}
