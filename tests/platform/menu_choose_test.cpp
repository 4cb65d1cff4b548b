/*
 * Drives the sample menu through chooseMenuCommand, which picks an item by its command and answers
 * with how that went. A successful choice closes the menu and leaves the command in the queue, so
 * the window records it after processPending and not before. Refused choices are told apart as
 * greyed, not found or blocked, and must leave no command behind.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::commandEvent;
using testing::kAboutItem;
using testing::kNotInTheMenu;
using testing::kOpenItem;
using testing::kRunItem;
using testing::numberItem;
using testing::RecordingWindow;
using testing::take;
using Events = std::vector<std::string>;

TEST(MenuChoose, ChoosesThroughNestedPopupsLikeAUser) {
  const MenuResource resource = testing::sampleMenu();
  WindowSystem system;
  auto& window = system.open<RecordingWindow>("Main", nullptr, &resource);
  system.processPending();
  take(window);

  // Item 9 lies three popups deep: File, Numbers, then 8-9.
  EXPECT_EQ(system.chooseMenuCommand(window, numberItem(9)), MenuChoice::Chosen);
  EXPECT_FALSE(system.isMenuOpen());
  EXPECT_TRUE(take(window).empty()) << "the command waits in the queue";
  system.processPending();
  EXPECT_EQ(take(window), (Events{commandEvent(numberItem(9))}));

  // Both choices are made before anything is processed, so the check below also covers the order
  // of queued commands.
  EXPECT_EQ(system.chooseMenuCommand(window, kRunItem), MenuChoice::Chosen);
  EXPECT_EQ(system.chooseMenuCommand(window, kAboutItem), MenuChoice::Chosen);
  system.processPending();
  EXPECT_EQ(take(window), (Events{commandEvent(kRunItem), commandEvent(kAboutItem)}));
}

TEST(MenuChoose, GreyedMissingAndBlockedItemsChooseNothing) {
  const MenuResource resource = testing::sampleMenu();
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr, &resource);
  main.setCommandEnabled(numberItem(7), false);
  main.setCommandEnabled(kRunItem, false);
  system.processPending();
  take(main);

  EXPECT_EQ(system.chooseMenuCommand(main, numberItem(7)), MenuChoice::Greyed);
  EXPECT_FALSE(system.isMenuOpen());
  EXPECT_EQ(system.chooseMenuCommand(main, kRunItem), MenuChoice::Greyed);
  EXPECT_EQ(system.chooseMenuCommand(main, numberItem(10)), MenuChoice::NotFound);
  // Entries that open a popup, such as File, carry command 0, so a plain search for 0 would match
  // one of them.
  EXPECT_EQ(system.chooseMenuCommand(main, 0), MenuChoice::NotFound) << "0 names no item";

  auto& screen = system.open<RecordingWindow>("Screen", &main, &resource);
  EXPECT_EQ(system.chooseMenuCommand(main, kOpenItem), MenuChoice::Blocked)
      << "covered by a screen";
  system.openDialog(screen, DialogTemplate{"D", "Help", {10, 10, 100, 50}, {}});
  EXPECT_EQ(system.chooseMenuCommand(screen, kOpenItem), MenuChoice::Blocked) << "a dialog is open";
  // The dialog is still open here, yet the answer is NotFound: a command absent from the menu is
  // reported as such even when the window is blocked.
  EXPECT_EQ(system.chooseMenuCommand(screen, kNotInTheMenu), MenuChoice::NotFound);
  system.processPending();
  EXPECT_TRUE(take(main).empty());
  // The paint comes from opening the screen; a refused choice that was queued anyway would show up
  // beside it.
  EXPECT_EQ(take(screen), (Events{"paint"}));
}

}  // namespace
}  // namespace mirrabel::ui
