#pragma once

#include <QImage>
#include <QString>
#include <QTreeWidget>
#include <vector>

class Dialog;

// A report list: rows and columns by index. A row carries an integer item
// data, an image of the small image list and a state image (the pictures of
// check lists: 0 none, 1 unchecked, 2 checked, further ones as the state image
// list holds them). With check boxes on, a click on a row's box or Space
// toggles its state between checked and unchecked.
class CListCtrl : public QTreeWidget {
public:
    explicit CListCtrl(QWidget* parent = nullptr);

    // Takes the place, the id and the rectangle of the dialog's list control;
    // nothing happens when the dialog has no such control.
    void createFromPlaceholder(Dialog& parent, int id);

    // Columns. A width below 0 leaves the column at its default width.
    void insertColumn(int column, const QString& title, Qt::Alignment alignment = Qt::AlignLeft, int width = -1);
    void deleteColumn(int column);
    QString getColumnTitle(int column) const;
    // How the column's texts are aligned; the first column's always at the left.
    Qt::Alignment columnAlignment(int column) const;

    // The width inside the frame, which the columns share; known before the list is first shown.
    int clientWidth() const { return width() - 2 * frameWidth(); }

    // Rows; texts of columns the list lacks read empty and are not kept.
    int getItemCount() const { return topLevelItemCount(); }
    // Inserts before the row (at the end when it is beyond) and returns where it went.
    int insertItem(int row, const QString& text, int image = -1);
    void deleteItem(int row);
    void deleteAllItems();
    QString getItemText(int row, int column) const;
    void setItemText(int row, int column, const QString& text);
    int getItemData(int row) const;
    void setItemData(int row, int value);
    // The row with that item data, -1 when none has it.
    int findItemByData(int value) const;

    // Images of the small image list, shown before the first column's text; a row
    // without one keeps its place.
    void setImageList(const std::vector<QImage>* images);
    // Image n of the small image list; a null image when it has none.
    QImage smallImage(int n) const;
    int getItemImage(int row) const;
    void setItemImage(int row, int image);

    // Selection and focus.
    void setSingleSelection(bool single);
    bool isSingleSelection() const { return selectionMode() == QAbstractItemView::SingleSelection; }
    bool isItemSelected(int row) const;
    void setItemSelected(int row, bool selected);
    std::vector<int> getSelectedRows() const;
    // The focused row, -1 when none has the focus.
    int getFocusedItem() const;
    void setFocusedItem(int row);

    // Check boxes drawn from a state image list (not owned; null draws none).
    void setCheckBoxes(bool on, const std::vector<QImage>* stateImages);
    bool hasCheckBoxes() const { return m_bCheckBoxes; }
    const std::vector<QImage>* stateImageList() const { return m_pStateImages; }
    int getItemStateImage(int row) const;
    // The row's box on the screen: empty without check boxes or state image.
    QRect stateImageRect(int row) const;

protected:
    // Stores the state image; a change of it goes to stateImageChanged.
    void setItemStateImage(int row, int index);
    // A row's state image changed.
    virtual void stateImageChanged(int /*row*/, int /*oldState*/, int /*newState*/) {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleItemCheck(int row);
    // The row whose box lies under the point, -1 for none.
    int stateImageAt(const QPoint& point) const;
    // A left click on a box changes its state; false for any other click.
    bool toggleClickedBox(QMouseEvent* event);

    std::vector<Qt::Alignment> m_columnAlignments;
    const std::vector<QImage>* m_pImages = nullptr;
    const std::vector<QImage>* m_pStateImages = nullptr;
    bool m_bCheckBoxes = false;
};
