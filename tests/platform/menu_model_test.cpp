/*
 * Checks the menu without any window: greying by command, finding the path to an item, and the
 * rectangles of the bar and its pop-ups. A MenuPath holds one index per level, starting at the
 * bar, and find() and item() go opposite ways between a command and its item. The layout functions
 * build on each other, each pop-up being placed from the rectangle of the item that opens it.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/Menu.h"
#include "platform/MenuLayout.h"

namespace mirrabel::ui {
namespace {

using testing::kAboutItem;
using testing::kNotInTheMenu;
using testing::kOpenItem;
using testing::kRunItem;
using testing::numberItem;

TEST(MenuModel, GreysAndEnablesItemsByCommandAtAnyDepth) {
  Menu menu(testing::sampleMenu());
  EXPECT_TRUE(menu.greyedCommands().empty());
  EXPECT_TRUE(menu.setCommandEnabled(numberItem(9), false));
  EXPECT_TRUE(menu.setCommandEnabled(kAboutItem, false));
  EXPECT_TRUE(menu.setCommandEnabled(kRunItem, false));
  // Greying About twice still returns true: the result says whether the menu has the command, not
  // whether its state changed. The list below holds it once, in ascending order of command and not
  // in the order of the calls.
  EXPECT_TRUE(menu.setCommandEnabled(kAboutItem, false));
  EXPECT_FALSE(menu.setCommandEnabled(kNotInTheMenu, false)) << "a command the menu lacks";
  EXPECT_EQ(menu.greyedCommands(), (std::vector<int>{kAboutItem, kRunItem, numberItem(9)}));
  EXPECT_FALSE(menu.isCommandEnabled(numberItem(9)));
  EXPECT_TRUE(menu.isCommandEnabled(numberItem(8)));
  EXPECT_FALSE(menu.isCommandEnabled(kNotInTheMenu));
  EXPECT_FALSE(menu.isCommandEnabled(0)) << "pop-ups carry no command";

  menu.setCommandEnabled(kAboutItem, true);
  EXPECT_EQ(menu.greyedCommands(), (std::vector<int>{kRunItem, numberItem(9)}));
}

TEST(MenuModel, FindsTheWayToAnItem) {
  Menu menu(testing::sampleMenu());
  EXPECT_EQ(menu.find(kOpenItem), (MenuPath{0, 0}));
  EXPECT_EQ(menu.find(numberItem(3)), (MenuPath{0, 2, 0, 2}));
  EXPECT_EQ(menu.find(numberItem(9)), (MenuPath{0, 2, 1, 1}));
  EXPECT_EQ(menu.find(kRunItem), (MenuPath{1}));
  EXPECT_EQ(menu.find(kAboutItem), (MenuPath{2, 0}));
  // Pop-ups carry 0 as their command, yet 0 finds none of them.
  EXPECT_EQ(menu.find(0), std::nullopt);
  EXPECT_EQ(menu.find(numberItem(10)), std::nullopt);
  EXPECT_EQ(menu.item({0, 2, 1, 1})->text, "  9");
  EXPECT_EQ(menu.item({0, 5}), nullptr);
}

TEST(MenuModel, BarRunsLeftToRightWithHelpAtTheRightEnd) {
  Menu menu(testing::sampleMenu());
  const auto bar = layoutMenuBar(menu);
  ASSERT_EQ(bar.size(), 3u);
  // Each text's advances and 7 pixels either side: "File" 20, "Run" 23, "Help" 26.
  EXPECT_EQ(bar[0], (Rect{3, 19, 37, 38}));
  // Each item starts where the one before ends: 37 + 23 + 14 = 74. Help is set from the right
  // instead: 637 - (26 + 14) = 597, leaving the same 3 pixels at the edge as File has on the left.
  EXPECT_EQ(bar[1], (Rect{37, 19, 74, 38}));
  EXPECT_EQ(bar[2], (Rect{597, 19, 637, 38}));

  const PopupLayout help = layoutBarPopup(menu.bar()[2].children, bar[2]);
  EXPECT_LE(help.box.right, 640) << "moved left to stay on the screen";
  EXPECT_EQ(help.box.top, 38);
}

TEST(MenuModel, NestedPopupOpensBesideItsLineOrOnTheLeftWhenNoRoom) {
  Menu menu(testing::sampleMenu());
  const auto& numbers = menu.bar()[0].children[2].children;
  const PopupLayout parent = layoutBarPopup(menu.bar()[0].children, {3, 19, 45, 38});
  const PopupLayout right = layoutNestedPopup(numbers, parent.box, parent.items[2]);
  // A nested pop-up overlaps its parent by two pixels.
  EXPECT_EQ(right.box.left, parent.box.right - 2);
  EXPECT_EQ(right.items[0].top, parent.items[2].top);

  // Opening to the right would start at 634, leaving 6 pixels of a 640-pixel screen. On the left
  // the overlap is again two pixels: 560 + 2 = 562.
  const Rect nearEdge{560, 100, 636, 180};
  const PopupLayout left = layoutNestedPopup(numbers, nearEdge, {562, 120, 634, 138});
  EXPECT_EQ(left.box.right, 562);
  EXPECT_LE(left.box.right, 640);
}

}  // namespace
}  // namespace mirrabel::ui
