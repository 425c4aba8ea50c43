#pragma once

#include "platform/dialog.h"
#include "ui/modelesswindow.h"

#include <QImage>
#include <array>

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
    // What a button or menu command does: one row per action, with the
    // button and the menu command that run it (0 for none).
    struct CommandRow {
        std::array<int, 2> ids;
        void (CDlgMain::*run)();
    };
    static const CommandRow kCommands[];

    // A new modeless window owned by this one, another one at every press.
    template <class Window>
    void openModeless()
    {
        OpenModeless<Window>(this);
    }

    // The twelve command buttons become image buttons.
    void DoDataExchange();
    void pruneMenu();
    QString caption() const;
    void OnSettings();
    void OnButtonSave();
    void OnActivateEditor();

    // The picture behind the buttons, shown in an image viewer in place of its placeholder.
    QImage m_bmpBackground;
};
