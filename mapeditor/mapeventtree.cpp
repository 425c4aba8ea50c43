/*
 * Shows the events of one map cell as a lazily grown tree of alternating layers: event items hold
 * reference items, and an expanded reference holds the events that carry its ID. What an item
 * stands for lives in its data roles, and an event item's slot only has meaning together with the
 * map named by the reference above it. fill must run first, because it sets the level and cell
 * that formatting, lookups and updates read. After a confirmed edit or a deletion, the tree is
 * walked to bring the event's other appearances in line.
 */
#include "mapeventtree.h"

#include "mapeventdialogs.h"
#include "mapevents.h"
#include "maptexts.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/dialog.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"

#include <QKeyEvent>
#include <QPixmap>

namespace {

constexpr int kRoleEvent = Qt::UserRole;        // the slot of an event item, -1 on a reference item
constexpr int kRoleRefId = Qt::UserRole + 1;    // the event ID a reference names
constexpr int kRoleRefMap = Qt::UserRole + 2;   // and its map
constexpr int kRoleExpanded = Qt::UserRole + 3; // a reference whose events were listed once
// The image number is kept beside the icon, so itemImage can report it even when no icon was set.
constexpr int kRoleImage = Qt::UserRole + 4;
constexpr int kRoleListsEvents = Qt::UserRole + 5; // a reference whose ID some events may carry

constexpr int kFirstRefImage = 47; // + the reference's kind

// A null parent stands for the top level here and in Child, which lets the recursive walks treat
// the root like any other item.
int ChildCount(const QTreeWidget* tree, const QTreeWidgetItem* parent)
{
    return parent ? parent->childCount() : tree->topLevelItemCount();
}

QTreeWidgetItem* Child(const QTreeWidget* tree, const QTreeWidgetItem* parent, int n)
{
    return parent ? parent->child(n) : tree->topLevelItem(n);
}

// Calls visit on every item below the parent (the whole tree for null), each before its children.
void VisitItems(const QTreeWidget* tree, const QTreeWidgetItem* parent,
                const std::function<void(QTreeWidgetItem*)>& visit)
{
    // The count is read again on each pass, so a visitor that inserts or deletes items would shift
    // the walk; gather the items first and change the tree afterwards, as addToExpandedRefs does.
    for (int n = 0; n < ChildCount(tree, parent); ++n) {
        QTreeWidgetItem* item = Child(tree, parent, n);
        visit(item);
        VisitItems(tree, item, visit);
    }
}

} // namespace

CMapEventTree::CMapEventTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemExpanded, this, &CMapEventTree::expandRef);
}

void CMapEventTree::createFromPlaceholder(Dialog& parent, int id)
{
    parent.replaceControl(id, this);
}

int CMapEventTree::eventIndex(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kRoleEvent).toInt() : -1;
}

int CMapEventTree::itemImage(const QTreeWidgetItem* item)
{
    return item->data(0, kRoleImage).toInt();
}

int CMapEventTree::refEventId(const QTreeWidgetItem* item)
{
    return item->data(0, kRoleRefId).toInt();
}

int CMapEventTree::refMap(const QTreeWidgetItem* item)
{
    return item->data(0, kRoleRefMap).toInt();
}

void CMapEventTree::fill(CMapData* level, const MapCellPos& cell)
{
    // Both members must be set before the first insertEvent, since item texts and references are
    // worked out relative to them. The level is kept as a plain pointer and has to outlive its use
    // by the tree.
    m_pMap = level;
    m_cell = cell;
    clear();
    int end = -1;
    // The cell's events occupy the slots from the returned index up to but excluding end; a
    // negative index means there are none and leaves the tree empty.
    for (int i = level->findCellEvents(cell, &end); i >= 0 && i < end; ++i)
        insertEvent(*level, i, nullptr, -1);
    if (topLevelItemCount())
        setCurrentItem(topLevelItem(0));
}

QTreeWidgetItem* CMapEventTree::insertEvent(const CMapData& level, int index, QTreeWidgetItem* parent, int position)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, formatItemText(parent, level, index));
    item->setData(0, kRoleEvent, index);
    setImage(item, GetWizData()->getGlyphIndex(level.getEventType(index)));
    const int at = position < 0 ? ChildCount(this, parent) : position;
    if (parent)
        parent->insertChild(at, item);
    else
        insertTopLevelItem(at, item);
    insertRefItems(item, level, index);
    // A new top-level event may also belong below references that were already expanded. Items
    // inserted below a reference skip this step, which keeps addToExpandedRefs and insertEvent
    // from calling each other endlessly.
    if (m_bEditable && !parent && level.getEventId(index))
        addToExpandedRefs(index, level.getEventId(index));
    return item;
}

