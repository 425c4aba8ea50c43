/*
 * Edits a private copy of the first bytes of a caller's record. setRecordCopy and setRows may come
 * in either order, since each hands the copy to the rows; OnInitDialog then shows it and OnOK
 * writes it back once acceptCopy agrees.
 */
#include "dlgrecordpart.h"
#include "dialogfunctions.h"

#include "platform/winconst.h"
#include "resources/dialogs.h"

#include <algorithm>

CDlgRecordPart::CDlgRecordPart(int dialogId, QWidget* parent) : Dialog(DialogResource(dialogId), parent) {}

CDlgRecordPart::~CDlgRecordPart() = default;

void CDlgRecordPart::setRecordCopy(uint8_t* record, int size)
{
    m_pRecord = record;
    // A null record gives an empty copy, and a negative size counts as 0. The assignment may move
    // the buffer, so existing rows need its new address.
    m_copy.assign(record, record ? record + std::max(size, 0) : record);
    if (m_rows)
        m_rows->setRecord(record ? m_copy.data() : nullptr);
}

void CDlgRecordPart::setRows(std::vector<Binding> rows)
{
    m_rows = std::make_unique<BindingTable>(*this, std::move(rows), std::function<void()>());
    m_rows->setRecord(m_pRecord ? m_copy.data() : nullptr);
}

bool CDlgRecordPart::changed(RecordField field) const
{
    return m_pRecord && ReadField(m_copy.data(), field) != ReadField(m_pRecord, field);
}

bool CDlgRecordPart::OnInitDialog()
{
    ApplyDialogFont(this);
    initControls();
    if (m_rows) {
        m_rows->showEdition();
        m_rows->load();
    }
    return true;
}

void CDlgRecordPart::OnOK()
{
    if (m_pRecord) {
        if (!acceptCopy())
            return;
        std::ranges::copy(m_copy, m_pRecord);
    }
    EndDialog(IDOK);
}

int FieldsExtent(std::initializer_list<RecordField> fields)
{
    // Fields of 2 bytes at offset 4 and 1 byte at offset 9 give max(6, 10) = 10.
    int extent = 0;
    for (const RecordField& field : fields)
        extent = std::max(extent, field.offset + FieldWidth(field.type));
    return extent;
}
