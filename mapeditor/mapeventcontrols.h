#pragma once

#include "mapeventfields.h"

#include "ui/bindingtable.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

class Dialog;

// The working copy of an event's parameters as the record of a binding table,
// and back.
uint8_t* MapEventRecord(MapEventParams& params);
const MapEventParams& MapEventRecordParams(const uint8_t* record);
MapEventParams& MapEventRecordParams(uint8_t* record);

// The controls the map event dialogs share, each bound to a field of the
// event's type in the loaded edition (mapeventfields.h): the binding rows of
// one dialog, collected while it binds its fields. Every row reads and writes
// the dialog's working copy of the parameters, only the field's bits, and
// only on a change by the user. A field the edition does not have hides the
// row's controls and leaves them alone.
class MapEventRows {
public:
    // The params are the dialog's working copy, which the table's record is (MapEventRecord).
    MapEventRows(Dialog& dialog, const MapEventParams& params, int type, bool bane);

    // Where the type keeps the field in the loaded edition; param 0 when it does not.
    MapEventBits bits(MapEventField field) const;
    // The field's bits, or some bits of the parameters, as a bound value.
    BoundValue value(MapEventField field) const { return value(bits(field)); }
    static BoundValue value(const MapEventBits& bits);
    // A refresh group no other row has.
    int newGroup() { return ++m_nLastGroup; }
    // A row of the dialog's own; one whose bits the edition lacks passes hidden().
    void add(Binding row);
    static Binding hidden(Binding row) { return std::move(row).on(0); }

    // A check box: set while the field is not 0.
    void flagBox(int id, MapEventField field);
    // A drop-down list of "<none>" and the event IDs; the position is the ID.
    void eventList(int id, MapEventField field);
    // A read-only edit with the number and its up-down: the up arrow adds one, within [min, max].
    void numberSpin(int editId, int spinId, MapEventField field, int min, int max);
    // The four direction boxes as one choice: checking one unchecks the others,
    // unchecking leaves none checked, which stores the first code. The field
    // holds codes[d] for direction d (0 north, 1 east, 2 south, 3 west).
    void directionBoxes(MapEventField field, std::array<int, 4> codes = {0, 1, 2, 3});
    // The four direction boxes as four bits of the field from its lowest: north, east, south, west.
    void sideBoxes(MapEventField field);
    // Quadrant, x and y of a cell index: three read-only edits with their up-downs.
    void cellPosition(MapEventField field);
    // The item's label, and the picker of items on the button beside it.
    void itemPicker(MapEventField field);
    // A list of the text groups (item data: the text id) and, in place of the
    // hidden static beside it, the selected text as the game draws it.
    void textSelector(int comboId, int previewId, MapEventField field);

    std::vector<Binding> takeRows() { return std::move(m_rows); }
    // What runs at each refresh of a group: the previews of the text selectors.
    std::vector<std::pair<int, std::function<void()>>> takeExtras() { return std::move(m_extras); }

private:
    // Adds the row as it is, or hidden when its field is not in the edition.
    void bind(Binding row, const MapEventBits& bits);

    Dialog& m_dialog;
    const MapEventParams& m_params;
    int m_nType;
    bool m_bBane;
    int m_nLastGroup = 1000; // a dialog's own groups stay below
    std::vector<Binding> m_rows;
    std::vector<std::pair<int, std::function<void()>>> m_extras;
};
