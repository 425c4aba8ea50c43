#pragma once

#include "menu.h"

class QMenu;
class QPoint;
class QWidget;

// Adds one action per entry, in order: a command's action carries its id as
// data, a pop-up becomes a submenu, a separator a separator.
void AppendMenuItems(QMenu& menu, const std::vector<MenuItem>& items);

// Shows the menu at the screen position through the seam and returns the
// chosen command id; 0 when the menu was dismissed or has no entries to show.
int ShowPopupMenu(QMenu& menu, const QPoint& screenPos);

// Shows the pop-up's entries at the screen position through the seam and
// returns the chosen command id, 0 when the menu was dismissed.
int TrackPopupMenu(QWidget* owner, const MenuItem& popup, const QPoint& screenPos);