QString CMapEventTree::formatItemText(const QTreeWidgetItem* parent, const CMapData& level, int index) const
{
    QString text;
    // Below a reference the event's own cell comes first.
    if (parent) {
        const MapCellPos cell = level.getEventCell(index);
        text = FormatCellRef(cell.quadrant, cell.x, cell.y, m_cell, level.m_nMap == m_pMap->m_nMap, true) +
               QStringLiteral(" - ");
    }
    return text + FormatMapEvent(level, index, m_pMap->m_nMap, m_cell, false);
}

void CMapEventTree::insertRefItems(QTreeWidgetItem* item, const CMapData& level, int index)
{
    std::vector<MapEventRef> refs;
    GetMapEventRefs(level, index, refs, m_pMap->m_nMap);
    for (const MapEventRef& ref : refs) {
        auto* child = new QTreeWidgetItem(item);
        child->setText(0, ref.text);
        child->setData(0, kRoleEvent, -1);
        child->setData(0, kRoleRefId, ref.eventId);
        child->setData(0, kRoleRefMap, ref.map);
        setImage(child, kFirstRefImage + ref.kind);
        // Itself and event 0 carry nothing to list.
        const bool listsEvents = ref.kind != kRefDeactivatesItself && ref.eventId;
        child->setData(0, kRoleListsEvents, listsEvents);
        // The indicator is forced on because the reference has no children until expandRef lists
        // them; without it the user would have nothing to expand.
        child->setChildIndicatorPolicy(listsEvents ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicator);
    }
}

void CMapEventTree::setImage(QTreeWidgetItem* item, int image)
{
    item->setData(0, kRoleImage, image);
    if (m_pImages && image >= 0 && image < int(m_pImages->size()))
        item->setIcon(0, QIcon(QPixmap::fromImage((*m_pImages)[std::size_t(image)])));
}

// When another map is loaded, the result points into other, so the caller's optional must live as
// long as the pointer is used.
CMapData* CMapEventTree::levelBelow(const QTreeWidgetItem* parent, std::optional<CMapData>& other) const
{
    if (!parent || refMap(parent) == m_pMap->m_nMap)
        return m_pMap;
    const CWizardryData* wiz = GetWizData();
    const int map = refMap(parent);
    const uint8_t* mapBlock = wiz->getLevelMapBlock(map);
    const uint8_t* eventBlock = wiz->getLevelEventBlock(map);
    if (!mapBlock || !eventBlock)
        return nullptr; // a map past the game's levels
    other.emplace();
    other->loadMap({mapBlock, eventBlock, map, false});
    return &*other;
}

bool CMapEventTree::onTreeLevel(const QTreeWidgetItem* item) const
{
    // Slot numbers repeat from map to map, so a matching slot is not enough: the reference above
    // must name the tree's map too. Top-level events belong to it by definition.
    return eventIndex(item) >= 0 && (!item->parent() || refMap(item->parent()) == m_pMap->m_nMap);
}

