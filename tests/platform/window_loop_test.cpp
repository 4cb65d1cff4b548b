/*
 * Runs the message loop on scripted mouse input and checks what the windows handled, in which
 * order, and which frame was presented last. The windows write to a journal held by the test, so
 * the order can still be read after the loop has destroyed them. One test ends through a button,
 * the other by running out of input.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessFrontEnd.h"
#include "platform/Window.h"
#include "platform/WindowFrontEnd.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;
using testing::take;
using Events = std::vector<std::string>;

// Its Exit Program button closes the window.
class ExitingWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;

 protected:
  bool onCommand(int command, const Button* source) override {
    // Recorded before closing, so that the button event stands ahead of the destroy in the
    // journal.
    RecordingWindow::onCommand(command, source);
    if (command == testing::kExitProgram) close();
    return true;
  }
};

TEST(WindowLoop, HandlesPresentsAndWaitsUntilTheMainWindowIsGone) {
  WindowSystem system;
  auto& main = system.open<ExitingWindow>("Quorvane 'Mirrabel' Analyzer", nullptr);
  main.addButton(testing::kExitProgram, "Exit Program", {259, 260, 379, 330});
  const Point exit = main.button(testing::kExitProgram)->centreOnScreen();
  const Point elsewhere = testing::onScreen(20, 20);
  // The fifth input follows the click that ends the program: were it still handled, a second
  // "press 20,20" would show in the journal.
  HeadlessFrontEnd frontEnd({MouseDown{elsewhere}, MouseUp{elsewhere}, MouseDown{exit},
                             MouseUp{exit}, MouseDown{elsewhere}});
  std::vector<std::string> journal;
  main.journal = &journal;

  runMessageLoop(system, frontEnd);
  EXPECT_TRUE(system.hasQuit());
  EXPECT_EQ(
      journal,
      (Events{"Quorvane 'Mirrabel' Analyzer: paint", "Quorvane 'Mirrabel' Analyzer: press 20,20",
              "Quorvane 'Mirrabel' Analyzer: " + testing::buttonEvent(testing::kExitProgram),
              "Quorvane 'Mirrabel' Analyzer: destroy"}));
  // Four inputs are waited for; the fourth, the release over the button, closes the window, so no
  // fifth frame is made.
  EXPECT_EQ(frontEnd.presentCount(), 4) << "one frame before each wait";
  EXPECT_EQ(frontEnd.lastTitle(), "Quorvane 'Mirrabel' Analyzer");
  EXPECT_EQ(frontEnd.lastFrame().pixel(100, 2), (gfx::Color{0, 0, 128}));
}

TEST(WindowLoop, EndOfInputClosesTheMainWindow) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  auto& screen = system.open<RecordingWindow>("Frequency Analyzer", &main);
  std::vector<std::string> journal;
  main.journal = &journal;
  screen.journal = &journal;
  HeadlessFrontEnd frontEnd;
  runMessageLoop(system, frontEnd);
  EXPECT_EQ(frontEnd.lastTitle(), "Frequency Analyzer") << "titled with the active screen";
  // Main lies covered and so never paints, and the screen opened over it is destroyed first.
  EXPECT_EQ(journal,
            (Events{"Frequency Analyzer: paint", "Frequency Analyzer: destroy", "Main: destroy"}));
  EXPECT_TRUE(system.hasQuit());
}

}  // namespace
}  // namespace mirrabel::ui
