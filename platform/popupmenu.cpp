/*
 * Turns a tree of menu entries into a Qt menu and shows it through the seam, which gives back the
 * chosen command id.
 */
#include "popupmenu.h"
#include "seam.h"

#include <QMenu>

void AppendMenuItems(QMenu& menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (item.popup)
            AppendMenuItems(*menu.addMenu(item.text), item.children);
        else if (item.isSeparator())
            menu.addSeparator();
        else
            menu.addAction(item.text)->setData(item.id);
    }
}

int ShowPopupMenu(QMenu& menu, const QPoint& screenPos)
{
    // An empty menu never reaches the seam, so it uses up no scripted answer.
    return menu.isEmpty() ? 0 : TheSeam().trackPopupMenu(menu, screenPos);
}

int TrackPopupMenu(QWidget* owner, const MenuItem& popup, const QPoint& screenPos)
{
    QMenu menu(owner);
    AppendMenuItems(menu, popup.children);
    return ShowPopupMenu(menu, screenPos);
}
