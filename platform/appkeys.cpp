/*
 * Filters application key presses down to Ctrl with a letter or Tab and hands them to one handler.
 */
#include "appkeys.h"

#include <QKeyEvent>

AppKeyFilter::AppKeyFilter(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {}

bool AppKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Only plain key-down messages: with Alt held Windows sends a system key.
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier))
        return false;
    // Shift+Tab arrives as Key_Backtab; Qt's letter codes equal the virtual-key codes 'A' to 'Z'.
    int virtualKey = 0;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        virtualKey = VK_TAB;
    else if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        virtualKey = key->key();
    else
        return false;
    // True stops the event here; false lets it reach the focused widget.
    return m_handler(virtualKey, modifiers & Qt::ShiftModifier);
}
