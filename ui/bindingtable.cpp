/*
 * Connects the controls of a dialog to fields of a record through a table of rows. Free functions
 * build a row for each kind of control, and chained calls add its group, editions, range and other
 * rules. The table's constructor attaches a handler per row; loading then fills the controls from
 * the record. A user's change passes the guards, is written to the record, is reported to the
 * owner and refills the rows of one group. A shared filling flag keeps the table's own updates
 * from being taken for the user's.
 */
#include "bindingtable.h"
#include "dialogfunctions.h"
#include "dlgdieroll.h"
#include "dlgmodifynumber.h"
#include "extlistctrl.h"

#include "gamedata/edition.h"
#include "gamedata/globals.h"
#include "gamedata/recordtext.h"
#include "gamedata/wizardrydata.h"
#include "platform/dialog.h"
#include "platform/winconst.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

unsigned EditionBit(GameEdition edition)
{
    switch (edition) {
    case GameEdition::Bane:
        return kBane;
    case GameEdition::Dos:
        return kDos;
    case GameEdition::Gold:
        return kGold;
    case GameEdition::W8:
        return kWizardry8;
    }
    return 0;
}

// Keeps the address of the field, so the field must outlive the value. A count of 0 stands for the
// whole field.
BoundValue BoundValue::Bits(const RecordField& field, int bit, int count)
{
    BoundValue value;
    value.m_field = &field;
    value.m_bit = bit;
    value.m_count = count;
    return value;
}

BoundValue BoundValue::Accessor(std::function<int(const uint8_t*)> get, std::function<void(uint8_t*, int)> set)
{
    BoundValue value;
    value.m_get = std::move(get);
    value.m_set = std::move(set);
    return value;
}

// Captures the field by value, so a temporary may be passed. Later changes to the original field
// do not reach this copy.
BoundValue BoundValue::Copied(RecordField field)
{
    return Accessor([field](const uint8_t* record) { return ReadField(record, field); },
                    [field](uint8_t* record, int value) { WriteField(record, field, value); });
}

int BoundValue::read(const uint8_t* record) const
{
    if (m_get)
        return m_get(record);
    const int value = ReadField(record, *m_field);
    // With bit 4 and count 3, a field of 0x5A gives 0x5A >> 4 = 5, and 5 & 7 = 5.
    return m_count == 0 ? value : (value >> m_bit) & ((1 << m_count) - 1);
}

void BoundValue::write(uint8_t* record, int value) const
{
    if (m_set) {
        m_set(record, value);
        return;
    }
    if (m_count == 0) {
        WriteField(record, *m_field, value);
        return;
    }
    // Bits outside the mask are kept and a value too large for the bits is cut. With bit 4 and
    // count 3 the mask is 0x70, so writing 9 to 0x5A leaves 0x0A | 0x10 = 0x1A, which stores 1.
    const int mask = ((1 << m_count) - 1) << m_bit;
    WriteField(record, *m_field, (ReadField(record, *m_field) & ~mask) | ((value << m_bit) & mask));
}

Binding Binding::in(int refreshGroup) &&
{
    group = refreshGroup;
    return std::move(*this);
}

// Names the group to refill after a change of this row in place of its own. A 0 here refills
// nothing, and a negative value means the row's own group.
Binding Binding::refreshes(int refreshGroup) &&
{
    refresh = refreshGroup;
    return std::move(*this);
}

// Replaces the mask, so several editions have to be combined in one call.
Binding Binding::on(unsigned editionMask) &&
{
    editions = editionMask;
    return std::move(*this);
}

// Matters to Check rows, where it flips both directions: a field of 0 shows as checked, and
// checking the box writes 0.
Binding Binding::inverted() &&
{
    invert = true;
    return std::move(*this);
}

Binding Binding::coloured(std::function<QColor(const uint8_t*)> rule) &&
{
    colour = std::move(rule);
    return std::move(*this);
}

// The test runs at the end of each fill, so the control follows it only when its row is loaded or
// its group refreshed.
Binding Binding::enabledWhile(std::function<bool(const uint8_t*)> test) &&
{
    enabled = std::move(test);
    return std::move(*this);
}

