#pragma once

#include "mapdata.h"

#include <QImage>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <vector>

class Dialog;

// The events of one cell of a level as a tree: each event at the top, the
// events it activates or deactivates (its references) below it, and below a
// reference, once the user expands it, the events that carry its event ID,
// each again with its references, on the reference's own map. A chain is so
// followed only as far as the user expands it, loops included.
//
// A double click opens the event's dialog: editable for the cell's own events
// in an editable tree, for viewing otherwise. After an edit the event's items
// show it anew wherever the tree shows it on its level.
class CMapEventTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit CMapEventTree(QWidget* parent = nullptr);

    // Takes the place of the dialog's tree control.
    void createFromPlaceholder(Dialog& parent, int id);
    // The icons of the items (the map-event icons), not owned.
    void setImageList(const std::vector<QImage>* images) { m_pImages = images; }
    void setEditable(bool editable) { m_bEditable = editable; }

    // The cell's events at the top, in slot order; the first one selected.
    void fill(CMapData* level, const MapCellPos& cell);
    // An event of the level and its references, at that position among the
    // parent's children (of the top level for null; -1 last).
    QTreeWidgetItem* insertEvent(const CMapData& level, int index, QTreeWidgetItem* parent, int position);
    // Runs the selected event's dialog; false when no dialog ran (no event selected).
    bool openSelectedEvent();

    // After events of the tree's level moved to other slots: every item that
    // shows one of them takes its new slot.
    void renumberEvents(const std::function<int(int)>& newIndex);
    // Deletes a top-level event item and every item below a reference that
    // shows the same event.
    void deleteEvent(QTreeWidgetItem* item);

    // The slot of an event item, -1 for a reference item.
    static int eventIndex(const QTreeWidgetItem* item);
    // The picture an item shows, of the image list.
    static int itemImage(const QTreeWidgetItem* item);
    // The event ID and map of a reference item.
    static int refEventId(const QTreeWidgetItem* item);
    static int refMap(const QTreeWidgetItem* item);

signals:
    // A Wall Inverter was confirmed in its dialog: the walls it shows may differ.
    void wallInverterConfirmed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void expandRef(QTreeWidgetItem* ref);
    QString formatItemText(const QTreeWidgetItem* parent, const CMapData& level, int index) const;
    void insertRefItems(QTreeWidgetItem* item, const CMapData& level, int index);
    void setImage(QTreeWidgetItem* item, int image);
    // The level of the events below the parent: the tree's, or another map's
    // from the game data, loaded into other; null when there is none.
    CMapData* levelBelow(const QTreeWidgetItem* parent, std::optional<CMapData>& other) const;
    bool onTreeLevel(const QTreeWidgetItem* item) const;
    void refreshEvent(QTreeWidgetItem* item, int index);
    void refreshItem(QTreeWidgetItem* item, int index);
    // The items below references that show event index of the tree's level
    // (mirrors): shown anew below references to ID id, deleted below any other.
    void updateMirrors(QTreeWidgetItem* parent, int index, int id);
    // Lists the event below every expanded reference to its ID on the tree's map.
    void addToExpandedRefs(int index, int id);

    CMapData* m_pMap = nullptr;
    MapCellPos m_cell;
    const std::vector<QImage>* m_pImages = nullptr;
    bool m_bEditable = false;
};
