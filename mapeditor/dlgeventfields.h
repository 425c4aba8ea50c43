#pragma once

#include "dlgmapevent.h"

// An event shown as it is stored: its Event ID, cell and kind, and its four
// parameters as numbers, each edited whole. The dialog of every type that has
// none of its own; an event of a kind no type knows is only shown.
class CDlgEventFields : public CDlgMapEvent {
public:
    explicit CDlgEventFields(QWidget* parent);

protected:
    bool OnInitDialog() override;

private:
    void OnEditChange(int param);
    void showHex(int param);

    bool m_bFilling = false;
};
