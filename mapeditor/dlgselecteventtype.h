#pragma once

#include "platform/dialog.h"

class CExtListCtrl;

// Select Event Type: the types of map event the edition has, one to pick for a new event.
class CDlgSelectEventType : public Dialog {
public:
    explicit CDlgSelectEventType(QWidget* parent);

    int m_nType = 0; // the chosen type, after OK

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CExtListCtrl* m_listTypes;
};
