#pragma once

#include <QColor>

// The system colours that drawing code asks for by their Windows numbers, taken
// from the application's palette so that our own controls match the style.
enum SysColorIndex : int {
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_BTNHIGHLIGHT = 20,
};

// Black for a number not listed above.
QColor GetSysColor(int index);
