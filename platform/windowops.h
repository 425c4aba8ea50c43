#pragma once

class QFont;
class QObject;

// Window operations on handles, for code that keeps windows without knowing
// their classes (the window list, the settings). A handle is the window's
// object; a null handle or one that is not a window is ignored.
using WindowHandle = QObject*;

// The application's main window, null before it is made and after it is gone.
WindowHandle AppMainWindow();
void SetAppMainWindow(WindowHandle window);

bool IsWindow(WindowHandle window);
// Places the window at the top of the Z order and activates it.
void BringWindowToTop(WindowHandle window);
// The enabled modal window that the window owns, or null.
WindowHandle EnabledPopup(WindowHandle window);
QFont WindowFont(WindowHandle window);
// Nothing for a null font; else the font goes to every direct child, then to the window.
void SetFontOnAllChildren(WindowHandle window, const QFont* font, bool redraw);
// Erases and repaints the window and its children.
void RedrawWindow(WindowHandle window);

// What the operations above do to a window: the widgets layer installs its
// own (UseWidgetPlatform); without one, code that runs with no window (tests
// of the game data, tools) finds every operation doing nothing.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual void bringToTop(WindowHandle window) = 0;
    virtual WindowHandle enabledPopup(WindowHandle window) = 0;
    virtual QFont font(WindowHandle window) = 0;
    virtual void setFont(WindowHandle window, const QFont& font, bool redraw) = 0;
    virtual void redraw(WindowHandle window) = 0;
};
void InstallWindowSystem(WindowSystem* system);
