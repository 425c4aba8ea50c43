/*
 * Checks that deleting a command removes it at every depth of the menu tree, and that a second
 * deletion reports false.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuTest, CommandsAreDeletedWhereverTheyStand)
{
    Menu menu(
        {Popup("&File", {Command(1, "One"), Separator(), Popup("More", {Command(2, "Two"), Command(1, "Again")})}),
         Popup("&Help", {Command(3, "About")})});
    EXPECT_TRUE(menu.deleteCommand(1));
    EXPECT_FALSE(menu.deleteCommand(1));
    EXPECT_FALSE(menu.hasCommand(1));
    EXPECT_TRUE(menu.hasCommand(2));
    // The separator and More stay under File, and More keeps Two.
    ASSERT_EQ(menu.items()[0].children.size(), 2u);
    EXPECT_TRUE(menu.items()[0].children[0].isSeparator());
    EXPECT_EQ(menu.items()[0].children[1].children.size(), 1u);
    EXPECT_EQ(menu.findCommand(3)->text, "About");
}

} // namespace
