/*
 * Covers the hooks a program can put in front of the window system, one that sees keys before the
 * windows do and one that is asked before a quit, and the choice of the scale for a given display
 * size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Key.h"
#include "platform/Window.h"
#include "platform/WindowScale.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;

TEST(WindowShortcuts, TheHandlerSeesEveryKeyFirstAndTakesOnlyItsOwn) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  main.addButton(testing::kOpenScreen, "Open", {10, 10, 100, 40});
  std::vector<Key> seen;
  system.setShortcutHandler([&](Key key) {
    seen.push_back(key);
    // True means the key is taken and goes no further; false passes it on to the active window.
    return key == Key::F12;
  });

  system.keyDown(Key::F12);
  system.keyDown(Key::Tab);
  system.keyDown(Key::Space);
  system.processPending();
  EXPECT_EQ(seen, (std::vector<Key>{Key::F12, Key::Tab, Key::Space}));
  // F12 was taken; Tab and Space went on to the window and pressed its button.
  EXPECT_EQ(main.events,
            (std::vector<std::string>{testing::buttonEvent(testing::kOpenScreen), "paint"}));
}

TEST(WindowShortcuts, QuitRunsTheQuitHandlerBeforeTheMainWindowCloses) {
  WindowSystem system;
  std::vector<std::string> journal;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  auto& screen = system.open<RecordingWindow>("Screen", &main);
  main.journal = &journal;
  screen.journal = &journal;
  bool goOn = false;
  // Captures goOn by reference, so the same handler refuses the first quit and allows the second.
  // When it agrees it closes the screen itself, which puts that destroy before Main's.
  system.setQuitHandler([&] {
    journal.push_back("quit handler");
    if (goOn) screen.close();
    return goOn;
  });
  system.quit();
  EXPECT_FALSE(system.hasQuit()) << "the handler held the quit back";
  goOn = true;
  system.quit();
  EXPECT_TRUE(system.hasQuit());
  EXPECT_EQ(journal, (std::vector<std::string>{"quit handler", "quit handler", "Screen: destroy",
                                               "Main: destroy"}));
}

TEST(WindowShortcuts, TheScaleIsTheLargestWholeNumberThatFits) {
  struct Case {
    int width, height, scale;
  };
  // The screen is 640 by 480 and the tighter side decides: 1920 x 1053 fits three times across but
  // only twice down, giving 2. At 320 x 200 not even one fits, and the scale stays at 1.
  const Case cases[] = {
      {1280, 1024, 2}, {1920, 1053, 2}, {1920, 1440, 3}, {3840, 2112, 4}, {1279, 1024, 1},
      {1280, 959, 1},  {1920, 960, 2},  {800, 600, 1},   {320, 200, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(largestScaleThatFits(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace mirrabel::ui
