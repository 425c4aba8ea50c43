/*
 * Moves one record of a kind between its store and the controls, by way of the working copy
 * m_record. Choosing a record leads to loadRecord, the binding rows then edit the copy, and
 * applyChanges hands it back to the store. The rows hold a pointer into the copy, so they must be
 * told whenever its buffer is replaced.
 */
#include "dlgfieldeditor.h"
#include "launchers.h"

#include "gamedata/recordkinds.h"
#include "gamedata/recordtext.h"

#include <QAbstractButton>
#include <algorithm>

// A size below 0 counts as 0, so the vector is never asked for a huge length.
CDlgFieldEditor::CDlgFieldEditor(const DialogTemplate& dialogTemplate, QWidget* parent, int kind,
                                 const FieldEditorControls& controls, std::vector<Binding> rows)
    : CDlgTwinEditor(dialogTemplate, parent, controls.combos, GetRecordNoun(kind)), m_nKind(kind),
      m_record(std::size_t(std::max(RecordSize(kind, nullptr), 0))),
      m_fields(*this, std::move(rows), [this] { setModified(true); }), m_nIndexId(controls.indexId)
{
    m_fields.setRecord(m_record.data());
    m_nFocusCtrlId = controls.combos.orderId != 0 ? controls.combos.orderId : controls.combos.sortedId;
    m_nApplyId = controls.applyId;
    m_nDiscardId = controls.discardId;
}

QString CDlgFieldEditor::recordName(int n) const
{
    return GetRecordName(n, m_nKind);
}

int CDlgFieldEditor::recordCount() const
{
    return RecordCount(m_nKind);
}

bool CDlgFieldEditor::OnInitDialog()
{
    CDlgTwinEditor::OnInitDialog();
    setUpControls();
    m_fields.showEdition();
    // The controls need their entries before ChooseRecord shows the first record.
    FillRecordCombos();
    ChooseRecord(m_nRecord);
    return true;
}

void CDlgFieldEditor::loadRecord(bool reload)
{
    m_bLoaded = false;
    // Without reload, or when no stored record is found, the copy stays as it is and only the
    // controls are filled again.
    if (const uint8_t* stored = reload ? RecordOf(m_nRecord, m_nKind) : nullptr) {
        // NPCs and encounter tables are as long as their own entries make them.
        m_record.assign(stored, stored + RecordSize(m_nKind, stored));
        // assign may have moved the buffer, which would leave the rows with a dangling pointer.
        m_fields.setRecord(m_record.data());
    }
    onRecordCopied();
    if (m_nIndexId != 0)
        SetDlgItemInt(m_nIndexId, m_nRecord);
    m_fields.load();
    onRecordLoaded();
    m_bLoaded = true;
    // Comes last, because the rows' callback may have set the flag during filling.
    setModified(false);
}

bool CDlgFieldEditor::applyChanges()
{
    if (!StoreRecord(m_nKind, m_nRecord, m_record.data()))
        return false;
    RenameRecordCombos(m_nRecord, recordName(m_nRecord));
    // The record itself is already stored here; a failure only keeps the editor modified.
    if (!applyOwnChanges())
        return false;
    setModified(false);
    return true;
}

void CDlgFieldEditor::bindDuplicate(int buttonId, const QString& caption, int renameId, std::function<void(int)> ready)
{
    onCommand(buttonId, [this, caption, renameId, ready = std::move(ready)] {
        if (!querySaveChanges())
            return;
        int source = m_nRecord;
        if (!SelectRecord(this, m_nKind, false, source, caption))
            return;
        const int added = DuplicateRecord(m_nKind, source);
        if (added < 0)
            return;
        // Runs before the copy is shown, so that loading it finds its companion data complete.
        if (ready)
            ready(added);
        FillRecordCombos();
        ChooseRecord(added);
        item<QAbstractButton>(renameId)->click();
    });
}
