/*
 * Rebuilds the item list of each pop-up depth first, leaving the menu's top-level items themselves
 * in place.
 */
#include "mainmenu.h"

namespace {

void CleanItems(std::vector<MenuItem>& items)
{
    std::vector<MenuItem> kept;
    for (MenuItem& item : items) {
        // Separator, A, separator, separator, B, separator leaves this loop as A, separator, B,
        // separator.
        if (item.isSeparator() && (kept.empty() || kept.back().isSeparator()))
            continue;
        if (item.popup)
            CleanItems(item.children);
        kept.push_back(std::move(item));
    }
    if (!kept.empty() && kept.back().isSeparator())
        kept.pop_back();
    items = std::move(kept);
}

} // namespace

void CleanMenuSeparators(Menu& menu)
{
    for (MenuItem& popup : menu.items())
        if (popup.popup)
            CleanItems(popup.children);
}
