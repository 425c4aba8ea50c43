#pragma once

#include "dlgrecordpart.h"

#include <cstdint>

// The two "Modify item resistances" dialogs; both work on a copy of the
// caller's item, which OK writes back.

// Wizardry VII: at most two resistances, each a byte of the resistance number
// in the high four bits and its strength in tens of percent in the low four.
class CDlgItemResistances : public CDlgRecordPart {
public:
    explicit CDlgItemResistances(QWidget* parent = nullptr);

    void setItem(uint8_t* item);

protected:
    void initControls() override;
    bool acceptCopy() override;
};

// Wizardry VI and 8: one signed percentage per resistance of the game, a row each.
class CDlgResistanceValues : public CDlgRecordPart {
public:
    explicit CDlgResistanceValues(QWidget* parent = nullptr);

    void setItem(uint8_t* item);

protected:
    void initControls() override;

private:
    int rowCount() const;
};

// The dialog of the loaded edition on the item; true on OK.
bool ModifyItemResistances(QWidget* parent, uint8_t* item);
