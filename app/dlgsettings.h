#pragma once

#include "platform/dialog.h"

// The settings dialog: game folder, game language and dialog font.
class CDlgSettings : public Dialog {
public:
    explicit CDlgSettings(QWidget* parent = nullptr);

    // After OK: the folder or the language changed, which needs a restart.
    bool needsRestart() const { return m_bRestart; }
    bool fontChosen() const { return m_bFont; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnButtonBrowse();
    void OnButtonChangeFont();

    QString m_strOldPath;
    bool m_bFont = true;
    bool m_bRestart = false;
};
