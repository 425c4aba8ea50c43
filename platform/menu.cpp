/*
 * Searches and prunes a tree of menu entries by command id, going down into pop-ups by recursion,
 * and builds the three kinds of entry.
 */
#include "menu.h"

#include <algorithm>

namespace {

bool DeleteIn(std::vector<MenuItem>& items, int id)
{
    bool found = false;
    // With |= the recursive call runs even after a hit; || would stop at the first pop-up that
    // held the id.
    for (MenuItem& item : items)
        if (item.popup)
            found |= DeleteIn(item.children, id);
    const auto removed =
        std::remove_if(items.begin(), items.end(), [id](const MenuItem& item) { return !item.popup && item.id == id; });
    found |= removed != items.end();
    items.erase(removed, items.end());
    return found;
}

const MenuItem* FindIn(const std::vector<MenuItem>& items, int id)
{
    for (const MenuItem& item : items) {
        if (!item.popup && item.id == id)
            return &item;
        if (item.popup)
            if (const MenuItem* found = FindIn(item.children, id))
                return found;
    }
    return nullptr;
}

} // namespace

bool Menu::deleteCommand(int id)
{
    return DeleteIn(m_items, id);
}

bool Menu::hasCommand(int id) const
{
    return findCommand(id) != nullptr;
}

const MenuItem* Menu::findCommand(int id) const
{
    // Separators carry id 0, so without this guard a search for 0 would return the first
    // separator.
    return id == 0 ? nullptr : FindIn(m_items, id);
}

MenuItem Popup(const char* text, std::vector<MenuItem> children)
{
    return {QString::fromUtf8(text), 0, std::move(children), true};
}

MenuItem Command(int id, const char* text)
{
    return {QString::fromUtf8(text), id, {}, false};
}

MenuItem Separator()
{
    return {};
}
