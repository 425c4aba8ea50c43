#pragma once

#include "platform/dialog.h"

#include <cstdint>

// The two "Modify item resistances" dialogs; both edit the caller's item
// record in place on OK.

// Wizardry VII: at most two resistances, each a byte of the resistance number
// in the high four bits and its strength in tens of percent in the low four.
class CDlgItemResistances : public Dialog {
public:
    explicit CDlgItemResistances(QWidget* parent = nullptr);

    uint8_t* m_pItem = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Each strength is enabled only while its resistance is not "<none>".
    void enableStrengths();
};

// Wizardry VI and 8: one signed percentage per resistance of the game, a row each.
class CDlgResistanceValues : public Dialog {
public:
    explicit CDlgResistanceValues(QWidget* parent = nullptr);

    uint8_t* m_pItem = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // A row's label is greyed while its value is 0.
    void enableLabel(int row);
    int rows() const;
};

// The dialog of the loaded edition on the item; true on OK.
bool ModifyItemResistances(QWidget* parent, uint8_t* item);
