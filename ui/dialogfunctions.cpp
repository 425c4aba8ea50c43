/*
 * Helpers that dialogs call with a control id, a list or a record and an offset. Those that take
 * an id look the control up at each call and leave quietly when it is missing. The steppers and
 * the Modify number functions share templates that read a little-endian field as an int, change it
 * and write it back in the field's own type. Nothing is kept between calls except the check box
 * pictures, which are drawn once on first use and then shared by the lists.
 */
#include "dialogfunctions.h"
#include "choicelistctrl.h"
#include "dlgmodifynumber.h"
#include "extlistctrl.h"
#include "iconmenu.h"
#include "imagebutton.h"
#include "launchers.h"

#include "gamedata/globals.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/combobox.h"
#include "platform/format.h"
#include "platform/imagelist.h"
#include "platform/winconst.h"
#include "resources/icons.h"
#include "resources/ids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextEdit>
#include <QtEndian>
#include <limits>

namespace {

constexpr int kEndOfCodes = 7;
constexpr int kCheckBoxSize = 13;

// The check box of a picture code other than 0, in the box.
void DrawCheckStatePicture(QPainter& painter, const QRect& box, int code)
{
    QStyleOptionButton option;
    option.rect = box;
    option.palette = QApplication::palette();
    // Codes 1 and 4 need no case of their own, as the default draws the box unchecked.
    switch (code) {
    case 2:
    case 5:
        option.state = QStyle::State_On;
        break;
    case 3:
    case 6:
        option.state = QStyle::State_NoChange;
        break;
    default:
        option.state = QStyle::State_Off;
        break;
    }
    // Codes 4 to 6 repeat the pictures of 1 to 3 in the disabled look: code 5 is On without the
    // Enabled flag, in the palette's disabled colours.
    if (code < 4 || code > 6)
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
}

// The field type decides the sign: a byte of 0xFF reads as -1 through int8_t and as 255 through
// uint8_t. The offset need not be aligned.
template <class Field> int ReadField(const uint8_t* record, int offset)
{
    return qFromLittleEndian<Field>(record + offset);
}

// The cast keeps only the low bits, so 300 written to a uint8_t field is stored as 44. Callers
// therefore have to pass bounds that fit the field.
template <class Field> void WriteField(uint8_t* record, int offset, int value)
{
    qToLittleEndian(static_cast<Field>(value), record + offset);
}

template <class Field> void SpinDeltaField(int delta, int min, int max, uint8_t* record, int offset, int step)
{
    int value = ReadField<Field>(record, offset);
    AddClamped(value, min, max, step * delta);
    WriteField<Field>(record, offset, value);
}

template <class Field> bool ModifyNumberField(QWidget* parent, uint8_t* record, int offset, int min, int max)
{
    CDlgModifyNumber dialog(parent);
    dialog.setValue(ReadField<Field>(record, offset), min, max);
    if (dialog.DoModal() != IDOK)
        return false;
    WriteField<Field>(record, offset, dialog.value());
    return true;
}

// The C runtime's wide-to-long conversion, with its 32-bit long.
int WideToLong(const QString& text)
{
    int at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    // Only one sign is taken, so "-+5" stops at the plus and gives 0.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    qint64 magnitude = 0;
    // The negative limit is one larger, 2147483648 against 2147483647. Capping after each digit
    // keeps the 64-bit product far from overflow however many digits follow: "3000000000" gives
    // 2147483647 and "-3000000000" gives -2147483648.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + (text[at].unicode() - '0'), limit);
    return int(negative ? -magnitude : magnitude);
}

} // namespace

void EnableDlgItem(Dialog* dialog, int id, bool enable)
{
    if (QWidget* control = dialog->GetDlgItem(id))
        control->setEnabled(enable);
}

void EnableDlgItemPair(Dialog* dialog, int id1, int id2, bool enable)
{
    EnableDlgItem(dialog, id1, enable);
    EnableDlgItem(dialog, id2, enable);
    RedrawDlgItem(dialog, id1);
    RedrawDlgItem(dialog, id2);
}

bool IsDlgItemEnabled(const Dialog* dialog, int id)
{
    // Qt also reports a control as disabled while a parent of it is disabled.
    const QWidget* control = dialog->GetDlgItem(id);
    return control && control->isEnabled();
}

void ShowDlgItem(Dialog* dialog, int id, bool show)
{
    if (QWidget* control = dialog->GetDlgItem(id))
        control->setVisible(show);
}

void FocusDlgItem(Dialog* dialog, int id)
{
    if (QWidget* control = dialog->GetDlgItem(id))
        control->setFocus();
}

