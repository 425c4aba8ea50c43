/*
 * Passes window operations on to the installed WindowSystem. Each goes through SystemFor, whose
 * null stands for a handle that is no window as well as for no system installed, so one test
 * covers both cases and the call then does nothing or returns an empty default.
 */
#include "windowops.h"

#include <QFont>
#include <QObject>
#include <QPointer>

namespace {

// Clears itself when the window is destroyed, so AppMainWindow does not return a dangling pointer.
QPointer<QObject> g_mainWindow;
WindowSystem* g_windowSystem = nullptr;

// The window system for a handle that is a window, null otherwise.
WindowSystem* SystemFor(WindowHandle window)
{
    return IsWindow(window) ? g_windowSystem : nullptr;
}

} // namespace

void InstallWindowSystem(WindowSystem* system)
{
    g_windowSystem = system;
}

WindowHandle AppMainWindow()
{
    return g_mainWindow.data();
}

void SetAppMainWindow(WindowHandle window)
{
    g_mainWindow = IsWindow(window) ? window : nullptr;
}

bool IsWindow(WindowHandle window)
{
    // The handle must be null or a living object, since the type flag is read from it. Asking
    // QObject for the flag spares this code the widget classes.
    return window && window->isWidgetType();
}

void BringWindowToTop(WindowHandle window)
{
    if (WindowSystem* system = SystemFor(window))
        system->bringToTop(window);
}

WindowHandle EnabledPopup(WindowHandle window)
{
    WindowSystem* system = SystemFor(window);
    return system ? system->enabledPopup(window) : nullptr;
}

QFont WindowFont(WindowHandle window)
{
    WindowSystem* system = SystemFor(window);
    return system ? system->font(window) : QFont();
}

void SetFontOnAllChildren(WindowHandle window, const QFont* font, bool redraw)
{
    if (WindowSystem* system = SystemFor(window); system && font)
        system->setFont(window, *font, redraw);
}

void RedrawWindow(WindowHandle window)
{
    if (WindowSystem* system = SystemFor(window))
        system->redraw(window);
}
