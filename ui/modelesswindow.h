#pragma once

#include "platform/dialog.h"

class QEvent;

// What every modeless window of the program shares: it is in the window list
// from its initialisation until its window is destroyed, it becomes the list's
// current window when the user activates it, and its object deletes itself
// once its window is gone.
void RegisterModelessWindow(Dialog* window);
void UnregisterModelessWindow(Dialog* window);
void ReportModelessActivation(Dialog* window, const QEvent* event);
void ReleaseModelessWindow(Dialog* window);

// A modeless window that edits no record (a viewer, a list): Enter does
// nothing and closing destroys the window at once, without a question. A main
// window creates it with new; Base is Dialog or one of its bases in ui/.
template <class Base> class CModelessWindow : public Base {
public:
    using Base::Base;

protected:
    bool OnInitDialog() override
    {
        const bool result = Base::OnInitDialog();
        RegisterModelessWindow(this);
        return result;
    }
    void OnOK() override {}
    void OnCancel() override { this->DestroyWindow(); }
    void OnDestroy() override
    {
        UnregisterModelessWindow(this);
        Base::OnDestroy();
    }
    void PostNcDestroy() override { ReleaseModelessWindow(this); }
    bool event(QEvent* event) override
    {
        // Before the base: a deferred delete ends this object inside it.
        ReportModelessActivation(this, event);
        return Base::event(event);
    }
};

// Opens a new modeless window of the class, owned by the owner window; each
// call opens another one, which deletes itself when it is closed.
template <class Window> void OpenModeless(QWidget* owner)
{
    (new Window(owner))->Create();
}
