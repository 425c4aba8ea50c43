/*
 * Builds a flat report list on QTreeWidget, where a row is a top-level item addressed by its
 * index. What a row carries beyond its texts lies in data roles of its first column: item data,
 * image number and state. The delegate asks the control for state pictures and alignments while
 * painting, and StateBox gives painting and hit testing the same rectangle, so a click lands where
 * the box is drawn. Mouse and Space input end in toggleItemCheck, which stores through
 * setItemStateImage and so reaches the virtual stateImageChanged. Both image lists are kept as
 * plain pointers and must outlive their use here.
 */
#include "listctrl.h"

#include "platform/dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
// A state image is an index of 4 bits.
constexpr int kStateMask = 0xF;
// Space between the box and the rest of the first column.
constexpr int kStateGap = 2;

// The first picture sets the size for the whole list. An invalid size comes back with check boxes
// off or no pictures, and that one answer switches off box painting, extra width and hit testing
// alike.
QSize StateImageSize(const CListCtrl& list)
{
    const std::vector<QImage>* images = list.stateImageList();
    return list.hasCheckBoxes() && images && !images->empty() ? images->front().size() : QSize();
}

// Where the box of a row stands in its first column's cell.
QRect StateBox(const QRect& cell, QSize size)
{
    if (size.isEmpty())
        return {};
    // One pixel in from the left and centred in height: a 13x13 picture in a cell at (0, 100) that
    // is 20 high goes to (1, 103), as 7 / 2 rounds down to 3.
    return {QPoint(cell.left() + 1, cell.top() + (cell.height() - size.height()) / 2), size};
}

// Draws the row's box before the first column's image and text, and the
// columns in their alignment.
class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(CListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect box = index.column() == 0 ? StateBox(option.rect, StateImageSize(*m_list)) : QRect();
        if (box.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The panel is drawn over the full cell first. The base paint further down covers just the
        // part right of the box, so without this the selection colour would be missing under the
        // box.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);
        const int state = index.data(kStateRole).toInt();
        const std::vector<QImage>& images = *m_list->stateImageList();
        // States count from 1 and pictures from 0, so state 1 takes images[0]. State 0, or one
        // past the list, draws no picture, but its room stays reserved.
        if (state > 0 && state <= int(images.size()))
            painter->drawImage(box.topLeft(), images[size_t(state - 1)]);
        QStyleOptionViewItem rest = option;
        // With a 13 wide box at x = 1, right() is 13 and the rest starts at 16. sizeHint must add
        // the same 13 + 1 + 2, or texts in the first column would be cut short.
        rest.rect.setLeft(box.right() + 1 + kStateGap);
        QStyledItemDelegate::paint(painter, rest, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QSize box = StateImageSize(*m_list);
        if (index.column() == 0 && !box.isEmpty())
            size = QSize(size.width() + box.width() + 1 + kStateGap, std::max(size.height(), box.height()));
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base class calls this for both painting and measuring, so the alignment comes from
        // the control's columns and overrides what the item holds.
        option->displayAlignment = m_list->columnAlignment(index.column()) | Qt::AlignVCenter;
    }

private:
    CListCtrl* m_list;
};

} // namespace

CListCtrl::CListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view then takes the height of all rows from the first one, so the rows' pictures have to
    // be equal in size; setItemImage sees to the rows without one.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setItemDelegate(new ListDelegate(this));
}

void CListCtrl::createFromPlaceholder(Dialog& parent, int id)
{
    QWidget* placeholder = parent.GetDlgItem(id);
    if (!placeholder)
        return;
    setEnabled(placeholder->isEnabled());
    if (const auto* list = qobject_cast<const QTreeView*>(placeholder))
        setHeaderHidden(list->isHeaderHidden());
    parent.replaceControl(id, this);
}

