/*
 * Checks that a popup's entries get pictures from a table, are measured to fit and still hand back
 * their command. The fixture builds one popup and applies one table to it before the test body
 * runs. The tests then read the result through the pixels of a rendered QMenu and through
 * MeasureItem, whose argument counts the items that the table matched, not the menu positions.
 */
#include "controltest.h"
#include "resources/ids.h"
#include "ui/iconmenu.h"

#include <QMenu>

namespace {

const QRgb kColours[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)};

class IconMenuTest : public ControlTest {
protected:
    IconMenuTest()
    {
        // Solid colours let one sampled pixel identify the picture; the index in kColours is also
        // the index in images.
        for (const QRgb colour : kColours) {
            images.emplace_back(16, 16, QImage::Format_RGB32);
            images.back().fill(colour);
        }
        menu.items() = {Popup("List", {
                                          Command(1, "&Modify"),
                                          Separator(),
                                          Command(2, "&Add"),
                                          Popup("&More", {Command(7, "Deep")}),
                                          Command(5, "&More"),
                                          Command(6, "Other"),
                                      })};
        // By command, by position (the submenu), by command; nothing after the end mark.
        const MenuIconEntry table[] = {{1, 0, 1}, {2, 1, 1}, {3, 2, 0}, {5, 2, 1}, {-1, 0, 0}, {6, 0, 1}};
        menu.makeOwnerDrawn(popup(), table, &images);
    }

    // Refers into the menu's current items, so after loadMenu it gives the loaded popup.
    const MenuItem& popup() const { return menu.items()[0]; }

    // The colour in the icon area of the entry, 2 pixels in from the entry's corner.
    static QRgb iconColour(QMenu& shown, int position)
    {
        // The menu is never opened here, so it needs a size before the entry rectangles are read.
        shown.adjustSize();
        const QRect entry = shown.actionGeometry(shown.actions()[position]);
        return Shot(shown).pixel(entry.topLeft() + QPoint(2 + 5, 2 + 5));
    }

    // Declared ahead of menu, so it is destroyed after the menu that was given its address.
    std::vector<QImage> images;
    CIconMenu menu;
};

TEST_F(IconMenuTest, NamedEntriesShowTheirIconsAndTheOthersStayOrdinary)
{
    const auto shown = menu.createPopupMenu(popup(), nullptr);
    ASSERT_EQ(shown->actions().size(), 6);
    EXPECT_EQ(iconColour(*shown, 0), kColours[0]);
    EXPECT_EQ(iconColour(*shown, 2), kColours[1]);
    EXPECT_EQ(iconColour(*shown, 3), kColours[2]);
    EXPECT_EQ(iconColour(*shown, 4), kColours[2]);
    for (const QRgb colour : kColours)
        EXPECT_NE(iconColour(*shown, 5), colour) << "an entry the table does not reach";
    EXPECT_EQ(shown->actionGeometry(shown->actions()[0]).height(), menu.MeasureItem(0).height())
        << "the entry is as high as measured";
    EXPECT_EQ(shown->actions()[0]->data().toInt(), 1) << "the command comes back from the menu";
}

TEST_F(IconMenuTest, AnEntryThatOpensASubmenuIsTwentyPixelsWider)
{
    // Items of group 0 in menu order: Modify, Add, More (submenu), More (command).
    const QSize submenu = menu.MeasureItem(2);
    const QSize command = menu.MeasureItem(3);
    // Both entries read "&More", so the text cannot account for the difference in width.
    EXPECT_EQ(submenu.width(), command.width() + 20);
    EXPECT_EQ(submenu.height(), command.height());
    EXPECT_GE(command.height(), 20);
    EXPECT_TRUE(menu.MeasureItem(4).isEmpty()) << "separators and unnamed entries are not items";
}

TEST_F(IconMenuTest, EveryCallAddsAGroupAndLoadingStartsOver)
{
    const MenuItem& more = popup().children[3];
    // Position 0 of the submenu gets image 1.
    const MenuIconEntry table[] = {{0, 1, 0}};
    menu.makeOwnerDrawn(more, table, &images);
    const auto shown = menu.createPopupMenu(popup(), nullptr);
    EXPECT_EQ(iconColour(*shown->actions()[3]->menu(), 0), kColours[1]) << "group 1 in the submenu";
    // The group is in the high word and the item in the low word, so 1 << 16 is item 0 of group 1.
    EXPECT_FALSE(menu.MeasureItem(1 << 16).isEmpty());

    // The answer must be queued before the menu is tracked; command 7 exists only in the submenu.
    seam.answerPopup(7);
    EXPECT_EQ(TrackPopupMenuAtCursor(&dialog, menu, popup()), 7);

    menu.loadMenu(IDR_IMAGE_MENU);
    EXPECT_TRUE(menu.MeasureItem(0).isEmpty());
    ASSERT_EQ(menu.items().size(), 1u);
    EXPECT_EQ(menu.items()[0].children[0].id, ID_SAVE_IMAGE_BMP);
}

} // namespace
