/*
 * Gives chosen entries of a Qt menu a small picture by way of a proxy style. makeOwnerDrawn
 * collects texts and image numbers into groups, and markOwnerDrawn stores a packed group and item
 * number as a property on the matching action. The style reads that number back when Qt measures
 * or paints the entry and passes it to MeasureItem or DrawItem. The groups point into the loaded
 * menu tree, so the order is loadMenu, makeOwnerDrawn, then createPopupMenu or attachOwnerDrawn,
 * and a new load voids the numbers given out before.
 */
#include "iconmenu.h"

#include "platform/popupmenu.h"
#include "platform/syscolors.h"
#include "resources/ids.h"
#include "resources/menus.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <optional>

namespace {

const char* const kItemDataProperty = "iconMenuItem";
// The text an entry keeps is read into a buffer of this many characters.
constexpr int kTextBuffer = 1024;
constexpr int kIconArea = 20;

QFont MenuFont()
{
    return QApplication::font("QMenu");
}

// No data and 0 must stay apart: 0 is the valid number of the first item in the first group.
std::optional<quint32> ItemData(const QAction* action)
{
    const QVariant data = action->property(kItemDataProperty);
    return data.isValid() ? std::optional<quint32>(data.toUInt()) : std::nullopt;
}

// The item data of the owner-drawn entry that the menu placed at the rectangle.
std::optional<quint32> ItemDataAt(const QWidget* widget, const QRect& rect)
{
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        for (QAction* action : menu->actions())
            if (menu->actionGeometry(action) == rect)
                return ItemData(action);
    return std::nullopt;
}

// The menu measures its entries before it places them, so an entry is found
// by its text and by whether it opens a submenu.
std::optional<quint32> ItemDataOf(const QWidget* widget, const QStyleOptionMenuItem& item)
{
    const bool submenu = item.menuItemType == QStyleOptionMenuItem::SubMenu;
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        for (const QAction* action : menu->actions())
            if (action->text() == item.text && (action->menu() != nullptr) == submenu)
                if (const auto data = ItemData(action))
                    return data;
    return std::nullopt;
}

// Qt's menus ask their style to measure and draw each entry; this style hands
// the owner-drawn ones to the icon menu.
class IconMenuStyle final : public QProxyStyle {
public:
    // The base style is made anew from its name, because a QProxyStyle takes ownership of a style
    // object handed to it and would delete the application's own.
    explicit IconMenuStyle(const CIconMenu& menu) : QProxyStyle(QApplication::style()->name()), m_menu(menu) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuItem)
            if (const auto data = ItemDataAt(widget, option->rect)) {
                m_menu.DrawItem(*painter, option->rect, option->state & State_Selected, *data);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && type == CT_MenuItem)
            if (const auto data = ItemDataOf(widget, *item))
                return m_menu.MeasureItem(*data);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    const CIconMenu& m_menu;
};

} // namespace

CIconMenu::CIconMenu() = default;
CIconMenu::~CIconMenu() = default;

void CIconMenu::loadMenu(int menuId)
{
    // The groups go before the tree is replaced, since they hold pointers into the old one.
    reset();
    static_cast<Menu&>(*this) = LoadMenuResource(menuId);
}

void CIconMenu::reset()
{
    items().clear();
    m_groups.clear();
}

void CIconMenu::makeOwnerDrawn(const MenuItem& popup, std::span<const MenuIconEntry> table,
                               const std::vector<QImage>* images)
{
    Group group{images, quint16(m_groups.size()), &popup, {}};
    // Positions count separators too: with a separator between two named entries, the items get
    // index 0 and 1 but positions 0 and 2.
    for (int position = 0; position < int(popup.children.size()); ++position) {
        const MenuItem& entry = popup.children[size_t(position)];
        if (entry.isSeparator())
            continue;
        for (const MenuIconEntry& icon : table) {
            if (icon.command == -1)
                break;
            // The first row that matches wins; later rows for the same entry are not looked at.
            if (icon.byCommand ? entry.id == icon.command : position == icon.command) {
                group.items.push_back(
                    {entry.text.left(kTextBuffer - 1), icon.image, int(group.items.size()), entry.popup, position});
                break;
            }
        }
    }
    // The index was taken as the size before this push, so it equals the group's place in
    // m_groups, as findItem needs.
    m_groups.push_back(std::move(group));
}

