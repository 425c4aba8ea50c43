/*
 * Adds sorting, spreading of state changes, column fitting and copying to the plain list. A state
 * change arrives in stateImageChanged, which tells the dialog first and then gives the state to
 * the other selected rows; m_bSingleItem marks changes that must not spread. Header clicks and
 * sortItems lead to sortRows, which works out an order of old row numbers and leaves the moving to
 * moveRows. The sort column and direction stay in members, so the same sort can be repeated after
 * the rows change.
 */
#include "extlistctrl.h"

#include "platform/waitcursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <numeric>

namespace {

// Texts take part in a comparison and a copy up to this length.
constexpr int kMaxText = 4095;

// A row of the list changes its state, so that the change is not spread, for
// the lifetime of the object.
class SingleItemChange {
public:
    // The earlier value is kept, not assumed to be false: when one single change happens inside
    // another, the end of the inner one must leave the flag set for the outer.
    explicit SingleItemChange(bool& single) : m_single(single), m_before(single) { m_single = true; }
    ~SingleItemChange() { m_single = m_before; }
    SingleItemChange(const SingleItemChange&) = delete;
    SingleItemChange& operator=(const SingleItemChange&) = delete;

private:
    bool& m_single;
    bool m_before;
};

char16_t FoldAToZ(char16_t c)
{
    // Letters outside A to Z, such as accented ones, keep their code, so the order does not depend
    // on the locale.
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

CExtListCtrl::CExtListCtrl(QWidget* parent) : CListCtrl(parent)
{
    // A header that is not clickable sends no sectionClicked.
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &CExtListCtrl::sortByColumn);
}

void CExtListCtrl::setItemCheck(int row, bool checked)
{
    setStateImage(row, checked ? 2 : 1);
}

void CExtListCtrl::setStateImage(int row, int index)
{
    const SingleItemChange single(m_bSingleItem);
    setItemStateImage(row, index);
}

int CExtListCtrl::getFirstSelectedItem() const
{
    const std::vector<int> rows = getSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void CExtListCtrl::stateImageChanged(int row, int oldState, int newState)
{
    const bool single = m_bSingleItem;
    Dialog* dialog = ownerDialog();
    const int id = Dialog::GetDlgCtrlID(this);
    // The dialog may overwrite newState in this copy, and the parameter keeps what was asked for.
    Dialog::StateChange change{row, oldState, newState};
    if (dialog)
        dialog->NotifyStateChanging(id, change);
    // The dialog's replacement is a change of its own, asked about again.
    if (change.newState != newState)
        setStateImage(row, change.newState);
    // A change on a row outside the selection stays with that row. This test also ends the nested
    // calls that setStateImage causes, so spreading goes one level deep.
    if (single || !isItemSelected(row))
        return;
    // The state the user set goes to the other selected rows, not the dialog's replacement.
    for (const int other : getSelectedRows()) {
        if (other == row)
            continue;
        // With rows 2, 4 and 6 selected and row 2 just checked, an unchecked row 4 is set and the
        // dialog is asked about it, while a row 6 already checked is only reported as reapplied.
        const int current = getStateImage(other);
        if (current != newState)
            setStateImage(other, newState);
        else if (dialog)
            dialog->NotifyStateReapplied(id, {other, current, newState});
    }
}

int CExtListCtrl::compareItemText(int row1, int row2) const
{
    if (m_nSortDir == 0)
        return 0;
    const QString text1 = getItemText(row1, m_nSortColumn).left(kMaxText);
    const QString text2 = getItemText(row2, m_nSortColumn).left(kMaxText);
    // The first differing character decides, and if there is none the shorter text comes first.
    // "Axe" and "axes" agree over three characters, so the result is 3 - 4 = -1, or 1 when
    // descending.
    const qsizetype common = std::min(text1.size(), text2.size());
    int result = 0;
    for (qsizetype i = 0; i < common && result == 0; ++i)
        result = int(FoldAToZ(text1[i].unicode())) - int(FoldAToZ(text2[i].unicode()));
    if (result == 0)
        result = int(text1.size() - text2.size());
    return m_nSortDir == 2 ? -result : result;
}

int CExtListCtrl::compareItems(int row1, int row2) const
{
    if (m_nSortDir == 0)
        return 0;
    // An owner's comparison gets the direction and has to apply it itself; its result is not
    // reversed here.
    return m_pfnCompare ? m_pfnCompare(row1, row2, m_nSortColumn, m_nSortDir) : compareItemText(row1, row2);
}

void CExtListCtrl::sortItems(int column)
{
    if (column != -1)
        sortByColumn(column);
    else if (m_nSortColumn != -1)
        sortRows();
}

void CExtListCtrl::sortByColumn(int column)
{
    // The same column alternates between ascending and descending: 1 becomes 2, and 2 becomes 0,
    // which max raises to 1. Another column starts ascending.
    if (column == m_nSortColumn)
        m_nSortDir = std::max((m_nSortDir + 1) % 3, 1);
    else
        m_nSortDir = 1;
    m_nSortColumn = column;
    sortRows();
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, m_nSortDir == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CExtListCtrl::sortRows()
{
    // The comparison sees the rows by the places they had before the sort.
    std::vector<int> order(static_cast<size_t>(getItemCount()));
    std::iota(order.begin(), order.end(), 0);
    // Only the numbers are sorted, so the rows stay readable at their old places meanwhile. Equal
    // rows keep their order, so an earlier sort by another column still shows among them.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return compareItems(a, b) < 0; });
    moveRows(order);
}

// The entry at position i of order is the old number of the row that goes to place i. Items are
// taken out without being deleted and put back, so pointers to them and their data stay valid.
void CExtListCtrl::moveRows(const std::vector<int>& order)
{
    QList<QTreeWidgetItem*> items;
    for (const int row : order)
        items.append(topLevelItem(row));
    // Selection and focus are noted as item pointers before the rows leave the list, since taking
    // them out loses both.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* focused = currentItem();
    {
        // Rows that move keep their selection and focus, which no notice reports.
        const QSignalBlocker listBlocker(this);
        const QSignalBlocker selectionBlocker(selectionModel());
        while (topLevelItemCount() > 0)
            takeTopLevelItem(topLevelItemCount() - 1);
        addTopLevelItems(items);
        for (QTreeWidgetItem* item : selected)
            item->setSelected(true);
        // NoUpdate moves the focus alone and leaves the selection just restored.
        if (focused)
            selectionModel()->setCurrentIndex(indexFromItem(focused), QItemSelectionModel::NoUpdate);
    }
    // With its signals blocked, the selection model told the view nothing, so the view is
    // repainted here.
    viewport()->update();
}

void CExtListCtrl::fitColumns(int width, bool freezeRedraw)
{
    if (freezeRedraw)
        setUpdatesEnabled(false);
    const int count = columnCount();
    for (int column = 0; column < count; ++column) {
        int fitted = width;
        if (width == 0) {
            fitted = std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
            // The last column fills what the others leave, as fitting to the title does,
            // beside a vertical bar that the rows need.
            if (column == count - 1) {
                doItemsLayout();
                int others = 0;
                for (int c = 0; c < column; ++c)
                    others += columnWidth(c);
                // With a viewport of 400 and 250 used by the other columns, a last column needing
                // 100 gets 150. If it needs more than what is left, it keeps its own width.
                fitted = std::max(fitted, viewport()->width() - others);
            }
        }
        setColumnWidth(column, fitted);
    }
    if (freezeRedraw) {
        setUpdatesEnabled(true);
        header()->viewport()->update();
    }
}

void CExtListCtrl::spreadColumns(int mode)
{
    setUpdatesEnabled(false);
    // A column that is only there to fill the rest, so that the last real
    // column keeps its fitted width.
    const int count = columnCount();
    insertColumn(count, QStringLiteral("dummy"));
    fitColumns(0, false);
    deleteColumn(count);

    const int client = viewport()->width();
    int share = 0;
    if (mode == 0) {
        // The division drops the remainder, which goes to the first column below: 400 wide with a
        // first column of 98 and four columns gives 302 / 3 = 100 each, and the first ends at 400
        // - 300 = 100.
        share = count > 1 ? (client - columnWidth(0)) / (count - 1) : 0;
    } else {
        for (int column = 1; column < count; ++column)
            share = std::max(share, columnWidth(column));
    }
    for (int column = 1; column < count; ++column)
        setColumnWidth(column, share);
    if (count > 0)
        setColumnWidth(0, client - (count - 1) * share);
    setUpdatesEnabled(true);
    header()->viewport()->update();
}

void CExtListCtrl::copyToClipboard()
{
    const CWaitCursor wait;
    std::vector<int> rows = getSelectedRows();
    if (rows.empty()) {
        rows.resize(size_t(getItemCount()));
        std::iota(rows.begin(), rows.end(), 0);
    }
    // An empty list leaves the clipboard as it was.
    if (rows.empty())
        return;
    const int columns = columnCount();
    const auto line = [columns](const std::function<QString(int)>& textOf) {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << textOf(column).left(kMaxText);
        return texts.join(u'\t') + QStringLiteral("\r\n");
    };
    QString text;
    // The titles go along only when more than one row is copied, so a single row gives just its
    // own line.
    if (rows.size() > 1)
        text += line([this](int column) { return getColumnTitle(column); });
    for (const int row : rows)
        text += line([this, row](int column) { return getItemText(row, column); });
    QGuiApplication::clipboard()->setText(text);
}

void CExtListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C:
        case Qt::Key_Insert:
            // The view's own copy would put only the focused text on the clipboard.
            copyToClipboard();
            return;
        case Qt::Key_A:
            // In a single-selection list the key is swallowed without effect.
            if (!isSingleSelection())
                selectAll();
            return;
        case Qt::Key_Space:
            // With no focused row, Space selects the whole list instead of toggling.
            if (getFocusedItem() >= 0)
                selectionModel()->select(currentIndex(), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            else if (getItemCount() > 0)
                selectionModel()->select(QItemSelection(model()->index(0, 0), model()->index(getItemCount() - 1, 0)),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
            return;
        default:
            break;
        }
    }
    CListCtrl::keyPressEvent(event);
}
