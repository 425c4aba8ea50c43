#pragma once

#include "platform/dialog.h"

// The Modify number dialog: asks for one signed number within bounds and
// keeps the typed number within them.
class CDlgModifyNumber : public Dialog {
public:
    explicit CDlgModifyNumber(QWidget* parent = nullptr);

    void setValue(int value, int minimum, int maximum);
    // After OK: the number.
    int value() const { return m_nValue; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnChangeEditNumber();

    int m_nValue = 0;
    int m_nMin = 0;
    int m_nMax = 0;
};
