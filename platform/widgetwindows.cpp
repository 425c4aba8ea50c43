/*
 * Does the window operations of windowops.h on real widgets. Calls come through the free functions
 * there, which let only widget objects pass, so handles are cast without a check. The one object
 * holds no state of its own and takes effect once UseWidgetWindowSystem installs it.
 */
#include "widgetplatform.h"
#include "windowops.h"

#include <QApplication>
#include <QWidget>

namespace {

class WidgetWindowSystem final : public WindowSystem {
public:
    void bringToTop(WindowHandle window) override
    {
        QWidget* widget = AsWidget(window);
        // Raising changes just the stacking order; the keyboard moves to the window with the
        // activation after it.
        widget->raise();
        widget->activateWindow();
    }

    WindowHandle enabledPopup(WindowHandle window) override
    {
        QWidget* owner = AsWidget(window);
        const auto ownedBy = [owner](const QWidget* candidate) {
            // Starts at the parent, so a window does not own itself, and climbs to the top, so a
            // dialog opened from a child of the owner counts too.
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

    QFont font(WindowHandle window) override { return AsWidget(window)->font(); }

    void setFont(WindowHandle window, const QFont& font, bool redraw) override
    {
        QWidget* widget = AsWidget(window);
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Set on the child itself, as a font it was given earlier would override one inherited
            // from the window.
            child->setFont(font);
            if (redraw)
                child->update();
        }
        widget->setFont(font);
        if (redraw)
            widget->update();
    }

    void redraw(WindowHandle window) override
    {
        QWidget* widget = AsWidget(window);
        widget->update();
        // Unlike setFont, this reaches children at every depth; update() only queues the painting.
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->update();
    }

private:
    // The window system is asked only about handles that are windows.
    static QWidget* AsWidget(WindowHandle window) { return static_cast<QWidget*>(window); }
};

WidgetWindowSystem g_widgetWindowSystem;

} // namespace

void UseWidgetWindowSystem()
{
    InstallWindowSystem(&g_widgetWindowSystem);
}