// Unlike enabledWhile this leaves the control as it is; the handler drops the user's change while
// the test fails.
Binding Binding::actsWhile(std::function<bool(const uint8_t*)> test) &&
{
    acts = std::move(test);
    return std::move(*this);
}

// For Spin and Number rows the rule replaces the fixed limits. It is asked again at each change,
// so the limits can depend on other fields of the record.
Binding Binding::rangedBy(std::function<NumberRange(const uint8_t*)> rule) &&
{
    range = std::move(rule);
    return std::move(*this);
}

namespace {

Binding Row(int id, Binding::Mechanism mechanism, BoundValue value = {})
{
    Binding row;
    row.id = id;
    row.mechanism = mechanism;
    row.value = std::move(value);
    return row;
}

} // namespace

Binding Shown(int id)
{
    return Row(id, Binding::Mechanism::Shown);
}

Binding Text(int id, std::function<QString(const uint8_t*)> text)
{
    Binding row = Row(id, Binding::Mechanism::Text);
    row.text = std::move(text);
    return row;
}

Binding Check(int id, BoundValue value)
{
    return Row(id, Binding::Mechanism::Check, std::move(value));
}

Binding ComboIndex(int id, BoundValue value)
{
    return Row(id, Binding::Mechanism::ComboIndex, std::move(value));
}

Binding ComboData(int id, BoundValue value)
{
    return Row(id, Binding::Mechanism::ComboData, std::move(value));
}

Binding CheckList(int id, BoundValue value)
{
    return Row(id, Binding::Mechanism::CheckList, std::move(value));
}

Binding ListRow(int id, BoundValue value)
{
    return Row(id, Binding::Mechanism::ListRow, std::move(value));
}

// The row only changes the value and never displays it. Another row of the refreshed group has to
// show the result.
Binding Spin(int id, BoundValue value, int step, int min, int max)
{
    Binding row = Row(id, Binding::Mechanism::Spin, std::move(value));
    row.step = step;
    row.min = min;
    row.max = max;
    return row;
}

Binding Number(int id, BoundValue value, int min, int max)
{
    Binding row = Row(id, Binding::Mechanism::Number, std::move(value));
    row.min = min;
    row.max = max;
    return row;
}

Binding ModifyNumber(int id, BoundValue value, int min, int max)
{
    Binding row = Row(id, Binding::Mechanism::ModifyNumber, std::move(value));
    row.min = min;
    row.max = max;
    return row;
}

Binding RecordDialog(int id, std::function<bool(QWidget*, uint8_t*)> run)
{
    Binding row = Row(id, Binding::Mechanism::RecordDialog);
    row.run = std::move(run);
    return row;
}

// The three fields are captured by reference and must outlive the table.
Binding DieRoll(int id, const RecordField& bonus, const RecordField& rolls, const RecordField& sides)
{
    // The fields are read when the dialog runs, after the layouts are set.
    return RecordDialog(id, [&bonus, &rolls, &sides](QWidget* parent, uint8_t* record) {
        CDlgDieRoll dialog(parent);
        dialog.setDiceFields(record, bonus, rolls, sides);
        return dialog.DoModal() == IDOK;
    });
}

// An empty result from the picker means no choice: the record stays untouched, and the false
// returned here stops the report and the refresh.
Binding Picker(int id, BoundValue value, std::function<std::optional<int>(QWidget*, int)> pick)
{
    return RecordDialog(id, [value = std::move(value), pick = std::move(pick)](QWidget* parent, uint8_t* record) {
        const std::optional<int> chosen = pick(parent, value.read(record));
        if (chosen)
            value.write(record, *chosen);
        return chosen.has_value();
    });
}

BindingTable::BindingTable(Dialog& dialog, std::vector<Binding> rows, std::function<void()> onChange)
    : m_dialog(dialog), m_rows(std::move(rows)), m_onChange(std::move(onChange))
{
    // The handlers keep references to the elements of m_rows, so the vector must not grow or be
    // reordered after this.
    for (const Binding& row : m_rows)
        bind(row);
}

