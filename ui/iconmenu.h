#pragma once

#include "platform/menu.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <span>
#include <vector>

class QMenu;
class QPainter;
class QStyle;
class QWidget;

// An entry of an icon table: a menu entry, by command id when byCommand is not
// 0, else by position, and the image drawn in front of it. The lookup stops at
// an entry whose first field is -1.
struct MenuIconEntry {
    int command;
    int image;
    int byCommand;
};

// A menu whose entries named in icon tables are drawn by the program, with a
// small image in front of the text. Each makeOwnerDrawn call adds a group.
class CIconMenu : public Menu {
public:
    CIconMenu();
    ~CIconMenu();
    CIconMenu(const CIconMenu&) = delete;
    CIconMenu& operator=(const CIconMenu&) = delete;

    void loadMenu(int menuId);
    void reset();
    // The popup's entries that the table names are drawn with images of the
    // list; separators and entries not named keep their normal look.
    void makeOwnerDrawn(const MenuItem& popup, std::span<const MenuIconEntry> table, const std::vector<QImage>* images);

    // The owner-draw hooks, for the item data group index x 65536 + item index.
    QSize MeasureItem(quint32 itemData) const;
    void DrawItem(QPainter& dc, const QRect& rect, bool selected, quint32 itemData) const;

    // The popup as a Qt menu whose owner-drawn entries go through the hooks; it
    // must not outlive this menu.
    std::unique_ptr<QMenu> createPopupMenu(const MenuItem& popup, QWidget* owner) const;
    // The same for a Qt menu shown already from that popup (a window's menu bar).
    void attachOwnerDrawn(QMenu& menu, const MenuItem& popup) const { markOwnerDrawn(menu, popup); }

private:
    struct Item {
        QString text;
        int image;
        int index;
        bool hasSubmenu;
        int position; // in the popup
    };
    struct Group {
        const std::vector<QImage>* images;
        quint16 index;
        const MenuItem* popup;
        std::vector<Item> items;
    };

    // The group of an item data and its item; null for data that names none.
    const Group* findItem(quint32 itemData, const Item*& item) const;
    void markOwnerDrawn(QMenu& menu, const MenuItem& popup) const;

    std::vector<Group> m_groups;
    mutable std::unique_ptr<QStyle> m_style;
};

// The one icon menu that the lists' context menus load into, shared by every
// window; their entries show the button pictures of the user helper.
CIconMenu& SharedIconMenu();

// Shows the popup at the cursor and returns the chosen command at once, 0 when
// the menu was dismissed or has no entries to show.
int TrackPopupMenuAtCursor(QWidget* owner, const CIconMenu& menu, const MenuItem& popup);
