#pragma once

#include "gamedata/edition.h"
#include "gamedata/recordlayouts.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class Dialog;
class QWidget;

// The editions a control shows on.
enum EditionMask : unsigned {
    kBane = 1u << 0,
    kDos = 1u << 1,
    kGold = 1u << 2,
    kWizardry7 = kDos | kGold,
    kWizardry67 = kBane | kWizardry7,
    kWizardry8 = 1u << 3,
    kAllEditions = kWizardry67 | kWizardry8,
};
// The mask bit of an edition.
unsigned EditionBit(GameEdition edition);

// What a row reads and writes in the record: a field of the layouts (read at
// use, so a table may be made before the layouts are set), some bits of one,
// or a getter and setter pair for a value stored in a way of its own.
class BoundValue {
public:
    static BoundValue Field(const RecordField& field) { return Bits(field, 0, 0); }
    static BoundValue Field(const RecordField&& field) = delete;
    // count bits from bit up; a write changes only those bits of the field.
    static BoundValue Bits(const RecordField& field, int bit, int count = 1);
    static BoundValue Bits(const RecordField&& field, int bit, int count = 1) = delete;
    static BoundValue Accessor(std::function<int(const uint8_t*)> get, std::function<void(uint8_t*, int)> set);
    // A field given by value: one picked when the table is made (an element
    // of an array, a field of one attack slot), after the layouts are set.
    static BoundValue Copied(RecordField field);

    int read(const uint8_t* record) const;
    void write(uint8_t* record, int value) const;

private:
    const RecordField* m_field = nullptr;
    int m_bit = 0;
    int m_count = 0; // 0: the whole field
    std::function<int(const uint8_t*)> m_get;
    std::function<void(uint8_t*, int)> m_set;
};

// The bounds and the step of a Spin or Number row.
struct NumberRange {
    int min = 0;
    int max = 0;
    int step = 1;
};

// One control of an editor and how it shows and changes the record. Made by
// the functions below and refined by the chained setters, so that an editor's
// table reads as the list of its controls.
struct Binding {
    enum class Mechanism {
        Shown,        // nothing bound: the control only shows on its editions
        Text,         // a read-only text made from the record
        Check,        // a check box: the value is 0 or not (inverted: the other way round)
        ComboIndex,   // the entry at the value's position
        ComboData,    // the entry whose item data is the value
        CheckList,    // a list with check boxes: row i checked while bit i is set
        ListRow,      // a list: the row at the value's position selected
        Spin,         // an up-down: value + step x delta within [min, max]
        Number,       // an edit: the number typed, within [min, max], then shown as stored
        ModifyNumber, // a button: the Modify number dialog within [min, max]
        RecordDialog, // a button: a dialog that edits the record; true on OK
    };

    int id = 0;
    Mechanism mechanism = Mechanism::Shown;
    BoundValue value;
    int group = 0;    // the group whose refresh fills this control again; 0 none
    int refresh = -1; // the group refreshed after a user change; -1 the row's own
    unsigned editions = kAllEditions;
    bool invert = false;
    int step = 1;
    int min = 0;
    int max = 0;
    std::function<QString(const uint8_t*)> text;
    std::function<QColor(const uint8_t*)> colour;
    std::function<bool(QWidget*, uint8_t*)> run;
    std::function<bool(const uint8_t*)> enabled;
    std::function<bool(const uint8_t*)> acts;
    std::function<NumberRange(const uint8_t*)> range;

    Binding in(int refreshGroup) &&;
    Binding refreshes(int refreshGroup) &&;
    Binding on(unsigned editionMask) &&;
    Binding inverted() &&;
    Binding coloured(std::function<QColor(const uint8_t*)> rule) &&;
    // Enabled only while the record passes the test.
    Binding enabledWhile(std::function<bool(const uint8_t*)> test) &&;
    // A user change does nothing while the record fails the test.
    Binding actsWhile(std::function<bool(const uint8_t*)> test) &&;
    // Bounds and step that depend on the record, in place of min, max and step.
    Binding rangedBy(std::function<NumberRange(const uint8_t*)> rule) &&;
};

Binding Shown(int id);
Binding Text(int id, std::function<QString(const uint8_t*)> text);
Binding Check(int id, BoundValue value);
Binding ComboIndex(int id, BoundValue value);
Binding ComboData(int id, BoundValue value);
// A change writes the bits of the list's rows; bits without a row stay.
Binding CheckList(int id, BoundValue value);
// A selection by the user writes the row's position; none, or a value
// beyond the rows, selects no row.
Binding ListRow(int id, BoundValue value);
// A negative step makes the up arrow (delta -1) raise the value.
Binding Spin(int id, BoundValue value, int step, int min, int max);
// A number typed into an edit is stored at once, the nearer bound in its
// place when it lies outside them; where the stored value reads back
// otherwise (a value stored in steps), the edit shows what is stored.
Binding Number(int id, BoundValue value, int min, int max);
Binding ModifyNumber(int id, BoundValue value, int min, int max);
// The Modify die roll dialog on three fields of the record.
Binding DieRoll(int id, const RecordField& bonus, const RecordField& rolls, const RecordField& sides);
Binding DieRoll(int id, const RecordField&& bonus, const RecordField&& rolls, const RecordField&& sides) = delete;
// A picker: given the current value, the chosen one, or nothing on Cancel.
Binding Picker(int id, BoundValue value, std::function<std::optional<int>(QWidget*, int)> pick);
Binding RecordDialog(int id, std::function<bool(QWidget*, uint8_t*)> run);

// The rows of a dialog over one record. It fills the controls from the record
// without counting that as a change, writes a field when the user changes its
// control, then calls the change callback (an editor's setModified) and
// refreshes the row's group. Rows of other editions are hidden and left alone.
class BindingTable {
public:
    BindingTable(Dialog& dialog, std::vector<Binding> rows, std::function<void()> onChange);

    void setRecord(uint8_t* record) { m_record = record; }
    uint8_t* record() const { return m_record; }

    // Hides the controls of the rows the loaded edition does not show.
    void showEdition();
    // Fills every row, then runs the extras of every group.
    void load();
    // Fills the group's rows, then runs its extras.
    void refresh(int group);
    // What an editor shows beside the rows of a group (a picture, an enabled
    // state that is no field's), run at each refresh of the group.
    void onRefresh(int group, std::function<void()> extra);

private:
    bool shows(const Binding& row) const { return (row.editions & EditionBit(LoadedEdition())) != 0; }
    void bind(const Binding& row);
    void fill(const Binding& row);
    void changed(const Binding& row);
    NumberRange rangeOf(const Binding& row) const;
    void typed(const Binding& row);

    Dialog& m_dialog;
    std::vector<Binding> m_rows;
    std::function<void()> m_onChange;
    std::map<int, std::vector<std::function<void()>>> m_extras;
    uint8_t* m_record = nullptr;
    bool m_filling = false;
    const Binding* m_typing = nullptr; // the Number row whose edit the user types into
};
