#pragma once

#include "bindingtable.h"

#include "gamedata/recordlayouts.h"
#include "platform/dialog.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// A modal dialog that edits part of the caller's record. Its binding rows work
// on a copy of the record and OK writes the copy back, so every byte the user
// did not change keeps its value, one that no control can show included;
// Cancel leaves the record as it was.
class CDlgRecordPart : public Dialog {
public:
    CDlgRecordPart(int dialogId, QWidget* parent);
    ~CDlgRecordPart() override;

protected:
    // The caller's record, of which the rows reach the first size bytes.
    void setRecordCopy(uint8_t* record, int size);
    // The rows over the copy; set once, before the run.
    void setRows(std::vector<Binding> rows);

    bool hasRecord() const { return m_pRecord != nullptr; }
    uint8_t* copy() { return m_copy.data(); }
    const uint8_t* copy() const { return m_copy.data(); }
    // Whether the user changed the field in the copy.
    bool changed(RecordField field) const;
    BindingTable& rows() { return *m_rows; }

    // Fills what the rows do not (the entries of lists and combos, labels)
    // before the rows show the copy; runs with or without a record.
    virtual void initControls() {}
    // On OK, before the copy is written back: false keeps the dialog open;
    // may complete the copy.
    virtual bool acceptCopy() { return true; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    uint8_t* m_pRecord = nullptr;
    std::vector<uint8_t> m_copy;
    std::unique_ptr<BindingTable> m_rows;
};

// The bytes from a record's start that hold every one of the fields.
int FieldsExtent(std::initializer_list<RecordField> fields);
