#pragma once

#include "platform/dialog.h"

#include <QString>

// The Modify text dialog: a free text of several lines. Set the text before
// the run; after OK it holds what the user typed.
class CDlgModifyText : public Dialog {
public:
    explicit CDlgModifyText(QWidget* parent = nullptr);

    QString m_strText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
