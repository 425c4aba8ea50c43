#pragma once

#include "dialogtemplate.h"
#include "menu.h"

#include <QDialog>
#include <functional>
#include <map>

// A dialog built from its template: every control is created at its place in
// dialog units and keeps its id. Commands (buttons, menu entries, Enter, Esc,
// the close box) arrive at OnCommand as on Windows, and the controls'
// notifications at the handlers bound to their ids, so a class binds its
// handlers by id in one place, whether the control exists yet or not.
//
// The notifications and what raises them here:
// - selection ended (CBN_SELENDOK): the user chose an entry of a combo box,
//   the one shown before included; a change by the program raises nothing;
// - edit change (EN_CHANGE): the text of an edit changed, by the user or the program;
// - spin delta (UDN_DELTAPOS): an arrow of an up-down control, with the
//   Windows sign (the up arrow -1);
// - double click (NM_DBLCLK, LBN_DBLCLK): in a list or tree, with the row
//   under the cursor, -1 when there is none;
// - item changed (LVN_ITEMCHANGED): a row of a list view was selected or
//   deselected, by the user or the program, once per row;
// - selection changed (TVN_SELCHANGED): a tree's selected item changed;
// - scroll (WM_VSCROLL, WM_HSCROLL): a trackbar moved, with the scroll code
//   (winconst.h); its position is read from the slider's position, which
//   already stands where the move takes it. Letting the thumb go sends
//   SB_THUMBPOSITION, then SB_ENDSCROLL;
// - state changing / reapplied (ELN_STATECHANGING, ELN_STATEREAPPLIED): sent
//   by a list control with check states through NotifyStateChanging and
//   NotifyStateReapplied.
class Dialog : public QDialog {
public:
    // A row of a list view whose selection changed.
    struct ItemChange {
        int row;
        bool selected; // after the change
    };
    // A check state of a list row: about to change (the handler may set
    // newState to what the row gets instead), or spread to a row that had it.
    struct StateChange {
        int row;
        int oldState;
        int newState;
    };

    explicit Dialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~Dialog() override;

    int templateId() const { return m_template.id; }
    // The font that the dialog units of every template are mapped through.
    static QFont TemplateFont();

    // Builds the window, initialises it, runs it modally through the seam and
    // destroys the window (OnDestroy, PostNcDestroy); the object may run again.
    int DoModal();
    // Builds the window, initialises it and shows it modeless.
    bool Create();
    // Ends a modal run with the result.
    void EndDialog(int result);
    // Closes the window for good: OnDestroy, then PostNcDestroy.
    void DestroyWindow();
    bool isDestroyed() const { return m_destroyed; }

    QWidget* GetDlgItem(int id) const;
    template <class T> T* item(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    // A custom control takes the place, the id and the z position of a
    // template control, which is deleted; its signals are routed as those of
    // the template's controls are.
    void replaceControl(int id, QWidget* control);
    // The id of the control that has the focus, 0 when none has.
    int focusedControlId() const;
    // The id a control of a dialog has, 0 for another widget.
    static int GetDlgCtrlID(const QWidget* control);

    // A control's text (an edit's contents, a button's or a static's label);
    // empty, or nothing done, when the dialog has no such control.
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // The number as signed decimal text.
    void SetDlgItemInt(int id, int value);

    // Sends a command as if a control or menu entry had produced it.
    void sendCommand(int id);
    // The command Enter sends (DM_SETDEFID); IDOK until set.
    void SetDefID(int id);

    // Message-table entries: the handler of a command or notification of a
    // control id. A second entry for the same id and kind replaces the first.
    void onCommand(int id, std::function<void()> handler);
    void onSelEndOk(int id, std::function<void()> handler);
    void onEditChange(int id, std::function<void()> handler);
    void onDeltaPos(int id, std::function<void(int delta)> handler);
    // A left double click on a list's row (-1 below the rows), and a right one.
    void onDblClk(int id, std::function<void(int row)> handler);
    void onRDblClk(int id, std::function<void(int row)> handler);
    void onItemChanged(int id, std::function<void(const ItemChange&)> handler);
    void onSelChanged(int id, std::function<void()> handler);
    void onScroll(int id, std::function<void(int code)> handler);
    void onStateChanging(int id, std::function<void(StateChange&)> handler);
    void onStateReapplied(int id, std::function<void(const StateChange&)> handler);

    // What a list control with check states tells its dialog.
    void NotifyStateChanging(int id, StateChange& change);
    void NotifyStateReapplied(int id, const StateChange& change);

    Menu& GetMenu() { return m_menu; }
    // Shows the menu as it is now (after entries were removed).
    void DrawMenuBar();
    // The menu bar's pop-up at that position as shown, until the bar is drawn
    // again; null for none.
    class QMenu* menuBarPopup(int position) const;
    void setMenu(Menu menu);

    // Dialog units to pixels through the dialog's font, as Windows maps them.
    QRect mapDialogRect(int x, int y, int cx, int cy) const;
    // The top of the client area, below the menu bar.
    int clientTop() const;

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(1); }
    virtual void OnCancel() { EndDialog(2); }
    // The command router; the default runs the bound handler, then OK and
    // Cancel. Returns true when the command was handled.
    virtual bool OnCommand(int id);
    virtual void OnDestroy() {}
    virtual void PostNcDestroy() {}

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The menu bar spans the window at every width.
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    template <class... Args> using Handlers = std::map<int, std::function<void(Args...)>>;
    template <class... Args> static void Run(const Handlers<Args...>& handlers, int id, Args... args)
    {
        const auto handler = handlers.find(id);
        if (handler != handlers.end())
            handler->second(args...);
    }

    void build();
    QWidget* createControl(const ControlTemplate& control);
    // The one place where Qt's signals and events become the notifications above.
    void connectNotifications(QWidget* control, int id, ControlKind kind);

    const DialogTemplate& m_template;
    std::map<int, QWidget*> m_controls;
    Handlers<> m_commands;
    Handlers<> m_selEndOk;
    Handlers<> m_editChange;
    Handlers<int> m_deltaPos;
    Handlers<int> m_dblClk;
    Handlers<int> m_rDblClk;
    Handlers<const ItemChange&> m_itemChanged;
    Handlers<> m_selChanged;
    Handlers<int> m_scroll;
    Handlers<StateChange&> m_stateChanging;
    Handlers<const StateChange&> m_stateReapplied;
    Menu m_menu;
    class QMenuBar* m_menuBar = nullptr;
    int m_menuHeight = 0;
    bool m_built = false;
    bool m_destroyed = false;
    int m_nDefId = 1; // IDOK
};
