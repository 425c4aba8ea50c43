/*
 * Shows one text group as a picture, a display text and an editable text, and stores the edited
 * form. A choice in the combo, a search hit and a reload after Apply all end in
 * OnSelendokComboTextBlock, which asks about unsaved changes, sets m_nTextId and then refills the
 * fields from it. Storing runs the other way: applyChanges encodes the edit's text, resizes the
 * group's block and writes it. m_nTextId must be set before the fields are filled, and m_bLoaded
 * is down while code fills the edit.
 */
#include "dlgtextseditor.h"
#include "textpatcher.h"

#include "gamedata/gametext.h"
#include "gamedata/globals.h"
#include "gamedata/textcodec.h"
#include "gamedata/textdatabase.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/waitcursor.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/fillers.h"
#include "ui/imageviewer.h"

#include <QComboBox>

namespace {

// The editable text shows every code as it is stored, and only the group itself.
constexpr int kEditableFlags = kTextFlagCodesNotApplied | kTextFlagCodesShown | kTextFlagOwnGroup;

// The display text as the edit holds it: lines end in a line feed alone, so
// that a position in it is one in the edit.
QString DisplayText(int id, int flags)
{
    return GetWizData()->getTextBlockDisplay(id, flags).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

CDlgTextsEditor::CDlgTextsEditor(QWidget* parent) : CDlgRecordEditor(DialogResource(IDD_TEXTS_EDITOR), parent)
{
    m_hSmallIcon = LoadIconResource(IDI_TEXTS_EDITOR, 16, 16);
    m_nApplyId = IDC_TEXTS_APPLY;
    m_nDiscardId = IDC_TEXTS_DISCARD;
    m_nFocusCtrlId = IDC_TEXTS_GROUP;
    onSelEndOk(IDC_TEXTS_GROUP, [this] { OnSelendokComboTextBlock(); });
    // Text put into the edit by loadEditableText may report a change too; m_bLoaded is false
    // during that, so a freshly loaded group does not count as modified.
    onEditChange(IDC_TEXTS_EDIT, [this] {
        if (m_bLoaded)
            setModified(true);
    });
    for (const int id : {IDC_TEXTS_APPLY_SYMBOLS, IDC_TEXTS_SHOW_SYMBOLS})
        onCommand(id, [this] { OnDisplayFlags(); });
    for (const int id : {IDC_TEXTS_SEPARATORS, IDC_TEXTS_ESCAPES})
        onCommand(id, [this] { OnNotationFlags(); });
    // Find starts at the second group: the first is the one shown when the editor opens.
    onCommand(IDC_TEXTS_FIND, [this] { find(1, 1); });
    // Next and Previous start at the neighbouring record, so the shown group is skipped. Past
    // either end the loop in find does not run and the user is told that nothing was found; the
    // search does not wrap round.
    onCommand(IDC_TEXTS_FIND_NEXT, [this] { find(currentRecord() + 1, 1); });
    onCommand(IDC_TEXTS_FIND_PREV, [this] { find(currentRecord() - 1, -1); });
    onCommand(IDC_TEXTS_PATCH, [this] { OnPatch(); });
}

QString CDlgTextsEditor::getChangesPrompt() const
{
    return QStringLiteral("You have made changes to current text block. Save it to memory?");
}

bool CDlgTextsEditor::OnInitDialog()
{
    CDlgRecordEditor::OnInitDialog();
    SetDlgItemText(IDC_TEXTS_SEPARATOR_SAMPLE, QStringLiteral("{#}"));
    // Gives "{$012$}": the byte's number is padded to three digits.
    SetDlgItemText(IDC_TEXTS_ESCAPE_SAMPLE, FormatText("{$%.3u$}", 12));
    m_viewer = new CImageViewer(this);
    m_viewer->createFromPlaceholder(*this, IDC_TEXTS_PICTURE);
    m_viewer->m_nVStep = GetWizData()->getMessageFont().cellHeight() - 1;
    m_viewer->setAutoSize(true, false);

    FillTextIdCombo(this, IDC_TEXTS_GROUP);
    if (auto* combo = item<QComboBox>(IDC_TEXTS_GROUP)) {
        // With that entry gone, index 0 is the first real group and the item data are group ids.
        combo->removeItem(0); // "<none>"
        combo->setCurrentIndex(0);
    }
    CheckDlgButton(this, IDC_TEXTS_SEPARATORS, true);
    CheckDlgButton(this, IDC_TEXTS_ESCAPES, true);
    // The initial flags value 2 has bit 0 clear and bit 1 set, so both boxes start ticked. This
    // box is the inverse of its bit.
    CheckDlgButton(this, IDC_TEXTS_APPLY_SYMBOLS, !(m_nDisplayFlags & kTextFlagCodesNotApplied));
    CheckDlgButton(this, IDC_TEXTS_SHOW_SYMBOLS, m_nDisplayFlags & kTextFlagCodesShown);
    m_bLoaded = true;
    // m_nTextId is still empty here, so it differs from the first group's id and the fields get
    // filled.
    OnSelendokComboTextBlock();
    return true;
}

bool CDlgTextsEditor::OnCommand(int id)
{
    if (id != IDC_TEXTS_APPLY)
        return CDlgRecordEditor::OnCommand(id);
    // Apply shows the stored group afresh, as the game now holds it.
    if (applyChanges()) {
        FocusDlgItem(this, IDC_TEXTS_GROUP);
        loadRecord(true);
    }
    return true;
}

// Returns true when there is nothing to store, and false when encoding or resizing fails. After a
// failure the modified mark and the typed text stay, so the user can correct it and try again.
bool CDlgTextsEditor::applyChanges()
{
    if (!isModified() || !m_nTextId)
        return true;
    CWizardryData& wiz = *GetWizData();
    int distance = 0;
    const TextHeader group = wiz.getTextHeader(wiz.findTextHeader(*m_nTextId, distance));
    // The header's string count goes to the encoder along with the text, as the ids of the group's
    // strings follow from it.
    const std::optional<QByteArray> block =
        EncodeTextBlock(StringToGameText(GetDlgItemText(IDC_TEXTS_EDIT)), group.count);
    // The block must have its new size before StoreTextBlock writes the bytes; a refused resize
    // leaves without writing.
    if (!block || !wiz.resizeTextBlock(*m_nTextId, int(block->size())))
        return false;
    StoreTextBlock(*m_nTextId, *block);
    setModified(false);
    return true;
}

void CDlgTextsEditor::loadRecord(bool)
{
    // Without this the same id would be found unchanged below and the fields would keep their old
    // contents.
    m_nTextId.reset();
    OnSelendokComboTextBlock();
}

void CDlgTextsEditor::OnSelendokComboTextBlock()
{
    auto* combo = item<QComboBox>(IDC_TEXTS_GROUP);
    if (!combo || combo->currentIndex() < 0)
        return;
    const int id = combo->currentData().toInt();
    // An empty m_nTextId is unequal to whatever id the combo holds, so a reset forces a full load.
    if (id != m_nTextId) {
        // A store that fails keeps the group and its edited text, as Cancel does.
        if (!querySaveChanges()) {
            combo->setCurrentIndex(FindComboItemByData(this, IDC_TEXTS_GROUP, m_nTextId.value_or(-1)));
            // The hit belongs to the group that was not opened; kept, it would select a wrong
            // stretch in the group still shown.
            m_nFoundPos = -1;
            return;
        }
        // Changes the user chose not to save must not count against the group loaded next.
        setModified(false);
        m_nTextId = id;
        updatePictureAndDisplay();
        loadEditableText();
        updateRelation();
    }
    // Stands outside the test above, so a hit in the group already on show is selected as well.
    if (m_nFoundPos >= 0) {
        FocusDlgItem(this, IDC_TEXTS_DISPLAY);
        SelectDlgItemText(this, IDC_TEXTS_DISPLAY, m_nFoundPos, int(GetDlgItemText(IDC_TEXTS_SEARCH).size()));
        m_nFoundPos = -1;
    }
}

void CDlgTextsEditor::updateRelation()
{
    const CWizardryData& wiz = *GetWizData();
    const int n = currentRecord();
    const int count = int(wiz.getTextHeaderCount());
    const TextHeader group = wiz.getTextHeader(n);
    QStringList relation;
    // The ids run on without a gap: a group with first id 100 and 5 strings is extended by a next
    // group starting at 105. The first test keeps the last record from reading past the table.
    if (n + 1 < count && group.count == wiz.getTextHeader(n + 1).firstId - group.firstId)
        relation << QStringLiteral("Extended by NEXT");
    if (n > 0) {
        const TextHeader previous = wiz.getTextHeader(n - 1);
        if (previous.count == group.firstId - previous.firstId)
            relation << QStringLiteral("Extends PREVIOUS");
    }
    SetDlgItemText(IDC_TEXTS_RELATION, relation.join('/'));
}

void CDlgTextsEditor::updatePictureAndDisplay()
{
    m_viewer->setBitmap(GetWizData()->renderTextBlock(*m_nTextId, m_nDisplayFlags));
    SetDlgItemText(IDC_TEXTS_DISPLAY, DisplayText(*m_nTextId, m_nDisplayFlags));
}

void CDlgTextsEditor::loadEditableText()
{
    int flags = kEditableFlags;
    if (IsDlgButtonChecked(this, IDC_TEXTS_SEPARATORS))
        flags |= kTextFlagSeparators;
    if (IsDlgButtonChecked(this, IDC_TEXTS_ESCAPES))
        flags |= kTextFlagByteEscapes;
    m_bLoaded = false;
    SetDlgItemText(IDC_TEXTS_EDIT, GetWizData()->getTextBlockDisplay(*m_nTextId, flags));
    m_bLoaded = true;
}

void CDlgTextsEditor::OnDisplayFlags()
{
    // A ticked Apply box clears its bit, a ticked Show box sets its own. The editable text does
    // not depend on these flags, so no question about changes is needed.
    m_nDisplayFlags = (IsDlgButtonChecked(this, IDC_TEXTS_APPLY_SYMBOLS) ? 0 : kTextFlagCodesNotApplied) |
                      (IsDlgButtonChecked(this, IDC_TEXTS_SHOW_SYMBOLS) ? kTextFlagCodesShown : 0);
    updatePictureAndDisplay();
}

void CDlgTextsEditor::OnNotationFlags()
{
    if (isModified() &&
        MessageBox(this,
                   QStringLiteral("You have modified the text. Applying this checkbox will discard your "
                                  "changes.\nDo you want to apply?"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Reads the stored text again in the chosen notation, which is why edits not yet applied are
    // lost.
    loadEditableText();
    setModified(false);
    FocusDlgItem(this, IDC_TEXTS_GROUP);
}

int CDlgTextsEditor::currentRecord() const
{
    int distance = 0;
    return GetWizData()->findTextHeader(m_nTextId.value_or(-1), distance);
}

void CDlgTextsEditor::find(int start, int step)
{
    CWaitCursor wait;
    const CWizardryData& wiz = *GetWizData();
    const Qt::CaseSensitivity sensitivity =
        IsDlgButtonChecked(this, IDC_TEXTS_CASE_SENSITIVE) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString search = GetDlgItemText(IDC_TEXTS_SEARCH);
    // Both ends are tested because step may be 1 or -1.
    for (int n = start; n >= 0 && n < int(wiz.getTextHeaderCount()); n += step) {
        const int id = wiz.getTextHeader(n).firstId;
        // Searches the same text, with the same flags, as the display field holds, so the position
        // can be used there directly. An empty search text is found at 0 in the first group tried.
        const int at = int(DisplayText(id, m_nDisplayFlags).indexOf(search, 0, sensitivity));
        if (at < 0)
            continue;
        if (auto* combo = item<QComboBox>(IDC_TEXTS_GROUP))
            combo->setCurrentIndex(FindComboItemByData(this, IDC_TEXTS_GROUP, id));
        // Must be set before the call below, which selects the hit and then clears it.
        m_nFoundPos = at;
        OnSelendokComboTextBlock();
        return;
    }
    MessageBox(this, QStringLiteral("Text not found!"), MB_OK);
}

void CDlgTextsEditor::OnPatch()
{
    CWaitCursor wait;
    if (RunTextPatcher(this)) {
        // After a successful run the button stays disabled for as long as this dialog is open.
        EnableDlgItem(this, IDC_TEXTS_PATCH, false);
        FocusDlgItem(this, IDC_TEXTS_GROUP);
    }
}
