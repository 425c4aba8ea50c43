#pragma once

#include "platform/windowops.h"

#include <QList>
#include <QPointer>

// The open modeless windows, in the order they registered, with the current
// one: Ctrl+Tab cycles through them and reactivating the program brings the
// current one back. The main window is not among them.
class CWndMgr {
public:
    void addWindow(WindowHandle window);
    void removeWindow(WindowHandle window);
    // Makes a registered window current; returns the number of windows.
    int setCurrentWindow(WindowHandle window);

    void activateNext() { activateByOffset(+1); }
    void activatePrevious() { activateByOffset(-1); }
    void activateCurrent() { activateByOffset(0); }
    void activateByOffset(int offset);

    // Gives every window and the main window the dialog font.
    void applyFont();

    int windowCount() const { return int(m_hwndList.size()); }
    int currentIndex() const { return m_nCurrent; }

private:
    QList<QPointer<QObject>> m_hwndList;
    int m_nCurrent = -1;
};
