#include "modelesswindow.h"

#include "gamedata/globals.h"
#include "gamedata/wndmgr.h"

#include <QEvent>

void RegisterModelessWindow(Dialog* window)
{
    GetWndMgr()->addWindow(window);
}

void UnregisterModelessWindow(Dialog* window)
{
    GetWndMgr()->removeWindow(window);
}

void ReportModelessActivation(Dialog* window, const QEvent* event)
{
    // Ctrl+Tab goes on from the window the user worked in last.
    if (event->type() == QEvent::WindowActivate)
        GetWndMgr()->setCurrentWindow(window);
}

void ReleaseModelessWindow(Dialog* window)
{
    // The window's handle is cleared by now, so this removes nothing; it only
    // moves the list's current position past its end, and the next Ctrl+Tab
    // starts again at the first window.
    GetWndMgr()->removeWindow(nullptr);
    window->deleteLater();
}
