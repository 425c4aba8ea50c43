#pragma once

#include "platform/dialog.h"

// The main window of Wizardry VI and VII: the launch pad of the editors and
// viewers. Closing it ends the program.
class CDlgMain : public Dialog {
public:
    CDlgMain();

    // The close question when data is unsaved; true when the window may go.
    bool querySaveBeforeClosing();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    // The twelve command buttons become image buttons.
    void DoDataExchange();
    void pruneMenu();
    QString caption() const;
    void OnSettings();
    void OnActivateEditor();
};