bool IsDlgButtonChecked(const Dialog* dialog, int id)
{
    const auto* button = dialog->item<QAbstractButton>(id);
    return button && button->isChecked();
}

void CheckDlgButton(Dialog* dialog, int id, bool checked)
{
    // setChecked emits toggled when the state changes but never clicked, so handlers of clicked do
    // not run.
    if (auto* button = dialog->item<QAbstractButton>(id))
        button->setChecked(checked);
}

void SelectDlgItemText(Dialog* dialog, int id, int start, int length)
{
    if (auto* line = dialog->item<QLineEdit>(id)) {
        line->setSelection(start, length);
    } else if (auto* edit = dialog->item<QTextEdit>(id)) {
        QTextCursor cursor = edit->textCursor();
        // QTextCursor does not move to a position outside the text, so both ends are clamped
        // first. In a text of 10 characters, start 8 and length 5 select from 8 to 10. The first
        // call sets the anchor, the second drags the selection from it.
        cursor.setPosition(std::clamp(start, 0, int(edit->toPlainText().size())));
        cursor.setPosition(std::clamp(start + length, 0, int(edit->toPlainText().size())), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

void RedrawDlgItem(Dialog* dialog, int id)
{
    if (QWidget* control = dialog->GetDlgItem(id))
        control->update();
}

void RaiseButtonsToRow(Dialog* dialog, int id)
{
    const QWidget* row = dialog->GetDlgItem(id);
    QWidget* ok = dialog->GetDlgItem(IDOK);
    if (!row || !ok)
        return;
    // Measured before anything moves, since OK itself is moved below. QRect's bottom() is the last
    // row inside the control, hence the + 1: with bottom() 149 and OK at y = 200, the buttons rise
    // by 50 and the dialog loses 50. Both positions must be relative to the same parent.
    const int by = ok->y() - (row->geometry().bottom() + 1);
    for (const int button : {IDOK, IDCANCEL})
        if (QWidget* control = dialog->GetDlgItem(button))
            control->move(control->pos() - QPoint(0, by));
    dialog->setFixedSize(dialog->width(), dialog->height() - by);
}

void ApplyDialogFont(WindowHandle window)
{
    const std::optional<QFont>& font = GetWizData()->m_font;
    SetFontOnAllChildren(window, font ? &*font : nullptr, true);
}

void GrowDialogAround(Dialog* dialog, const QWidget* control)
{
    const QSize margin = dialog->mapDialogRect(0, 0, 7, 7).size();
    const QRect needed = control->geometry().adjusted(0, 0, margin.width(), margin.height());
    // Width and height grow independently, each to the larger of the present and the needed size.
    // The + 1 turns the inclusive right and bottom edges into sizes; the control has to be a
    // direct child of the dialog for its geometry to fit this sum.
    const QSize size = dialog->size().expandedTo(QSize(needed.right() + 1, needed.bottom() + 1));
    dialog->setFixedSize(size);
}

int GetDlgItemSignedInt(const Dialog* dialog, int id)
{
    // Only the plus removed here comes on top of the sign WideToLong accepts, so "+-5" reads as
    // -5. At most 19 characters are passed on, blanks included, so digits behind 19 blanks are not
    // seen and the result is 0.
    QString text = dialog->GetDlgItemText(id).left(30);
    if (text.startsWith('+'))
        text.remove(0, 1);
    text.truncate(19);
    return WideToLong(text);
}

void ClampDlgItemInt(Dialog* dialog, int id, int min, int max)
{
    // Text within the bounds stays as typed, such as "007". An empty edit counts as 0, so with a
    // min of 1 it becomes 1.
    const int value = GetDlgItemSignedInt(dialog, id);
    if (value < min)
        dialog->SetDlgItemInt(id, min);
    else if (value > max)
        dialog->SetDlgItemInt(id, max);
}

void SetDlgItemPercent(Dialog* dialog, int id, int value, bool force)
{
    dialog->SetDlgItemText(id, value > 0 || force ? FormatText("%i%%", value) : QString());
}

int FindComboItemByData(const Dialog* dialog, int id, int data)
{
    const auto* combo = dialog->item<QComboBox>(id);
    // The first entry wins when several carry the same data. The test of combo in the loop
    // condition makes a missing control end in -1.
    for (int index = 0; combo && index < combo->count(); ++index)
        if (combo->itemData(index).toInt() == data)
            return index;
    return -1;
}

void ReplaceComboItemText(Dialog* dialog, int id, int key, const QString& text, bool byData)
{
    auto* combo = dialog->item<QComboBox>(id);
    if (!combo)
        return;
    // By data, -1 means there is no entry to remove and the text is simply added; by position, an
    // index outside the list ends the call.
    const int index = byData ? FindComboItemByData(dialog, id, key) : key;
    if (!byData && (index < 0 || index >= combo->count()))
        return;
    // Asked before the removal, which makes the combo choose another current entry. The test for
    // index >= 0 matters because a combo without a selection also reports -1, which would
    // otherwise match an entry not found.
    const bool selected = index >= 0 && index == combo->currentIndex();
    if (index >= 0)
        combo->removeItem(index);
    int added = index;
    // The new text may sort to another place, so the selection has to follow the position returned
    // here, not the old index.
    if (byData)
        added = AddComboString(combo, text, key);
    else
        combo->insertItem(index, text);
    if (selected)
        combo->setCurrentIndex(added);
}

void RenameComboPairItem(Dialog* dialog, int orderId, int sortedId, int record, const QString& text)
{
    // The record number is item data in the sorted chooser, where positions follow the names, and
    // is itself the position in the other.
    ReplaceComboItemText(dialog, sortedId, record, text, true);
    ReplaceComboItemText(dialog, orderId, record, text, false);
}

void SetupListCtrl(CExtListCtrl* list, bool checkBoxes, const std::vector<QImage>* stateImages)
{
    // The column has to exist before it can be fitted.
    list->insertColumn(0, QString());
    list->fitColumns(0, true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (checkBoxes)
        list->setCheckBoxes(true, stateImages);
}

CExtListCtrl* CreateListCtrl(Dialog& dialog, int id, bool checkBoxes)
{
    auto* list = new CExtListCtrl;
    list->createFromPlaceholder(dialog, id);
    // The shared pictures are static, so the pointer handed to the list stays valid for as long as
    // the list lives.
    SetupListCtrl(list, checkBoxes, checkBoxes ? &SharedCheckStateImages() : nullptr);
    return list;
}

void DeleteListItemAndReselect(CListCtrl* list, int row)
{
    if (row < 0 || row >= list->getItemCount())
        return;
    list->deleteItem(row);
    const int count = list->getItemCount();
    if (count == 0)
        return;
    // Of five rows, deleting row 1 selects the row now numbered 1, while deleting row 4 leaves
    // four rows and selects min(4, 3) = 3.
    const int next = std::min(row, count - 1);
    list->setItemSelected(next, true);
    list->setFocusedItem(next);
}

// These wrappers fix the field type for the templates. It has to match the stored width, as a
// wider one would overwrite the bytes that follow the field.
void SpinDeltaSignedByte(int delta, int min, int max, uint8_t* record, int offset, int step)
{
    SpinDeltaField<int8_t>(delta, min, max, record, offset, step);
}

void SpinDeltaByte(int delta, int min, int max, uint8_t* record, int offset, int step)
{
    SpinDeltaField<uint8_t>(delta, min, max, record, offset, step);
}

void SpinDeltaInt(int delta, int min, int max, uint8_t* record, int offset, int step)
{
    SpinDeltaField<int32_t>(delta, min, max, record, offset, step);
}

void SpinDeltaDlgItemInt(Dialog* dialog, int id, int delta, int min, int max, int step)
{
    int value = GetDlgItemSignedInt(dialog, id);
    AddClamped(value, min, max, step * delta);
    dialog->SetDlgItemInt(id, value);
}

bool ModifyNumberInt(QWidget* parent, uint8_t* record, int offset, int min, int max)
{
    return ModifyNumberField<int32_t>(parent, record, offset, min, max);
}

bool ModifyNumberShort(QWidget* parent, uint8_t* record, int offset, int min, int max)
{
    return ModifyNumberField<int16_t>(parent, record, offset, min, max);
}

bool ModifyNumberByte(QWidget* parent, uint8_t* record, int offset, int min, int max)
{
    return ModifyNumberField<uint8_t>(parent, record, offset, min, max);
}

bool ModifyNumberSignedByte(QWidget* parent, uint8_t* record, int offset, int min, int max)
{
    return ModifyNumberField<int8_t>(parent, record, offset, min, max);
}

void OpenItemEditorForListRow(QWidget* parent, const CChoiceListCtrl* list, int row)
{
    // Rows of this item data are no item (gold, experience).
    constexpr int kNoItemRow = 5000;
    if (row < 0 || list->getItemData(row) == kNoItemRow)
        return;
    // The item data is the number of the row's first entry: with data 120 and choice 2, item 122
    // opens. A row without choices adds 0.
    OpenItemEditor(list->getItemData(row) + list->getChoice(row), parent);
}

int TrackListContextMenu(int row, int menuId, QWidget* owner)
{
    static const MenuIconEntry kIcons[] = {
        {ID_LIST_MODIFY, 0, 1}, {ID_LIST_ADD, 1, 1}, {ID_LIST_DELETE, 2, 1}, {-1, 0, 0}};
    CIconMenu& menu = SharedIconMenu();
    // The menu is shared and the deletions below alter it, so it is loaded anew on each call.
    menu.loadMenu(menuId);
    if (menu.items().empty())
        return 0;
    if (row < 0) {
        menu.deleteCommand(ID_LIST_MODIFY);
        menu.deleteCommand(ID_LIST_DELETE);
    }
    const MenuItem& popup = menu.items()[0];
    menu.makeOwnerDrawn(popup, kIcons, &GetUserHelper()->getButtonImageList());
    return TrackPopupMenuAtCursor(owner, menu, popup);
}

bool CreateCheckStateImageList(std::vector<QImage>* images, const int* codes, int size)
{
    if (!images || !codes || codes[0] == kEndOfCodes)
        return false;
    int count = 0;
    // The caller's array must contain the end code, as nothing else stops this count.
    while (codes[count] != kEndOfCodes)
        ++count;

    // One row of cells, one cell per code: codes 1, 2, 7 at size 16 make a strip of 32 x 16.
    QImage strip(size * count, size, QImage::Format_RGB32);
    if (strip.isNull())
        return false;
    // What keeps the mask colour becomes transparent, so a cell of code 0 is left unpainted and
    // ends up as an empty picture.
    strip.fill(kMaskMagenta);
    QPainter painter(&strip);
    // At size 16 the inset is (16 - 13) / 2 = 1, so the box of cell 1 starts at x = 17.
    const int inset = (size - kCheckBoxSize) / 2;
    for (int cell = 0; cell < count; ++cell)
        if (codes[cell] != 0)
            DrawCheckStatePicture(painter, QRect(cell * size + inset, inset, kCheckBoxSize, kCheckBoxSize),
                                  codes[cell]);
    // The painter has to let go of the strip before its pixels are read.
    painter.end();

    // Built apart and moved over only on success, so a failure cannot leave the caller with half a
    // list.
    std::vector<QImage> created;
    if (!AddMaskedImages(created, strip, size, size, kMaskMagenta))
        return false;
    *images = std::move(created);
    return true;
}

const std::vector<QImage>& SharedCheckStateImages()
{
    // Drawn at the first call, which needs a running QApplication for its style and palette. A
    // later change of style does not redraw them.
    static const std::vector<QImage> images = [] {
        const int codes[] = {1, 2, kEndOfCodes};
        std::vector<QImage> created;
        CreateCheckStateImageList(&created, codes, 16);
        return created;
    }();
    return images;
}

bool DrawImageListImage(QPainter* dc, const std::vector<QImage>* images, int index, int x, int y)
{
    if (!dc || !images || index < 0 || index >= int(images->size()))
        return false;
    dc->drawImage(x, y, (*images)[size_t(index)]);
    return true;
}

QString FormatSigned(int value, bool force)
{
    // A value of 200 becomes -56 and shows as "-56"; 256 has a low byte of 0 and gives an empty
    // text, or "+0" when forced.
    const int low = static_cast<int8_t>(value & 0xFF);
    return low != 0 || force ? FormatText("%+i", low) : QString();
}

void SetButtonBitmap(const QImage& bitmap, CImageButton* button)
{
    if (!bitmap.isNull() && button)
        button->setBitmap(bitmap, 0, 0);
}

QLabel* CreateTipWindow(QWidget* owner, int maxWidth)
{
    // The flag makes the label a window of its own, yet the owner stays its parent and deletes it.
    // Without an owner the caller has to.
    auto* tip = new QLabel(owner, Qt::ToolTip);
    if (maxWidth > 0) {
        tip->setWordWrap(true);
        tip->setMaximumWidth(maxWidth);
    }
    tip->setMargin(4);
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setBackgroundRole(QPalette::ToolTipBase);
    tip->setForegroundRole(QPalette::ToolTipText);
    tip->setAutoFillBackground(true);
    return tip;
}

QIcon LoadIconResource(int id, int width, int height)
{
    return QIcon(IconResource(id).pixmap(width, height));
}

QIcon ButtonImageIcon(ButtonImage image)
{
    const std::vector<QImage>& images = GetUserHelper()->getButtonImageList();
    // The cast turns a negative number into a huge one, so this single test covers both ends of
    // the range.
    return std::size_t(image) < images.size() ? QIcon(QPixmap::fromImage(images[std::size_t(image)])) : QIcon();
}
