#pragma once

#include "dialogtemplate.h"
#include "menu.h"

#include <QDialog>
#include <functional>
#include <map>

// A dialog built from its template: every control is created at its place in
// dialog units and keeps its id. Commands (buttons, menu entries, Enter, Esc,
// the close box) arrive at OnCommand as on Windows, so a class binds its
// handlers by id in one place.
class Dialog : public QDialog {
public:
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
    template <class T>
    T* item(int id) const
    {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    // A custom control takes the place, the id and the z position of a
    // template control, which is deleted.
    void replaceControl(int id, QWidget* control);
    // The id of the control that has the focus, 0 when none has.
    int focusedControlId() const;

    // A control's text (an edit's contents, a button's or a static's label);
    // empty, or nothing done, when the dialog has no such control.
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // The number as signed decimal text.
    void SetDlgItemInt(int id, int value);

    // Sends a command as if a control or menu entry had produced it.
    void sendCommand(int id);

    Menu& GetMenu() { return m_menu; }
    // Shows the menu as it is now (after entries were removed).
    void DrawMenuBar();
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

    // A message-table entry: the handler of a command id.
    void onCommand(int id, std::function<void()> handler);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void build();
    QWidget* createControl(const ControlTemplate& control);

    const DialogTemplate& m_template;
    std::map<int, QWidget*> m_controls;
    std::map<int, std::function<void()>> m_handlers;
    Menu m_menu;
    class QMenuBar* m_menuBar = nullptr;
    int m_menuHeight = 0;
    bool m_built = false;
    bool m_destroyed = false;
};