void BindingTable::bind(const Binding& row)
{
    using M = Binding::Mechanism;
    const int id = row.id;
    // Wraps the work of a handler in the common guards. The inner function returns false when it
    // wrote nothing, and then neither the owner nor the group hears of it.
    const auto onUserChange = [this, &row](auto change) {
        return [this, &row, change] {
            if (m_filling || !m_record || !shows(row) || (row.acts && !row.acts(m_record)))
                return;
            if (change())
                changed(row);
        };
    };
    switch (row.mechanism) {
    case M::Shown:
    case M::Text:
        break;
    case M::Check:
        m_dialog.onCommand(id, onUserChange([this, &row] {
                               const auto* box = m_dialog.item<QAbstractButton>(row.id);
                               row.value.write(m_record, box->isChecked() != row.invert ? 1 : 0);
                               return true;
                           }));
        break;
    case M::ComboIndex:
    case M::ComboData:
        // An entry below 0 (none chosen) leaves the field as it is.
        m_dialog.onSelEndOk(id, onUserChange([this, &row] {
                                const auto* combo = m_dialog.item<QComboBox>(row.id);
                                if (combo->currentIndex() < 0)
                                    return false;
                                row.value.write(m_record, row.mechanism == M::ComboIndex
                                                              ? combo->currentIndex()
                                                              : combo->currentData().toInt());
                                return true;
                            }));
        break;
    case M::CheckList:
        // The notice comes before the list takes over the new state, so the changed row's state is
        // read from the notice and the others from the list. State image 2 means checked. With
        // mask 5, checking row 1 gives 7.
        m_dialog.onStateChanging(id, [this, &row, onUserChange](Dialog::StateChange& change) {
            onUserChange([this, &row, &change] {
                const auto* list = m_dialog.item<CExtListCtrl>(row.id);
                // Starting from the stored mask keeps the bits that have no row in the list.
                int mask = row.value.read(m_record);
                for (int i = 0; list && i < list->getItemCount() && i < 31; ++i) {
                    const bool checked = (i == change.row ? change.newState : list->getStateImage(i)) == 2;
                    mask = checked ? mask | (1 << i) : mask & ~(1 << i);
                }
                row.value.write(m_record, mask);
                return true;
            })();
        });
        break;
    case M::ListRow:
        m_dialog.onItemChanged(id, [this, &row, onUserChange](const Dialog::ItemChange& change) {
            // Moving the selection also reports the row that loses it, which must not be written.
            if (!change.selected)
                return;
            onUserChange([this, &row, &change] {
                row.value.write(m_record, change.row);
                return true;
            })();
        });
        break;
    case M::Spin:
        m_dialog.onDeltaPos(id, [this, &row, onUserChange](int delta) {
            onUserChange([this, &row, delta] {
                const NumberRange range = rangeOf(row);
                int value = row.value.read(m_record);
                // The step scales the delta, so a step of 5 and a delta of -1 ask for a change of
                // -5 within the range.
                AddClamped(value, range.min, range.max, range.step * delta);
                row.value.write(m_record, value);
                return true;
            })();
        });
        break;
    case M::Number:
        m_dialog.onEditChange(id, [this, &row, onUserChange] {
            // While one edit is being typed into, the refresh may set other edits and bring their
            // notices here. Returning before m_typing is touched keeps the outer row marked, so
            // its text is not overwritten.
            if (m_filling)
                return;
            m_typing = &row;
            onUserChange([this, &row] {
                typed(row);
                return true;
            })();
            m_typing = nullptr;
        });
        break;
    case M::ModifyNumber:
        m_dialog.onCommand(id, onUserChange([this, &row] {
                               CDlgModifyNumber dialog(&m_dialog);
                               dialog.setValue(row.value.read(m_record), row.min, row.max);
                               if (dialog.DoModal() != IDOK)
                                   return false;
                               row.value.write(m_record, dialog.value());
                               return true;
                           }));
        break;
    case M::RecordDialog:
        m_dialog.onCommand(id, onUserChange([this, &row] { return row.run(&m_dialog, m_record); }));
        break;
    }
}

// Only hides rows of other editions and never shows one again.
void BindingTable::showEdition()
{
    for (const Binding& row : m_rows)
        if (!shows(row))
            ShowDlgItem(&m_dialog, row.id, false);
}