void CListCtrl::insertColumn(int column, const QString& title, Qt::Alignment alignment, int width)
{
    const int count = columnCount();
    column = std::clamp(column, 0, count);
    setColumnCount(count + 1);
    // Texts right of the new column move on by one.
    QTreeWidgetItem* header = headerItem();
    // Runs from the right so that no text is overwritten before it has moved: inserting at 1 into
    // 3 columns copies 2 to 3, then 1 to 2. Image, item data and state stay in column 0.
    for (int c = count; c > column; --c) {
        header->setText(c, header->text(c - 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
        for (int row = 0; row < getItemCount(); ++row)
            topLevelItem(row)->setText(c, topLevelItem(row)->text(c - 1));
    }
    for (int row = 0; row < getItemCount(); ++row)
        topLevelItem(row)->setText(column, QString());
    header->setText(column, title);
    header->setTextAlignment(column, alignment | Qt::AlignVCenter);
    m_columnAlignments.insert(m_columnAlignments.begin() + column, alignment);
    if (width >= 0)
        setColumnWidth(column, width);
}

void CListCtrl::deleteColumn(int column)
{
    const int count = columnCount();
    if (column < 0 || column >= count)
        return;
    QTreeWidgetItem* header = headerItem();
    // Here the copy runs from the left, and the last column is dropped only after its text has
    // moved: deleting 1 of 3 columns copies 2 to 1, then column 2 goes.
    for (int c = column; c + 1 < count; ++c) {
        header->setText(c, header->text(c + 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c + 1)));
        for (int row = 0; row < getItemCount(); ++row)
            topLevelItem(row)->setText(c, topLevelItem(row)->text(c + 1));
    }
    m_columnAlignments.erase(m_columnAlignments.begin() + column);
    setColumnCount(count - 1);
}

QString CListCtrl::getColumnTitle(int column) const
{
    return column >= 0 && column < columnCount() ? headerItem()->text(column) : QString();
}

// Column 0 answers left even when another alignment was stored for it, and so does an index
// outside the columns.
Qt::Alignment CListCtrl::columnAlignment(int column) const
{
    return column > 0 && column < int(m_columnAlignments.size()) ? m_columnAlignments[size_t(column)]
                                                                 : Qt::Alignment(Qt::AlignLeft);
}

int CListCtrl::insertItem(int row, const QString& text, int image)
{
    row = std::clamp(row, 0, getItemCount());
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setText(0, text);
    item->setData(0, kDataRole, 0);
    // Rows start unchecked when check boxes are on and without a state otherwise. Turning them on
    // later gives existing rows no state, so setCheckBoxes belongs before the first insertItem.
    item->setData(0, kStateRole, m_bCheckBoxes ? 1 : 0);
    insertTopLevelItem(row, item);
    // Must follow the insertion, since setItemImage looks the item up by its row.
    setItemImage(row, image);
    return row;
}

void CListCtrl::deleteItem(int row)
{
    if (row >= 0 && row < getItemCount())
        delete takeTopLevelItem(row);
}

void CListCtrl::deleteAllItems()
{
    clear();
}

QString CListCtrl::getItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && column >= 0 && column < columnCount() ? item->text(column) : QString();
}

void CListCtrl::setItemText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row); item && column >= 0 && column < columnCount())
        item->setText(column, text);
}

int CListCtrl::getItemData(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kDataRole).toInt() : 0;
}

void CListCtrl::setItemData(int row, int value)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setData(0, kDataRole, value);
}

int CListCtrl::findItemByData(int value) const
{
    // Scans from the top, so with duplicate values the lowest row wins.
    for (int row = 0; row < getItemCount(); ++row)
        if (getItemData(row) == value)
            return row;
    return -1;
}

void CListCtrl::setImageList(const std::vector<QImage>* images)
{
    m_pImages = images;
    // The images are shown at the size of the list's cells.
    if (images && !images->empty())
        setIconSize(images->front().size());
    // Image numbers survive in the rows, so setting each again rebuilds its icon from the new
    // list, or clears it when there is none.
    for (int row = 0; row < getItemCount(); ++row)
        setItemImage(row, getItemImage(row));
}

