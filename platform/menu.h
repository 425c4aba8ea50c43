#pragma once

#include <QString>
#include <vector>

class QMenuBar;
class QWidget;

// A menu as a resource describes it: pop-ups, command entries and separators.
// Entries are found by command id or by position, as Windows menus are.
struct MenuItem {
    QString text; // empty for a separator
    int id = 0;   // command id; 0 for pop-ups and separators
    std::vector<MenuItem> children;
    bool popup = false;

    bool isSeparator() const { return !popup && id == 0 && text.isEmpty(); }
};

class Menu {
public:
    Menu() = default;
    explicit Menu(std::vector<MenuItem> items) : m_items(std::move(items)) {}

    std::vector<MenuItem>& items() { return m_items; }
    const std::vector<MenuItem>& items() const { return m_items; }

    // Removes every entry with the command id, in every pop-up; true when one was found.
    bool deleteCommand(int id);
    bool hasCommand(int id) const;
    const MenuItem* findCommand(int id) const;

private:
    std::vector<MenuItem> m_items;
};

// Menu-building shorthands for the resources.
MenuItem Popup(const char* text, std::vector<MenuItem> children);
MenuItem Command(int id, const char* text);
MenuItem Separator();