void BindingTable::fill(const Binding& row)
{
    using M = Binding::Mechanism;
    // Without a record nothing is touched, so the rules called below can rely on a record being
    // there.
    if (!m_record || !shows(row))
        return;
    m_filling = true;
    QWidget* control = m_dialog.GetDlgItem(row.id);
    switch (row.mechanism) {
    case M::Text:
        m_dialog.SetDlgItemText(row.id, row.text(m_record));
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setCursorPosition(0); // a text longer than its field shows its start
        if (row.colour && control) {
            QPalette palette = control->palette();
            palette.setColor(QPalette::Text, row.colour(m_record));
            palette.setColor(QPalette::WindowText, row.colour(m_record));
            control->setPalette(palette);
        }
        break;
    case M::Check:
        if (auto* box = qobject_cast<QAbstractButton*>(control))
            box->setChecked((row.value.read(m_record) != 0) != row.invert);
        break;
    case M::ComboIndex:
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const int index = row.value.read(m_record);
            // A stored index outside the list shows no entry. The record keeps its value, as the
            // handler ignores an empty choice.
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        }
        break;
    case M::ComboData:
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentIndex(combo->findData(row.value.read(m_record)));
        break;
    case M::CheckList:
        if (auto* list = dynamic_cast<CExtListCtrl*>(control)) {
            const int mask = row.value.read(m_record);
            // Stops at 31 rows so that the shifted bit stays within a positive int.
            for (int i = 0; i < list->getItemCount() && i < 31; ++i)
                list->setItemCheck(i, mask & (1 << i));
        }
        break;
    case M::ListRow:
        if (auto* list = dynamic_cast<CListCtrl*>(control)) {
            const int selected = row.value.read(m_record);
            for (int i = 0; i < list->getItemCount(); ++i)
                list->setItemSelected(i, i == selected);
            if (selected >= 0 && selected < list->getItemCount())
                list->scrollToItem(list->topLevelItem(selected));
        }
        break;
    case M::Number:
        // The edit the user types into keeps his text and caret.
        if (&row != m_typing)
            m_dialog.SetDlgItemInt(row.id, row.value.read(m_record));
        break;
    // These rows have no value to display but still go on to the enabled test below.
    case M::Shown:
    case M::Spin:
    case M::ModifyNumber:
    case M::RecordDialog:
        break;
    }
    if (row.enabled)
        EnableDlgItem(&m_dialog, row.id, row.enabled(m_record));
    m_filling = false;
}

void BindingTable::load()
{
    for (const Binding& row : m_rows)
        fill(row);
    // The extras of all groups run after the rows, so they find the controls already filled. They
    // run even when no record is set.
    for (const auto& [group, extras] : m_extras)
        for (const auto& extra : extras)
            extra();
}

void BindingTable::refresh(int group)
{
    // Group 0 means no group: its rows and extras are reached by load alone.
    if (group == 0)
        return;
    for (const Binding& row : m_rows)
        if (row.group == group)
            fill(row);
    for (const auto& extra : m_extras[group])
        extra();
}

void BindingTable::onRefresh(int group, std::function<void()> extra)
{
    m_extras[group].push_back(std::move(extra));
}

void BindingTable::changed(const Binding& row)
{
    // The owner is told first, so values it recalculates in the record are shown by the refresh
    // that follows.
    if (m_onChange)
        m_onChange();
    refresh(row.refresh >= 0 ? row.refresh : row.group);
}

NumberRange BindingTable::rangeOf(const Binding& row) const
{
    return row.range ? row.range(m_record) : NumberRange{row.min, row.max, row.step};
}

void BindingTable::typed(const Binding& row)
{
    const NumberRange range = rangeOf(row);
    const int number = GetDlgItemSignedInt(&m_dialog, row.id);
    // The upper limit is raised to the lower one when a rule gives an empty range, because
    // std::clamp needs them in order. With 1 to 20 a typed 35 stores 20; with 5 to 3 any number
    // stores 5.
    row.value.write(m_record, std::clamp(number, range.min, std::max(range.min, range.max)));
    // The value is read back because the field or its setter may keep something other than what
    // was written. The edit is rewritten only if the two differ, so an accepted number leaves the
    // caret alone.
    const int stored = row.value.read(m_record);
    if (stored != number) {
        m_filling = true;
        m_dialog.SetDlgItemInt(row.id, stored);
        m_filling = false;
    }
}