QImage CListCtrl::smallImage(int n) const
{
    return m_pImages && n >= 0 && n < int(m_pImages->size()) ? (*m_pImages)[size_t(n)] : QImage();
}

int CListCtrl::getItemImage(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

void CListCtrl::setItemImage(int row, int image)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    // The number is stored even when the list lacks that image, so a list set later can still show
    // it.
    item->setData(0, kImageRole, image);
    QImage picture = smallImage(image);
    // A row without its image keeps the image's place, so that every row has
    // the height of the images and the texts stand in one column.
    if (picture.isNull() && m_pImages && !m_pImages->empty()) {
        picture = QImage(m_pImages->front().size(), QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    item->setIcon(0, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

void CListCtrl::setSingleSelection(bool single)
{
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

bool CListCtrl::isItemSelected(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->isSelected();
}

void CListCtrl::setItemSelected(int row, bool selected)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setSelected(selected);
}

std::vector<int> CListCtrl::getSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CListCtrl::getFocusedItem() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CListCtrl::setFocusedItem(int row)
{
    // NoUpdate moves the focus alone; the selection stays as it was.
    if (QTreeWidgetItem* item = topLevelItem(row))
        selectionModel()->setCurrentIndex(indexFromItem(item), QItemSelectionModel::NoUpdate);
}

void CListCtrl::setCheckBoxes(bool on, const std::vector<QImage>* stateImages)
{
    m_bCheckBoxes = on;
    m_pStateImages = stateImages;
    viewport()->update();
}

int CListCtrl::getItemStateImage(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kStateRole).toInt() : 0;
}

QRect CListCtrl::stateImageRect(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item || getItemStateImage(row) == 0)
        return {};
    return StateBox(visualRect(indexFromItem(item)), StateImageSize(*this));
}

void CListCtrl::setItemStateImage(int row, int index)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    // Keeps the low 4 bits, so 17 is stored as 1.
    index &= kStateMask;
    const int old = getItemStateImage(row);
    if (old == index)
        return;
    {
        // The state is no change of the row's data that the list reports.
        const QSignalBlocker blocker(this);
        item->setData(0, kStateRole, index);
    }
    // Runs after the blocker has ended, so an override can emit signals of this list, and only for
    // a real change, as equal states returned above.
    stateImageChanged(row, old, index);
}

void CListCtrl::toggleItemCheck(int row)
{
    const int state = getItemStateImage(row);
    // State 1 turns to 2 and any other state but 0 to 1, so 2 and 3 both become 1. Row -1 reads as
    // state 0 and is left alone, which covers Space without a focused row.
    if (m_bCheckBoxes && state != 0)
        setItemStateImage(row, state == 1 ? 2 : 1);
}

int CListCtrl::stateImageAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() && stateImageRect(index.row()).contains(point) ? index.row() : -1;
}

// True tells the mouse handlers to skip the base class, and that is what keeps selection and focus
// unchanged.
bool CListCtrl::toggleClickedBox(QMouseEvent* event)
{
    const int row = event->button() == Qt::LeftButton ? stateImageAt(event->position().toPoint()) : -1;
    if (row < 0)
        return false;
    toggleItemCheck(row);
    event->accept();
    return true;
}

void CListCtrl::mousePressEvent(QMouseEvent* event)
{
    // A click on a box changes its state and leaves the selection as it is.
    if (!toggleClickedBox(event))
        QTreeWidget::mousePressEvent(event);
}

void CListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click on a box changes it once more.
    if (!toggleClickedBox(event))
        QTreeWidget::mouseDoubleClickEvent(event);
}

void CListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        toggleItemCheck(getFocusedItem());
    QTreeWidget::keyPressEvent(event);
}
