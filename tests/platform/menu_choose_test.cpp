#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;
using testing::take;
using Events = std::vector<std::string>;

TEST(MenuChoose, ChoosesThroughNestedPopupsLikeAUser) {
  const MenuResource resource = testing::sampleMenu();
  WindowSystem system;
  auto& window = system.open<RecordingWindow>("Main", nullptr, &resource);
  system.processPending();
  take(window);

  EXPECT_EQ(system.chooseMenuCommand(window, 609), MenuChoice::Chosen);
  EXPECT_FALSE(system.isMenuOpen());
  EXPECT_TRUE(take(window).empty()) << "the command waits in the queue";
  system.processPending();
  EXPECT_EQ(take(window), (Events{"command 609"}));

  EXPECT_EQ(system.chooseMenuCommand(window, 20), MenuChoice::Chosen);
  EXPECT_EQ(system.chooseMenuCommand(window, 12), MenuChoice::Chosen);
  system.processPending();
  EXPECT_EQ(take(window), (Events{"command 20", "command 12"}));
}

TEST(MenuChoose, GreyedMissingAndBlockedItemsChooseNothing) {
  const MenuResource resource = testing::sampleMenu();
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr, &resource);
  main.setCommandEnabled(607, false);
  main.setCommandEnabled(20, false);
  system.processPending();
  take(main);

  EXPECT_EQ(system.chooseMenuCommand(main, 607), MenuChoice::Greyed);
  EXPECT_FALSE(system.isMenuOpen());
  EXPECT_EQ(system.chooseMenuCommand(main, 20), MenuChoice::Greyed);
  EXPECT_EQ(system.chooseMenuCommand(main, 610), MenuChoice::NotFound);
  EXPECT_EQ(system.chooseMenuCommand(main, 0), MenuChoice::NotFound) << "0 names no item";

  auto& screen = system.open<RecordingWindow>("Screen", &main, &resource);
  EXPECT_EQ(system.chooseMenuCommand(main, 10), MenuChoice::Blocked) << "covered by a screen";
  system.openDialog(screen, DialogTemplate{"D", "Help", {10, 10, 100, 50}, {}});
  EXPECT_EQ(system.chooseMenuCommand(screen, 10), MenuChoice::Blocked) << "a dialog is open";
  EXPECT_EQ(system.chooseMenuCommand(screen, 999), MenuChoice::NotFound);
  system.processPending();
  EXPECT_TRUE(take(main).empty());
  EXPECT_EQ(take(screen), (Events{"paint"}));
}

}  // namespace
}  // namespace mirrabel::ui
