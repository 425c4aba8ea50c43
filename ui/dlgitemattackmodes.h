#pragma once

#include "dlgrecordpart.h"

#include <cstdint>

// The Modify item attack modes dialog: the nine attack modes of an item as a
// check list, worked on in a copy of the item that OK writes back.
class CDlgItemAttackModes : public CDlgRecordPart {
public:
    explicit CDlgItemAttackModes(QWidget* parent = nullptr);

    void setItem(uint8_t* item);

protected:
    void initControls() override;
};

// Runs the dialog on the item; true on OK.
bool ModifyItemAttackModes(QWidget* parent, uint8_t* item);
