#include "wndmgr.h"
#include "globals.h"
#include "wizardrydata.h"

void CWndMgr::addWindow(WindowHandle window)
{
    m_hwndList.append(window);
}

void CWndMgr::removeWindow(WindowHandle window)
{
    // m_nCurrent ends at the removed window's index, or past the end when the
    // window was not registered. A null handle names no window, not an entry
    // whose window is gone.
    for (m_nCurrent = 0; m_nCurrent < m_hwndList.size(); ++m_nCurrent)
        if (window && m_hwndList[m_nCurrent] == window)
            break;
    if (m_nCurrent == m_hwndList.size())
        return;
    m_hwndList.removeAt(m_nCurrent);
    activateByOffset(0);
}

int CWndMgr::setCurrentWindow(WindowHandle window)
{
    const int index = int(m_hwndList.indexOf(window));
    if (index >= 0)
        m_nCurrent = index;
    return int(m_hwndList.size());
}

void CWndMgr::activateByOffset(int offset)
{
    if (m_hwndList.isEmpty())
        return;
    m_nCurrent += offset;
    if (m_nCurrent >= m_hwndList.size())
        m_nCurrent = 0;
    else if (m_nCurrent < 0)
        m_nCurrent = int(m_hwndList.size()) - 1;
    const WindowHandle window = m_hwndList[m_nCurrent];
    const WindowHandle popup = EnabledPopup(window);
    BringWindowToTop(popup ? popup : window);
}

void CWndMgr::applyFont()
{
    const auto& font = GetWizData()->m_font;
    const auto apply = [&font](WindowHandle window) {
        SetFontOnAllChildren(window, font ? &*font : nullptr, true);
        RedrawWindow(window);
    };
    for (const QPointer<QObject>& window : m_hwndList)
        apply(window);
    if (const WindowHandle mainWindow = AppMainWindow())
        apply(mainWindow);
}