void CMapEventTree::expandRef(QTreeWidgetItem* ref)
{
    if (!ref->data(0, kRoleListsEvents).toBool() || ref->childCount() || ref->data(0, kRoleExpanded).toBool())
        return;
    // Marked even if no event is found, so the search runs once per reference, and
    // addToExpandedRefs can tell which references to keep up to date.
    ref->setData(0, kRoleExpanded, true);
    std::optional<CMapData> other;
    const CMapData* level = levelBelow(ref, other);
    const int id = refEventId(ref);
    for (int i = 0; level && i < g_nMapEventCount; ++i) {
        if (level->getEventId(i) == id)
            insertEvent(*level, i, ref, -1);
    }
    // From here the indicator follows the real children: it vanishes if nothing carried the ID and
    // returns if an event is added later.
    ref->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool CMapEventTree::openSelectedEvent()
{
    QTreeWidgetItem* item = currentItem();
    const int index = eventIndex(item);
    if (index < 0)
        return false;
    std::optional<CMapData> other;
    CMapData* level = levelBelow(item->parent(), other);
    if (!level)
        return false;
    // Events below references are shown only: they may stand on other maps.
    const bool editable = m_bEditable && !item->parent();
    int result = IDCANCEL;
    if (!CreateEventDialog(window(), *level, index, editable, &result))
        return false;
    if (result == IDOK) {
        if (level->getEventType(index) == kEventWallInverter)
            emit wallInverterConfirmed();
        refreshEvent(item, index);
    }
    return true;
}

void CMapEventTree::refreshItem(QTreeWidgetItem* item, int index)
{
    item->setText(0, formatItemText(item->parent(), *m_pMap, index));
    setImage(item, GetWizData()->getGlyphIndex(m_pMap->getEventType(index)));
    // takeChildren only detaches the items, so they are deleted here. The rebuilt references start
    // out collapsed and unlisted.
    qDeleteAll(item->takeChildren());
    insertRefItems(item, *m_pMap, index);
}

void CMapEventTree::refreshEvent(QTreeWidgetItem* item, int index)
{
    refreshItem(item, index);
    if (!m_bEditable || item->parent())
        return;
    const int id = m_pMap->getEventId(index);
    updateMirrors(nullptr, index, id);
    if (id)
        addToExpandedRefs(index, id);
}

// For example, if event 5 changes its ID from 10 to 12, its items below references to 10 are
// deleted and those below references to 12 are refreshed. An id of 0 or -1 matches no reference,
// so every mirror goes. Top-level items are only descended into, never changed themselves.
void CMapEventTree::updateMirrors(QTreeWidgetItem* parent, int index, int id)
{
    for (int n = 0; n < ChildCount(this, parent);) {
        QTreeWidgetItem* child = Child(this, parent, n);
        if (!parent || eventIndex(child) != index || !onTreeLevel(child)) {
            updateMirrors(child, index, id);
            ++n;
        } else if (id > 0 && refEventId(parent) == id) {
            refreshItem(child, index);
            ++n;
        } else {
            // Deleting an item removes it from its parent, so the next sibling moves into position
            // n and n must stay as it is.
            delete child;
        }
    }
}

void CMapEventTree::addToExpandedRefs(int index, int id)
{
    // Collected before anything is inserted, because insertEvent would change the tree during the
    // walk.
    std::vector<QTreeWidgetItem*> refs;
    VisitItems(this, nullptr, [&](QTreeWidgetItem* item) {
        if (eventIndex(item) < 0 && item->data(0, kRoleExpanded).toBool() && refEventId(item) == id &&
            refMap(item) == m_pMap->m_nMap)
            refs.push_back(item);
    });
    for (QTreeWidgetItem* ref : refs) {
        // The events below a reference stand in slot order.
        int position = ref->childCount();
        bool listed = false;
        for (int n = 0; n < ref->childCount() && !listed; ++n) {
            const int shown = eventIndex(ref->child(n));
            listed = shown == index;
            // Takes the first child with a higher slot. With slots 3, 8 and 12 listed, event 9
            // gets position 2, between 8 and 12; with no higher slot it goes last.
            if (shown > index && position == ref->childCount())
                position = n;
        }
        if (!listed)
            insertEvent(*m_pMap, index, ref, position);
    }
}

void CMapEventTree::renumberEvents(const std::function<int(int)>& newIndex)
{
    VisitItems(this, nullptr, [&](QTreeWidgetItem* item) {
        if (onTreeLevel(item))
            item->setData(0, kRoleEvent, newIndex(eventIndex(item)));
    });
}

void CMapEventTree::deleteEvent(QTreeWidgetItem* item)
{
    // The mirrors go first, while the item can still supply its slot.
    updateMirrors(nullptr, eventIndex(item), -1);
    delete item;
}

void CMapEventTree::keyPressEvent(QKeyEvent* event)
{
    // "*" would expand every item below, and a chain of events may loop.
    if (event->key() == Qt::Key_Asterisk) {
        MessageBox(this, QStringLiteral("This option is disabled due to high possibility of infinite item nesting..."),
                   MB_ICONWARNING);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CMapEventTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
        // openSelectedEvent works on the current item, so the clicked one is made current first.
        // On a reference it returns false, and the base class handles the double click.
        setCurrentItem(item);
        // A double click that opened a dialog neither expands nor collapses the item.
        if (openSelectedEvent()) {
            event->accept();
            return;
        }
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}
