#pragma once

#include "gamedata/recordtext.h" // AddClamped
#include "platform/dialog.h"
#include "platform/filechoosers.h" // ChooseSaveFile, ChooseOpenFile
#include "platform/windowops.h"    // SetFontOnAllChildren

#include <QIcon>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

class CImageButton;
class QLabel;
class CChoiceListCtrl;
class CExtListCtrl;
class CListCtrl;
class QPainter;

// The functions every dialog uses on its controls by id. Each does nothing
// (or gives 0, false or an empty text) when the dialog has no such control.

void EnableDlgItem(Dialog* dialog, int id, bool enable);
// Both controls, redrawn: the record editors' Apply and Discard.
void EnableDlgItemPair(Dialog* dialog, int id1, int id2, bool enable);
bool IsDlgItemEnabled(const Dialog* dialog, int id);
void ShowDlgItem(Dialog* dialog, int id, bool show);
void FocusDlgItem(Dialog* dialog, int id);
// Check boxes.
bool IsDlgButtonChecked(const Dialog* dialog, int id);
void CheckDlgButton(Dialog* dialog, int id, bool checked);
// Selects the characters [start, start + length) of an edit.
void SelectDlgItemText(Dialog* dialog, int id, int start, int length);
void RedrawDlgItem(Dialog* dialog, int id);
// A dialog of rows that shows fewer rows than its template holds: OK and
// Cancel move up until their top meets the bottom of the control (the first
// hidden row's edit), and the dialog shrinks by as much.
void RaiseButtonsToRow(Dialog* dialog, int id);
// The game data's dialog font, when one is set, on the window and its children.
void ApplyDialogFont(WindowHandle window);
// Grows the dialog until the control, which may have outgrown it (a picture
// sized to its bitmap), stands inside with a margin of 7 dialog units; a
// dialog never shrinks here.
void GrowDialogAround(Dialog* dialog, const QWidget* control);

// The control's number as the C runtime reads it: one leading plus sign
// skipped, then blanks, a sign and decimal digits up to the first other
// character; 0 without digits, the nearer 32-bit limit beyond them.
int GetDlgItemSignedInt(const Dialog* dialog, int id);
// Writes the nearer bound only when the number lies outside [min, max].
void ClampDlgItemInt(Dialog* dialog, int id, int min, int max);
// "50%"; empty for a value of 0 or less unless forced.
void SetDlgItemPercent(Dialog* dialog, int id, int value, bool force);

// Combo boxes. Item data is an integer; an entry without any reads as 0.
int FindComboItemByData(const Dialog* dialog, int id, int data);
// byData: the entry with item data key gives way to the text, added at its
// sorted place with that data (added also when no entry had it); else the
// entry at position key. A selected entry stays selected.
void ReplaceComboItemText(Dialog* dialog, int id, int key, const QString& text, bool byData);
// Renames record n in an editor's two record choosers: the one in record
// order and the one sorted by name.
void RenameComboPairItem(Dialog* dialog, int orderId, int sortedId, int record, const QString& text);

// Prepares a report list: one column with an empty title, fitted; with check
// boxes, drawn from the state pictures (not owned).
void SetupListCtrl(CExtListCtrl* list, bool checkBoxes, const std::vector<QImage>* stateImages);
// A report list made in the dialog's placeholder and prepared as above, its
// check boxes drawn from the shared state pictures.
CExtListCtrl* CreateListCtrl(Dialog& dialog, int id, bool checkBoxes);
// Deletes the row and selects and focuses the one that takes its place, or the new last row.
void DeleteListItemAndReselect(CListCtrl* list, int row);

// A double click on a loot list's row opens the item of the row's entry (the
// row's item data plus the entry chosen in its choice list) in the item editor,
// modally; nothing for no row (-1) and rows of item data 5000.
void OpenItemEditorForListRow(QWidget* parent, const CChoiceListCtrl* list, int row);

// A list's context menu, loaded into the shared icon menu, at the cursor. With
// no row under the cursor (row -1) it offers no Modify and no Delete. Returns
// the chosen command, 0 when none.
int TrackListContextMenu(int row, int menuId, QWidget* owner);

// The state pictures of check-box lists, one size x size image per code of the
// list ended by 7: 0 nothing, 1 unchecked, 2 checked, 3 checked three-state,
// 4 inactive, 5 checked inactive, 6 checked inactive three-state; any other
// code unchecked. False, with the list left as it was, without codes or list
// or when the first code is 7.
bool CreateCheckStateImageList(std::vector<QImage>* images, const int* codes, int size);
// The 16-pixel unchecked and checked pictures that the check lists share.
const std::vector<QImage>& SharedCheckStateImages();
// Draws the image with its mask at (x, y); false for a missing list or image.
bool DrawImageListImage(QPainter* dc, const std::vector<QImage>* images, int index, int x, int y);

// Up-down steppers of a record's little-endian fields: field + step x delta
// within the bounds. The delta keeps the Windows sign (the up arrow sends -1),
// so a step of -1 makes the up arrow add one.
void SpinDeltaSignedByte(int delta, int min, int max, uint8_t* record, int offset, int step);
void SpinDeltaByte(int delta, int min, int max, uint8_t* record, int offset, int step);
void SpinDeltaInt(int delta, int min, int max, uint8_t* record, int offset, int step);
// The same on the number of an edit control, written back as its text.
void SpinDeltaDlgItemInt(Dialog* dialog, int id, int delta, int min, int max, int step);

// Runs the Modify number dialog on a record's field within the bounds; on OK
// stores the number and returns true, else leaves the field.
bool ModifyNumberInt(QWidget* parent, uint8_t* record, int offset, int min, int max);
bool ModifyNumberShort(QWidget* parent, uint8_t* record, int offset, int min, int max);
bool ModifyNumberByte(QWidget* parent, uint8_t* record, int offset, int min, int max);
bool ModifyNumberSignedByte(QWidget* parent, uint8_t* record, int offset, int min, int max);

// "%+i" of the value's low byte taken as signed; empty for 0 unless forced.
QString FormatSigned(int value, bool force);

// A tip window of the owner, hidden: a framed text in the tip colours that
// wraps at the width when one is given (0: one line).
QLabel* CreateTipWindow(QWidget* owner, int maxWidth);

// The program's icon at that size (the windows' small icons are 16 x 16).
QIcon LoadIconResource(int id, int width, int height);
// The button pictures the editors share, of the user helper's list.
enum ButtonImage : int {
    kButtonPencil = 0,    // a value dialog
    kButtonMagnifier = 3, // pick a record or name
    kButtonOpen = 4,      // open another editor
    kButtonInformation = 5,
};
// An empty icon while the list lacks the picture.
QIcon ButtonImageIcon(ButtonImage image);
// Gives the button the bitmap at the bitmap's own size; nothing for a null bitmap or button.
void SetButtonBitmap(const QImage& bitmap, CImageButton* button);
