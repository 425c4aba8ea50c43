#pragma once

#include "platform/dialog.h"
#include "ui/modelesswindow.h"

#include <array>
#include <span>

// What both main windows share: buttons and menu commands bound from one
// table, Enter on a focused command button, the unsaved-data question on
// closing, saving, the settings with their restart, the about box, and
// bringing the current editor back when the program is activated again.
// Closing the main window ends the program.
class CDlgMainBase : public Dialog {
public:
    // The close question when data is unsaved; true when the window may go.
    bool querySaveBeforeClosing();

protected:
    explicit CDlgMainBase(int dialogId);

    // What a button or menu command does: one row per action, with the
    // button and the menu command that run it (0 for none).
    template <class Window> struct CommandRow {
        std::array<int, 2> ids;
        void (Window::*run)();
    };
    template <class Window> void bindCommands(std::span<const CommandRow<Window>> rows)
    {
        for (const CommandRow<Window>& row : rows)
            for (const int id : row.ids)
                if (id != 0)
                    onCommand(id, [this, run = row.run] { (static_cast<Window*>(this)->*run)(); });
    }

    // A new modeless window owned by this one, another one at every press.
    template <class Window> void openModeless() { OpenModeless<Window>(this); }

    // The buttons become image buttons, in template order so that they keep their tab order.
    void replaceButtons(std::span<const int> buttons);
    // Enter runs the command of the focused control when it is one of the buttons.
    void runFocusedButton(std::span<const int> buttons);
    // The dialog font of the settings on every child, and a fresh seed for the pictures picked at random.
    void initWindow();

    void OnCancel() override;
    void PostNcDestroy() override;
    void OnButtonSave();
    void OnSettings();
    void OnAbout();

private:
    void OnActivateEditor();
};
