/*
 * Translates Windows colour numbers into roles of the application's palette, which is read anew at
 * each call, so a changed palette shows from the next request on.
 */
#include "syscolors.h"

#include <QGuiApplication>
#include <QPalette>

QColor GetSysColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_MENU:
        return palette.color(QPalette::Window);
    // Base is the ground of text fields and lists and pairs with Text below; the menu colours pair
    // Window with WindowText instead.
    case COLOR_WINDOW:
        return palette.color(QPalette::Base);
    case COLOR_MENUTEXT:
        return palette.color(QPalette::WindowText);
    case COLOR_WINDOWTEXT:
        return palette.color(QPalette::Text);
    case COLOR_HIGHLIGHT:
        return palette.color(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return palette.color(QPalette::HighlightedText);
    case COLOR_BTNFACE:
        return palette.color(QPalette::Button);
    case COLOR_BTNSHADOW:
        return palette.color(QPalette::Dark);
    case COLOR_BTNHIGHLIGHT:
        return palette.color(QPalette::Light);
    default:
        return Qt::black;
    }
}
