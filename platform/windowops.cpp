#include "windowops.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> g_mainWindow;

QWidget* AsWidget(WindowHandle window)
{
    return qobject_cast<QWidget*>(window);
}

}  // namespace

WindowHandle AppMainWindow()
{
    return g_mainWindow.data();
}

void SetAppMainWindow(WindowHandle window)
{
    g_mainWindow = AsWidget(window);
}

bool IsWindow(WindowHandle window)
{
    return AsWidget(window) != nullptr;
}

void BringWindowToTop(WindowHandle window)
{
    if (QWidget* widget = AsWidget(window)) {
        widget->raise();
        widget->activateWindow();
    }
}

WindowHandle EnabledPopup(WindowHandle window)
{
    QWidget* owner = AsWidget(window);
    if (!owner)
        return nullptr;
    const auto ownedBy = [owner](const QWidget* candidate) {
        for (const QWidget* parent = candidate->parentWidget(); parent; parent = parent->parentWidget())
            if (parent == owner)
                return true;
        return false;
    };
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isEnabled() && top->isModal() && ownedBy(top))
            return top;
    return nullptr;
}

QFont WindowFont(WindowHandle window)
{
    const QWidget* widget = AsWidget(window);
    return widget ? widget->font() : QFont();
}

void SetFontOnAllChildren(WindowHandle window, const QFont* font, bool redraw)
{
    QWidget* widget = AsWidget(window);
    if (!widget || !font)
        return;
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setFont(*font);
        if (redraw)
            child->update();
    }
    widget->setFont(*font);
    if (redraw)
        widget->update();
}

void RedrawWindow(WindowHandle window)
{
    if (QWidget* widget = AsWidget(window)) {
        widget->update();
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->update();
    }
}
