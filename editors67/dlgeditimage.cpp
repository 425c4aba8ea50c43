/*
 * Edits the frames of one picture file through two parallel copies: readFrames fills both from the
 * file, the canvas paints into the working copy, and the stored copy stays what the file last
 * gave. saveFrame writes the current frame and reads it back into both, which makes them equal
 * again. Only the current frame can differ from its stored copy, because moving to another frame
 * first goes through queryLeaveFrame, which saves, reverts or stays; deletion drops the frame
 * instead. Insertion, deletion and exchange change the file first and follow in memory once that
 * has succeeded. setImageFile and setDrawColors have to run before the dialog opens, as
 * OnInitDialog builds everything from what they set.
 */
#include "dlgeditimage.h"
#include "palettectrl.h"
#include "pixelcanvas.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/palettedraw.h"
#include "gamedata/picdraw.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/syscolors.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "ui/dialogfunctions.h"
#include "ui/picturestatic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <optional>

namespace {

// More pixels than this in all frames of a file are more than the editor keeps
// twice in memory; a file whose table claims so much is refused.
constexpr qint64 kMaxFilePixels = 32 * 1024 * 1024;

// The sizes are compared as well as the pixels, because a frame of 8 x 16 and one of 16 x 8 can
// hold the same 128 bytes.
bool SameFrame(const PictureFrame& a, const PictureFrame& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The frames of the list, drawn by the dialog from the file's frames.
class FrameListDelegate : public QStyledItemDelegate {
public:
    FrameListDelegate(const CDlgEditImage& dialog, QObject* parent) : QStyledItemDelegate(parent), m_dialog(dialog) {}

    void paint(QPainter* dc, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row serves as the frame number, so list entries must be inserted and removed
        // together with the frames.
        m_dialog.drawListItem(*dc, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

private:
    // Kept by reference: the delegate belongs to the list and must not be used after the dialog is
    // gone.
    const CDlgEditImage& m_dialog;
};

// The editor's keys, taken before any control sees them: the command each stands for, 0 for none.
int ShortcutCommand(const QKeyEvent& key)
{
    // Other modifiers are masked out, so Insert on the numeric keypad, which Qt reports with a
    // keypad flag, still matches. The comparisons below are exact: Ctrl+Shift+Z is no command.
    const Qt::KeyboardModifiers keys = key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (keys == Qt::ControlModifier) {
        switch (key.key()) {
        case Qt::Key_Insert:
        case Qt::Key_C:
            return IDC_IMAGE_COPY;
        case Qt::Key_Y:
        case Qt::Key_A:
            return IDC_IMAGE_REDO;
        case Qt::Key_V:
            return IDC_IMAGE_PASTE;
        case Qt::Key_Z:
            return IDC_IMAGE_UNDO;
        default:
            return 0;
        }
    }
    if (keys == Qt::ShiftModifier && key.key() == Qt::Key_Insert)
        return IDC_IMAGE_PASTE;
    if (keys == Qt::AltModifier && key.key() == Qt::Key_Backspace)
        return IDC_IMAGE_UNDO;
    return 0;
}

} // namespace

CDlgEditImage::CDlgEditImage(QWidget* parent)
    : CDlgResizable(DialogResource(IDD_EDIT_IMAGE), QStringLiteral("DlgEditImage"), parent)
{
    // OK saves the frame and leaves the dialog open; OnCancel is what ends it. An opener therefore
    // learns of changes from fileChanged(), not from the dialog's result.
    onCommand(IDOK, [this] { OnSave(); });
    onCommand(IDC_IMAGE_INSERT, [this] { OnInsertFrame(); });
    onCommand(IDC_IMAGE_DELETE, [this] { OnDeleteFrame(); });
    // An exchange is named by the lower of its two frames. With frame 3 current, Up exchanges 2
    // and 3, Down exchanges 3 and 4.
    onCommand(IDC_IMAGE_UP, [this] { OnExchangeFrames(m_nCurrent - 1); });
    onCommand(IDC_IMAGE_DOWN, [this] { OnExchangeFrames(m_nCurrent); });
    for (const int id : {IDC_IMAGE_PENCIL, IDC_IMAGE_FILL})
        onCommand(id, [this, id] { OnTool(id); });
    onCommand(IDC_IMAGE_REPLACE, [this] { m_canvas->replaceColor(); });
    onCommand(IDC_IMAGE_COPY, [this] { m_canvas->copyImageToClipboard(); });
    onCommand(IDC_IMAGE_PASTE, [this] { m_canvas->paste(); });
    onCommand(IDC_IMAGE_UNDO, [this] { m_canvas->undo(); });
    onCommand(IDC_IMAGE_REDO, [this] { m_canvas->redo(); });
    onDeltaPos(IDC_IMAGE_SPIN_SCALE, [this](int delta) { OnDeltaScale(delta); });
    onDeltaPos(IDC_IMAGE_SPIN_WIDTH, [this](int delta) { OnDeltaSize(IDC_IMAGE_WIDTH, delta); });
    onDeltaPos(IDC_IMAGE_SPIN_HEIGHT, [this](int delta) { OnDeltaSize(IDC_IMAGE_HEIGHT, delta); });
    onDeltaPos(IDC_IMAGE_SPIN_GLYPH_WIDTH, [this](int delta) { OnDeltaGlyphWidth(delta); });
}

CDlgEditImage::~CDlgEditImage() = default;

void CDlgEditImage::setImageFile(ImageFileType kind, int firstFrame, const QString& file)
{
    m_nKind = kind;
    m_nCurrent = firstFrame;
    m_strFile = file;
    // A width table that cannot be read leaves the widths as they were, which is 0 throughout at
    // first.
    if (kind == kBitFont)
        m_glyphWidths = pichelperReadGlyphWidths(file).value_or(m_glyphWidths);
}

// The right button's colour comes first here, while setColor numbers the left button 0 and the
// right one 1.
void CDlgEditImage::setDrawColors(int right, int left)
{
    m_bFontMode = true;
    m_nFontRight = right;
    m_nFontLeft = left;
}

bool CDlgEditImage::OnInitDialog()
{
    CDlgResizable::OnInitDialog();
    setWindowIcon(LoadIconResource(IDI_EDIT_IMAGE, 16, 16));
    const bool pic = m_nKind == kPicFile;
    for (const int id : {IDC_IMAGE_SPIN_WIDTH, IDC_IMAGE_SPIN_HEIGHT, IDC_IMAGE_INSERT, IDC_IMAGE_DELETE}) {
        ShowDlgItem(this, id, pic);
        EnableDlgItem(this, id, pic);
    }
    anchorControls();
    CheckDlgButton(this, IDC_IMAGE_PENCIL, true);
    m_listFrames = item<QListWidget>(IDC_IMAGE_FRAMES);
    m_listFrames->setItemDelegate(new FrameListDelegate(*this, m_listFrames));
    connect(m_listFrames, &QListWidget::currentRowChanged, this, [this] {
        if (!m_bSelecting)
            OnSelchangeFrames();
    });
    // The list must exist before readFrames adds its entries, and createViews must have made the
    // canvas and the swatches before setColor writes to them.
    readFrames();
    createViews();
    setColor(0, m_bFontMode ? m_nFontLeft : 1);
    setColor(1, m_bFontMode ? m_nFontRight : g_byTransparentIndex);

    // An empty file is handled apart, because std::clamp must not be given an upper bound of -1
    // below its lower bound of 0.
    m_nCurrent = frameCount() == 0 ? 0 : std::clamp(m_nCurrent, 0, frameCount() - 1);
    selectFrame(m_nCurrent);
    // The field has to agree with the table before OnSelchangeFrames runs, as that first asks
    // whether the current frame was changed and would take a difference for an edit.
    SetDlgItemInt(IDC_IMAGE_GLYPH_WIDTH, glyphWidthOf(m_nCurrent));
    OnSelchangeFrames();
    m_listFrames->setFocus();
    // Installed on the application, so that keys bound for the dialog's child controls pass
    // through eventFilter first.
    qApp->installEventFilter(this);
    return true;
}

void CDlgEditImage::anchorControls()
{
    // Extra room goes to the canvas both ways, to the frame list in height and to the palette in
    // width; the other controls named here keep their size and move.
    addAnchor(IDC_IMAGE_CANVAS, ANCHOR_SIZEX | ANCHOR_SIZEY);
    addAnchor(IDC_IMAGE_HINT, ANCHOR_MOVEY);
    addAnchor(IDOK, ANCHOR_MOVEX | ANCHOR_MOVEY);
    addAnchor(IDCANCEL, ANCHOR_MOVEX | ANCHOR_MOVEY);
    addAnchor(IDC_IMAGE_FRAMES, ANCHOR_SIZEY);
    addAnchor(IDC_IMAGE_PALETTE, ANCHOR_SIZEX);
    for (const int id :
         {IDC_IMAGE_UNDO, IDC_IMAGE_REDO, IDC_IMAGE_INSERT, IDC_IMAGE_DELETE, IDC_IMAGE_UP, IDC_IMAGE_DOWN})
        addAnchor(id, ANCHOR_MOVEY);
}

void CDlgEditImage::createViews()
{
    m_canvas = new CPixelCanvas;
    m_canvas->createFromPlaceholder(*this, IDC_IMAGE_CANVAS);
    connect(m_canvas, &CPixelCanvas::mousePixel, this, &CDlgEditImage::OnMousePixel);
    connect(m_canvas, &CPixelCanvas::colorPicked, this, &CDlgEditImage::OnColorPicked);
    connect(m_canvas, &CPixelCanvas::historyChanged, this, &CDlgEditImage::OnHistoryChanged);
    m_canvas->setZoom(m_nZoom);
    SetDlgItemInt(IDC_IMAGE_SCALE, m_nZoom);
    // In font mode m_palette stays null, and OnMousePixel and mouseMoveEvent test for that.
    if (m_bFontMode) {
        ShowDlgItem(this, IDC_IMAGE_PALETTE, false);
    } else {
        m_palette = new CPaletteCtrl;
        m_palette->createFromPlaceholder(*this, IDC_IMAGE_PALETTE);
        m_palette->layout(0, 0);
        connect(m_palette, &CPaletteCtrl::colorPicked, this, &CDlgEditImage::OnColorPicked);
        // The hidden width field still takes part in isFrameChanged. For a file that is no font
        // the table holds zeros and the field is set to 0, so the two agree.
        for (const int id : {IDC_IMAGE_GLYPH_WIDTH_LABEL, IDC_IMAGE_GLYPH_WIDTH, IDC_IMAGE_SPIN_GLYPH_WIDTH})
            ShowDlgItem(this, id, false);
    }
    const auto makeSwatch = [this](int id) {
        auto* swatch = new CPictureStatic;
        swatch->createFromPlaceholder(*this, id, false, true);
        // The dialog follows the mouse over them.
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        return swatch;
    };
    m_swatchLeft = makeSwatch(IDC_IMAGE_LEFT_COLOR);
    m_swatchRight = makeSwatch(IDC_IMAGE_RIGHT_COLOR);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent could not
    // mark a swatch's colour in the palette on mere hovering.
    setMouseTracking(true);
}

void CDlgEditImage::OnDestroy()
{
    // The filter sits on the application and would go on seeing its events for as long as this
    // object lives.
    qApp->removeEventFilter(this);
    CDlgResizable::OnDestroy();
}

void CDlgEditImage::readFrames()
{
    int count = 0;
    // The count also yields the PIC variant, which the entry sizes below and reportFailure depend
    // on.
    if (m_nKind == kPicFile)
        count = pichelperGetPicFrameCount(m_strFile, &m_nPicVariant);
    else
        count = GetImageFrameCount(m_nKind, m_strFile);
    qint64 pixels = 0;
    for (int n = 0; n < count; ++n) {
        // Frames after one that cannot be read are left out, so that every index stays the file's.
        std::optional<PictureFrame> frame = ReadImageFrame(m_nKind, m_strFile, n);
        if (!frame)
            break;
        // Summed in 64 bits and tested before the frame is stored, so no more than the limit is
        // kept. With frames of 320 x 200, 64000 pixels each, 524 frames make 33536000 and pass;
        // the 525th exceeds 33554432 and empties the editor.
        pixels += qint64(frame->pixels.size());
        if (pixels > kMaxFilePixels) {
            // With frameCount() at 0 the handlers for insertion, deletion, exchange, resizing and
            // saving do nothing, so the refused file is not written.
            m_working.clear();
            m_stored.clear();
            m_listFrames->clear();
            MessageBox(this,
                       FormatText("%s holds larger frames than the editor can show; nothing of it is shown or written.",
                                  m_strFile),
                       MB_ICONERROR);
            return;
        }
        // Copied first and moved second; the other way round would store an emptied frame. Both
        // must precede listItemSize, which reads the stored copy.
        m_stored.push_back(*frame);
        m_working.push_back(std::move(*frame));
        auto* entry = new QListWidgetItem(m_listFrames);
        entry->setSizeHint(listItemSize(n));
    }
}

// Frame n must already have its place in both copies and in the list. Reading back makes the
// editor show what the file holds after a write, and the entry's size is set anew because a saved
// frame may have changed its dimensions.
void CDlgEditImage::rereadFrame(int n)
{
    std::optional<PictureFrame> frame = ReadImageFrame(m_nKind, m_strFile, n);
    // A frame that cannot be read again is kept as it was written.
    m_stored[size_t(n)] = frame ? std::move(*frame) : m_working[size_t(n)];
    m_working[size_t(n)] = m_stored[size_t(n)];
    m_listFrames->item(n)->setSizeHint(listItemSize(n));
    m_listFrames->viewport()->update();
}

// A frame number beyond the width table gives 0, so callers need no range check of their own.
uint8_t CDlgEditImage::glyphWidthOf(int n) const
{
    return n >= 0 && n < kFontGlyphs ? m_glyphWidths[size_t(n)] : 0;
}

bool CDlgEditImage::isFrameChanged() const
{
    if (frameCount() == 0)
        return false;
    // An unsaved glyph width exists only in its field until saveFrame puts it into the table.
    // Pixels are compared by value, so undoing back to the stored picture counts as unchanged.
    return GetDlgItemSignedInt(this, IDC_IMAGE_GLYPH_WIDTH) != glyphWidthOf(m_nCurrent) ||
           !SameFrame(m_working[size_t(m_nCurrent)], m_stored[size_t(m_nCurrent)]);
}

bool CDlgEditImage::queryLeaveFrame()
{
    if (!isFrameChanged())
        return true;
    // The third button, Cancel, is the default, so a hasty Enter stays on the frame and keeps the
    // edits.
    switch (MessageBox(this,
                       QStringLiteral("You have made changes to current frame/image. Do you want to save changes "
                                      "into the file?"),
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
        // A failed save counts as a refusal to leave, which keeps the edits on screen.
        return saveFrame();
    case IDNO:
        // The edits must go from the working copy too, or the frame would still differ from the
        // file once it is no longer current.
        revertFrame();
        return true;
    default:
        return false;
    }
}

void CDlgEditImage::revertFrame()
{
    // Frame and field are restored before the history is cleared, since the history's news leads
    // to isFrameChanged. showFrame comes last because the assignment may have moved the pixels the
    // canvas was given.
    m_working[size_t(m_nCurrent)] = m_stored[size_t(m_nCurrent)];
    SetDlgItemInt(IDC_IMAGE_GLYPH_WIDTH, glyphWidthOf(m_nCurrent));
    m_canvas->clearHistory();
    showFrame();
}

void CDlgEditImage::reportFailure(const QString& message)
{
    if (m_nKind == kPicFile && m_nPicVariant == kBanePic)
        MessageBox(this, QStringLiteral("Modification of Bane picture files not supported!"), MB_ICONINFORMATION);
    else
        MessageBox(this, message, MB_ICONERROR);
}

QString CDlgEditImage::fileFailure(const char* action) const
{
    // A PIC file is rewritten whole through a temporary file, so a change that
    // failed left it as it was; other files are written in place, frame by frame.
    return FormatText(m_nKind == kPicFile ? "%s\nFile '%s' was left as it was."
                                          : "%s\nFile '%s' is probably corrupted!",
                      action, m_strFile);
}

bool CDlgEditImage::saveFrame()
{
    const int glyphWidth = GetDlgItemSignedInt(this, IDC_IMAGE_GLYPH_WIDTH);
    // Written before anything in memory changes: after a failure the edits and their history are
    // still there for another try.
    if (!WriteImageFrame(m_nKind, m_strFile, m_nCurrent, m_working[size_t(m_nCurrent)], uint8_t(glyphWidth))) {
        reportFailure(QStringLiteral("Failed to save frame/image!"));
        return false;
    }
    MessageBox(this, QStringLiteral("Frame/image was successfuly saved!"), MB_ICONINFORMATION);
    m_bFileChanged = true;
    // Table and copies are brought up to date before the buttons are, so isFrameChanged finds no
    // difference and Save is switched off. The cleared history means that undo does not reach back
    // past a save.
    if (m_nKind == kBitFont && m_nCurrent < kFontGlyphs)
        m_glyphWidths[size_t(m_nCurrent)] = uint8_t(glyphWidth);
    rereadFrame(m_nCurrent);
    m_canvas->clearHistory();
    showFrame();
    return true;
}

// The flag keeps currentRowChanged from running OnSelchangeFrames and asking about unsaved edits
// again. m_nCurrent is not touched; callers that change frames call goToFrame afterwards.
void CDlgEditImage::selectFrame(int n)
{
    m_bSelecting = true;
    m_listFrames->setCurrentRow(n);
    m_bSelecting = false;
}

void CDlgEditImage::OnSelchangeFrames()
{
    // The list already stands on the new row while m_nCurrent is still the old frame, so a refusal
    // has to put the selection back.
    if (!queryLeaveFrame()) {
        selectFrame(m_nCurrent);
        return;
    }
    if (const int n = m_listFrames->currentRow(); n >= 0)
        goToFrame(n);
}

void CDlgEditImage::goToFrame(int n)
{
    // The history's news asks about the current frame: it must be one of the frames by then.
    m_nCurrent = n;
    m_canvas->clearHistory();
    SetDlgItemInt(IDC_IMAGE_GLYPH_WIDTH, glyphWidthOf(n));
    // Frames count from 0 here as in the file calls: the third of five reads "2 / 5".
    SetDlgItemText(IDC_IMAGE_INDEX, FormatText("%i / %i", n, frameCount()));
    EnableDlgItem(this, IDC_IMAGE_UP, n > 0);
    EnableDlgItem(this, IDC_IMAGE_DOWN, n + 1 < frameCount());
    // The arrow just switched off at an end of the list hands the focus to the other, so the
    // keyboard stays with the pair.
    if (focusedControlId() == IDC_IMAGE_UP && n == 0)
        FocusDlgItem(this, IDC_IMAGE_DOWN);
    else if (focusedControlId() == IDC_IMAGE_DOWN && n + 1 == frameCount())
        FocusDlgItem(this, IDC_IMAGE_UP);
    showFrame();
}

void CDlgEditImage::showFrame()
{
    if (frameCount() == 0) {
        m_canvas->setFrame(0, 0, nullptr);
        updateButtons();
        return;
    }
    // The canvas gets the working copy's own memory, not a copy. This method must run again
    // whenever those pixels are replaced, as after a resize, a revert or a reread.
    PictureFrame& frame = m_working[size_t(m_nCurrent)];
    SetDlgItemInt(IDC_IMAGE_WIDTH, frame.width);
    SetDlgItemInt(IDC_IMAGE_HEIGHT, frame.height);
    m_canvas->setFrame(frame.width, frame.height, frame.pixels.data());
    updateButtons();
}

void CDlgEditImage::passFocus(int id, std::initializer_list<int> next)
{
    if (focusedControlId() != id || IsDlgItemEnabled(this, id))
        return;
    for (const int other : next)
        if (IsDlgItemEnabled(this, other)) {
            FocusDlgItem(this, other);
            return;
        }
    // With none of the others enabled the list takes the focus, so that keys still reach the
    // dialog.
    m_listFrames->setFocus();
}

void CDlgEditImage::updateButtons()
{
    EnableDlgItem(this, IDC_IMAGE_UNDO, m_canvas->canUndo());
    EnableDlgItem(this, IDC_IMAGE_REDO, m_canvas->canRedo());
    EnableDlgItem(this, IDOK, isFrameChanged());
    // The focus moves after the three states are set, because passFocus looks for a button that is
    // enabled now.
    passFocus(IDC_IMAGE_UNDO, {IDC_IMAGE_REDO, IDOK});
    passFocus(IDC_IMAGE_REDO, {IDC_IMAGE_UNDO, IDOK});
    passFocus(IDOK, {IDC_IMAGE_UNDO, IDC_IMAGE_REDO});
}

void CDlgEditImage::OnHistoryChanged(int)
{
    updateButtons();
}

void CDlgEditImage::OnSave()
{
    // Enter saves too, but only a frame that changed.
    if (isFrameChanged() && saveFrame())
        selectFrame(m_nCurrent);
}

void CDlgEditImage::OnInsertFrame()
{
    if (frameCount() == 0 || !queryLeaveFrame())
        return;
    // A negative result means failure; otherwise it is the new frame's number, which decides where
    // the copies and the list entry go.
    const int inserted = pichelperInsertPicFrame(m_strFile, m_nCurrent);
    if (inserted < 0) {
        reportFailure(fileFailure("Error occured during insertion of new frame."));
        return;
    }
    m_bFileChanged = true;
    // The copy of the current frame holds the place until rereadFrame replaces it with the file's
    // content, and it stays there if that reading fails.
    const PictureFrame copy = m_stored[size_t(m_nCurrent)];
    m_working.insert(m_working.begin() + inserted, copy);
    m_stored.insert(m_stored.begin() + inserted, copy);
    // The entry must exist before rereadFrame sets its size; the list takes ownership of it.
    m_listFrames->insertItem(inserted, new QListWidgetItem);
    rereadFrame(inserted);
    selectFrame(inserted);
    goToFrame(inserted);
}

void CDlgEditImage::OnDeleteFrame()
{
    if (frameCount() == 0)
        return;
    if (frameCount() == 1) {
        MessageBox(this, QStringLiteral("Unwilling to delete the last frame!"), MB_ICONERROR);
        return;
    }
    // Unsaved edits are not asked about, as they vanish with the frame.
    if (MessageBox(this,
                   QStringLiteral("Are you really sure you want to delete current frame? Deletion operation is "
                                  "irreversible and cannot be undone."),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (!pichelperDeletePicFrame(m_strFile, m_nCurrent)) {
        reportFailure(fileFailure("Error occured during deletion of a frame."));
        return;
    }
    m_bFileChanged = true;
    m_working.erase(m_working.begin() + m_nCurrent);
    m_stored.erase(m_stored.begin() + m_nCurrent);
    // Taking out the current entry makes the list choose another row, which must not pass for the
    // user's choice while m_nCurrent is still the old number. takeItem gives up ownership, hence
    // the delete.
    m_bSelecting = true;
    delete m_listFrames->takeItem(m_nCurrent);
    m_bSelecting = false;
    // The count is already the new one. Deleting frame 4 of 5 gives min(4, 3) = 3, the new last
    // frame; deleting frame 1 stays at 1, now the frame that followed.
    const int current = std::min(m_nCurrent, frameCount() - 1);
    selectFrame(current);
    goToFrame(current);
}

void CDlgEditImage::OnExchangeFrames(int first)
{
    // Up on frame 0 arrives here as -1, Down on the last frame as a pair without a second member.
    // Unsaved edits are settled first, because both frames are reread below and would lose them.
    if (first < 0 || first + 1 >= frameCount() || m_nKind == kEgaScreen || m_nKind == kVgaScreen || !queryLeaveFrame())
        return;
    if (!SwapImageFrames(m_nKind, m_strFile, first)) {
        reportFailure(fileFailure("Error occured during swapping two frames."));
        return;
    }
    m_bFileChanged = true;
    // The widths in memory move with their glyphs. For a pair that straddles the table's end, the
    // member inside takes 0 from glyphWidthOf.
    if (m_nKind == kBitFont) {
        const uint8_t width = glyphWidthOf(first);
        if (first < kFontGlyphs)
            m_glyphWidths[size_t(first)] = glyphWidthOf(first + 1);
        if (first + 1 < kFontGlyphs)
            m_glyphWidths[size_t(first + 1)] = width;
    }
    rereadFrame(first);
    rereadFrame(first + 1);
    // The moved frame stays current. Down on frame 3 has first = 3 and leads to 4; Up on it has
    // first = 2 and leads to 2.
    const int moved = first == m_nCurrent ? m_nCurrent + 1 : m_nCurrent - 1;
    selectFrame(moved);
    goToFrame(moved);
}

void CDlgEditImage::OnTool(int id)
{
    CheckDlgButton(this, IDC_IMAGE_PENCIL, id == IDC_IMAGE_PENCIL);
    CheckDlgButton(this, IDC_IMAGE_FILL, id == IDC_IMAGE_FILL);
    m_canvas->setTool(id == IDC_IMAGE_FILL ? CPixelCanvas::kFill : CPixelCanvas::kPencil);
}

void CDlgEditImage::OnDeltaScale(int delta)
{
    // The zoom stays within 1 to 40; a step against either end gives the present zoom and returns
    // below.
    const int zoom = std::clamp(GetDlgItemSignedInt(this, IDC_IMAGE_SCALE) + delta, 1, 40);
    if (zoom == m_canvas->zoom())
        return;
    SetDlgItemInt(IDC_IMAGE_SCALE, zoom);
    m_canvas->setZoom(zoom);
}

void CDlgEditImage::OnDeltaSize(int id, int delta)
{
    if (frameCount() == 0)
        return;
    // One step is 8 pixels, and a delta of -1 enlarges: 32 becomes 40. The result is held within 8
    // to 248, so a larger frame drops to 248 at the first step.
    SetDlgItemInt(id, std::clamp(GetDlgItemSignedInt(this, id) - 8 * delta, 8, 248));
    PictureFrame& frame = m_working[size_t(m_nCurrent)];
    const int width = GetDlgItemSignedInt(this, IDC_IMAGE_WIDTH);
    const int height = GetDlgItemSignedInt(this, IDC_IMAGE_HEIGHT);
    if (width == frame.width && height == frame.height)
        return;
    // The old pixels centred in the new size, the rest transparent.
    PictureFrame resized{width, height, std::vector<uint8_t>(size_t(width) * height, g_byTransparentIndex)};
    // The last offset counts pixels, whole rows times the new width. Going from 32 x 32 to 32 x 40
    // gives 0 across and 4 * 32 = 128 down; shrinking a width from 40 to 32 gives -4 across.
    BlitPaletteFrame(resized.pixels.data(), width, height, frame.pixels.data(), frame.width, frame.height,
                     (width - frame.width) / 2, (height - frame.height) / 2 * width, false);
    // Only the working copy changes size; the file keeps the old one until the frame is saved. The
    // old pixel memory is released here, so the canvas must get the new one from showFrame.
    frame = std::move(resized);
    showFrame();
}

void CDlgEditImage::OnDeltaGlyphWidth(int delta)
{
    if (frameCount() == 0)
        return;
    // A glyph may be from 1 to the frame's height wide: with a height of 8 the field stops at 8.
    SetDlgItemInt(IDC_IMAGE_GLYPH_WIDTH, std::clamp(GetDlgItemSignedInt(this, IDC_IMAGE_GLYPH_WIDTH) - delta, 1,
                                                    m_working[size_t(m_nCurrent)].height));
    // The canvas history knows nothing of this field, so the Save button has to be updated here.
    updateButtons();
}

void CDlgEditImage::OnMousePixel(int column, int row)
{
    SetDlgItemText(IDC_IMAGE_X, column < 0 ? QString() : QString::number(column));
    SetDlgItemText(IDC_IMAGE_Y, row < 0 ? QString() : QString::number(row));
    if (m_palette) {
        const int index = m_canvas->pixelAt(column, row);
        m_palette->mark(index == CPixelEdit::kOutside ? -1 : index);
    }
}

void CDlgEditImage::OnColorPicked(int index, int button)
{
    setColor(button, index);
}

// The canvas keeps the index as given, while the swatch looks up its low byte alone. Button 0 is
// the left one, any other number the right.
void CDlgEditImage::setColor(int button, int index)
{
    (button == 0 ? m_canvas->m_nLeftColor : m_canvas->m_nRightColor) = index;
    (button == 0 ? m_swatchLeft : m_swatchRight)
        ->setFillColor(QColor::fromRgb(GetWizData()->m_palette[size_t(index & 0xFF)]));
}

void CDlgEditImage::mouseMoveEvent(QMouseEvent* event)
{
    CDlgResizable::mouseMoveEvent(event);
    if (!m_palette)
        return;
    const QPoint at = event->position().toPoint();
    // The swatches let mouse events through to the dialog, so they are found by their rectangles
    // in the dialog's coordinates.
    if (m_swatchLeft->geometry().contains(at))
        m_palette->mark(m_canvas->m_nLeftColor);
    else if (m_swatchRight->geometry().contains(at))
        m_palette->mark(m_canvas->m_nRightColor);
}

// The sign of the turn alone matters: however large it is, one event is one zoom step.
void CDlgEditImage::wheelEvent(QWheelEvent* event)
{
    // Away from the user counts as the spin's up arrow.
    if (const int turn = event->angleDelta().y(); turn != 0)
        OnDeltaScale(turn > 0 ? -1 : 1);
}

bool CDlgEditImage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Keys of other windows, such as a message box above the editor, are left to them.
    if (!widget || widget->window() != this)
        return false;
    const int command = ShortcutCommand(*static_cast<const QKeyEvent*>(event));
    if (command == 0)
        return false;
    // Returning true swallows the key, so Ctrl+C in a number field copies the picture and not the
    // field's text.
    sendCommand(command);
    return true;
}

void CDlgEditImage::OnCancel()
{
    if (queryLeaveFrame())
        EndDialog(IDCANCEL);
}

int CDlgEditImage::listZoom() const
{
    switch (m_nKind) {
    case kFrameFile:
    case kBitFont:
        return 2;
    case kCodsPortraits:
        // drawListItem passes the same 4 for portraits as a literal; the two must agree or the
        // picture no longer fits its entry.
        return 4;
    case kEgaTiles:
    case kEgaPortraits:
        return 3;
    default:
        return 1;
    }
}

bool CDlgEditImage::halfSizeList() const
{
    return m_nKind == kPicFile && m_nPicVariant == kCodsPic;
}

QSize CDlgEditImage::listItemSize(int n) const
{
    // The stored frame decides, so a resize shows in the list after saving. The added 4 leaves two
    // pixels on every side for gap and outline: an 8 x 8 glyph at zoom 2 takes 20 x 20.
    const PictureFrame& frame = m_stored[size_t(n)];
    const QSize scaled =
        halfSizeList() ? QSize(frame.width / 2, frame.height / 2) : QSize(frame.width, frame.height) * listZoom();
    return scaled + QSize(4, 4);
}

void CDlgEditImage::drawListItem(QPainter& dc, const QRect& item, int n, bool selected) const
{
    if (n < 0 || n >= frameCount())
        return;
    const PictureFrame& frame = m_stored[size_t(n)];
    const QRect inner = item.adjusted(1, 1, -1, -1);
    // The outline follows the frame's own width, since the rectangle of a list entry can be wider
    // than the picture.
    const int outlineWidth = listItemSize(n).width() - 2;
    // An unselected entry is outlined in the window colour, so picture and layout stay the same
    // whether or not it is selected.
    QPen pen(selected ? QColor(Qt::red) : GetSysColor(COLOR_WINDOW), 2, Qt::DashLine);
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(QRect(inner.topLeft(), QSize(outlineWidth, inner.height())).adjusted(0, 0, -1, -1));
    const QPoint at = inner.topLeft() + QPoint(1, 1);
    if (m_nKind == kCodsPortraits)
        pichelperDrawPortrait(dc, at.x(), at.y(), frame.width, frame.height, 4, frame.pixels.data());
    else if (halfSizeList())
        DrawPalettePixelsHalf(dc, at.x(), at.y(), frame.width / 2, frame.height / 2, frame.pixels.data(), true);
    else
        DrawPalettePixels(dc, at.x(), at.y(), frame.width, frame.height, listZoom(), frame.pixels.data(), true);
}