const CIconMenu::Group* CIconMenu::findItem(quint32 itemData, const Item*& item) const
{
    // 0x00010002 gives group 1, item 2. On failure the caller's item pointer is left as it was.
    const size_t group = itemData >> 16;
    const size_t index = itemData & 0xFFFF;
    if (group >= m_groups.size() || index >= m_groups[group].items.size())
        return nullptr;
    item = &m_groups[group].items[index];
    return &m_groups[group];
}

QSize CIconMenu::MeasureItem(quint32 itemData) const
{
    const Item* item = nullptr;
    if (!findItem(itemData, item))
        return {};
    // DrawItem starts the text 22 pixels in, and an entry with a submenu gets 20 more: a text 60
    // wide gives 82 or 102.
    const QSize text = QFontMetrics(MenuFont()).size(Qt::TextSingleLine | Qt::TextShowMnemonic, item->text);
    return {text.width() + (item->hasSubmenu ? 42 : 22), std::max(text.height(), kIconArea)};
}

void CIconMenu::DrawItem(QPainter& dc, const QRect& rect, bool selected, quint32 itemData) const
{
    const Item* item = nullptr;
    const Group* group = findItem(itemData, item);
    if (!group)
        return;

    dc.fillRect(rect.adjusted(kIconArea, 0, 0, 0), GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    dc.setFont(MenuFont());
    dc.setPen(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    dc.drawText(rect.adjusted(22, 0, 0, 0),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, item->text);
    const QRect icon(rect.left(), rect.top(), kIconArea, rect.height());
    if (selected) {
        // A raised inner edge.
        dc.setPen(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.drawLine(icon.topLeft(), icon.topRight());
        dc.drawLine(icon.topLeft(), icon.bottomLeft());
        dc.setPen(GetSysColor(COLOR_BTNSHADOW));
        dc.drawLine(icon.bottomLeft(), icon.bottomRight());
        dc.drawLine(icon.topRight(), icon.bottomRight());
    } else {
        dc.fillRect(icon, GetSysColor(COLOR_MENU));
    }
    // Without a list, or with an image number outside it, the entry shows its text alone.
    if (group->images && item->image >= 0 && item->image < int(group->images->size()))
        dc.drawImage(rect.left() + 2, rect.top() + 2, (*group->images)[size_t(item->image)]);
}

std::unique_ptr<QMenu> CIconMenu::createPopupMenu(const MenuItem& popup, QWidget* owner) const
{
    auto menu = std::make_unique<QMenu>(owner);
    // The actions must exist before they are marked, one per child in the same order, because
    // marking finds them by position.
    AppendMenuItems(*menu, popup.children);
    markOwnerDrawn(*menu, popup);
    return menu;
}

void CIconMenu::markOwnerDrawn(QMenu& menu, const MenuItem& popup) const
{
    // One style serves all menus made from this object. setStyle neither takes ownership nor
    // reaches child menus, so the recursion below sets it on the submenus themselves.
    if (!m_style)
        m_style = std::make_unique<IconMenuStyle>(*this);
    menu.setStyle(m_style.get());
    const QList<QAction*> actions = menu.actions();
    // Groups are matched by the popup's address, so a copy of the MenuItem would match none. If
    // two groups name the same entry, the later number replaces the earlier.
    for (const Group& group : m_groups)
        if (group.popup == &popup)
            for (const Item& item : group.items)
                actions[item.position]->setProperty(kItemDataProperty,
                                                    quint32(group.index) << 16 | quint32(item.index));
    for (size_t position = 0; position < popup.children.size(); ++position)
        if (popup.children[position].popup)
            markOwnerDrawn(*actions[qsizetype(position)]->menu(), popup.children[position]);
}

CIconMenu& SharedIconMenu()
{
    static CIconMenu menu;
    return menu;
}

int TrackPopupMenuAtCursor(QWidget* owner, const CIconMenu& menu, const MenuItem& popup)
{
    // The pointer deletes the Qt menu on return; a parented menu would otherwise stay with its
    // owner until that is destroyed.
    const auto qmenu = menu.createPopupMenu(popup, owner);
    return ShowPopupMenu(*qmenu, QCursor::pos());
}
