/*
 * Feeds mouse and key input to a WindowSystem and compares what its windows note down, together
 * with the focus, the pressed look and the quit state. Most tests open windows, call
 * processPending and drop the events so far, so that later comparisons hold only what the input
 * caused; they call processPending again before they read the effect of a gesture. Small
 * subclasses of RecordingWindow take keys, open a window, send a further command or close
 * themselves, to show how commands and focus travel between windows.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::buttonEvent;
using testing::commandEvent;
using testing::kExitProgram;
using testing::kExitScreen;
using testing::kMainWindowOwnCommand;
using testing::kNumberDown;
using testing::kOpenPatterns;
using testing::kOpenScreen;
using testing::kScreenOwnCommand;
using testing::kUnknownCommand;
using testing::onScreen;
using testing::RecordingWindow;
using testing::take;
using Events = std::vector<std::string>;

// A button of its own at client (100, 100)-(200, 135).
constexpr int kSeven = 7;
constexpr Rect kButton{100, 100, 200, 135};

TEST(WindowInput, ButtonSendsItsCommandOnlyWhenPressedAndReleasedOverIt) {
  const Point inside = onScreen(150, 120);
  const Point elsewhere = onScreen(300, 300);
  struct Case {
    const char* gesture;
    std::vector<InputEvent> input;
    Events expected;
  };
  // A button's id is also the command it sends, so buttonEvent(kSeven) reads "command 7 from
  // button 7". Only a press outside the button reaches the window as a press, in client
  // coordinates; one on the button does not, even if the release goes astray.
  const Case cases[] = {
      {"press and release inside", {MouseDown{inside}, MouseUp{inside}}, {buttonEvent(kSeven)}},
      {"release outside", {MouseDown{inside}, MouseUp{elsewhere}}, {}},
      {"out and back in before the release",
       {MouseDown{inside}, MouseMove{elsewhere}, MouseMove{inside}, MouseUp{inside}},
       {buttonEvent(kSeven)}},
      {"pressed elsewhere, released inside",
       {MouseDown{elsewhere}, MouseUp{inside}},
       {"press 300,300"}},
      {"release only", {MouseUp{inside}}, {}},
  };
  for (const Case& c : cases) {
    WindowSystem system;
    auto& main = system.open<RecordingWindow>("Main", nullptr);
    main.addButton(kSeven, "Seven", kButton);
    system.processPending();
    // Drops the first paint, which would otherwise head the events of each case.
    take(main);
    for (const InputEvent& event : c.input) system.deliver(event);
    system.processPending();
    EXPECT_EQ(take(main), c.expected) << c.gesture;
  }
}

TEST(WindowInput, ButtonLooksPressedWhileTheMouseIsDownOverIt) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  Button& button = main.addButton(kSeven, "Seven", kButton);
  const Point inside = onScreen(150, 120);
  system.mouseDown(inside);
  system.processPending();
  EXPECT_TRUE(button.isPressed());
  // The point is client (150 - 49, 120 - 19) = (101, 101), one pixel in from the button's top left
  // corner, where the edge looks different while pressed.
  const gfx::Color pressedEdge = system.compose().pixel(inside.x - 49, inside.y - 19);
  system.mouseMove(onScreen(300, 300));
  system.processPending();
  EXPECT_FALSE(button.isPressed());
  EXPECT_NE(system.compose().pixel(inside.x - 49, inside.y - 19), pressedEdge);
  system.mouseMove(inside);
  system.processPending();
  EXPECT_TRUE(button.isPressed());
  system.mouseUp(inside);
  system.processPending();
  EXPECT_FALSE(button.isPressed());
}

TEST(WindowInput, TabMovesTheFocusInCreationOrderAndSpaceOrEnterPresses) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  main.addButton(kOpenScreen, "A", {10, 10, 50, 30});
  main.addButton(kOpenPatterns, "B", {10, 40, 50, 60});
  main.addButton(kExitProgram, "C", {10, 70, 50, 90});
  // Gives 0 when no button has the focus; no button here has that id.
  auto focused = [&] {
    return system.focusedButton() != nullptr ? system.focusedButton()->id() : 0;
  };
  auto press = [&](Key key) {
    system.keyDown(key);
    system.processPending();
  };
  system.processPending();
  take(main);

  press(Key::Space);
  press(Key::Enter);
  EXPECT_EQ(focused(), 0);
  EXPECT_TRUE(take(main).empty()) << "no button is the default button";

  press(Key::Tab);
  EXPECT_EQ(focused(), kOpenScreen);
  press(Key::Space);
  press(Key::Tab);
  press(Key::Tab);
  EXPECT_EQ(focused(), kExitProgram);
  press(Key::Enter);
  press(Key::Tab);
  EXPECT_EQ(focused(), kOpenScreen) << "wraps around";
  press(Key::BackTab);
  EXPECT_EQ(focused(), kExitProgram);
  // The second button had the focus in between but sent nothing: Tab only moves the focus, and a
  // command needs Space or Enter.
  EXPECT_EQ(take(main), (Events{buttonEvent(kOpenScreen), buttonEvent(kExitProgram)}));

  testing::click(system, main.button(kOpenPatterns)->centreOnScreen());
  EXPECT_EQ(focused(), kOpenPatterns) << "a pressed button takes the focus";
  // RecordingWindow has no key handler of its own, so the arrow finds no taker and the focus
  // stays, unlike with KeyTakingWindow below.
  press(Key::Left);
  press(Key::Escape);
  EXPECT_EQ(focused(), kOpenPatterns);
}

std::string nameOf(Key key) {
  switch (key) {
    case Key::Space:
      return "Space";
    case Key::Enter:
      return "Enter";
    case Key::Left:
      return "Left";
    case Key::Down:
      return "Down";
    // Keys without a name here still leave an event, so one that reaches the window unexpectedly
    // breaks a comparison.
    default:
      return "another key";
  }
}

// Takes the keys that come to it, except Enter, and writes down the focus
// changes among its buttons.
// The event a KeyTakingWindow notes when the focus moves to button `id`, 0
// for none.
std::string focusEvent(int id) {
  return "focus " + std::to_string(id);
}

class KeyTakingWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;

 protected:
  // The result says whether the window used the key. Because Left counts as used, it takes the
  // focus away from a button; Enter is noted but counts as unused.
  bool onKeyDown(Key key) override {
    note("key " + nameOf(key));
    return key != Key::Enter;
  }
  // Asks for the focus as it now stands, where null means that no button holds it and is noted as
  // "focus 0".
  void onButtonFocusChanged() override {
    note(focusEvent(focusedButton() != nullptr ? focusedButton()->id() : 0));
  }
};

TEST(WindowInput, KeysTheButtonsDoNotUseGoToTheWindowAndArrowsTakeTheFocusFromThem) {
  WindowSystem system;
  const MenuResource menu = testing::sampleMenu();
  auto& main = system.open<KeyTakingWindow>("Main", nullptr, &menu);
  main.addButton(kOpenScreen, "A", {10, 10, 50, 30});
  main.addButton(kOpenPatterns, "B", {10, 40, 50, 60});
  auto press = [&](Key key) {
    system.keyDown(key);
    system.processPending();
  };
  system.processPending();
  take(main);

  press(Key::Space);
  press(Key::Enter);
  press(Key::Down);
  EXPECT_EQ(take(main), (Events{"key Space", "key Enter", "key Down"}))
      << "no button holds the focus: the window gets them";

  press(Key::Tab);
  press(Key::Space);
  press(Key::Tab);
  press(Key::Enter);
  // No "key Tab" appears, although this window would have taken it: Tab moves the focus among the
  // buttons without asking onKeyDown. Nor do Space and Enter reach it while a button is focused.
  EXPECT_EQ(take(main), (Events{focusEvent(kOpenScreen), buttonEvent(kOpenScreen),
                                focusEvent(kOpenPatterns), buttonEvent(kOpenPatterns)}))
      << "a focused button takes Space and Enter";

  press(Key::Left);
  EXPECT_EQ(system.focusedButton(), nullptr);
  press(Key::Space);
  press(Key::Tab);
  // The window sees Left before the focus goes, hence "key Left" ahead of "focus 0". The Tab at
  // the end lands on A, not on the button after B, because the old place is forgotten.
  EXPECT_EQ(take(main), (Events{"key Left", focusEvent(0), "key Space", focusEvent(kOpenScreen)}))
      << "an arrow the window uses takes the focus; Tab starts again at the first button";

  testing::click(system, main.button(kOpenPatterns)->centreOnScreen());
  // The focus event comes first, as the press takes the focus and the command waits for the
  // release.
  EXPECT_EQ(take(main), (Events{focusEvent(kOpenPatterns), buttonEvent(kOpenPatterns)}));

  press(Key::F10);
  ASSERT_TRUE(system.isMenuOpen());
  press(Key::Down);
  EXPECT_TRUE(take(main).empty()) << "arrows in an open menu stay there";
}

// Opens a window of one button over itself on the command of its button A.
class OpeningWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;

 protected:
  bool onCommand(int command, const Button* source) override {
    if (command != kOpenScreen) return RecordingWindow::onCommand(command, source);
    // Runs inside the handler of A's command, so the new window takes the focus while that command
    // is still being handled.
    system().open<RecordingWindow>("Over", this).addButton(kExitScreen, "Exit", kButton);
    return true;
  }
};

TEST(WindowInput, TheFocusListenerHearsTheKeysThatMoveTheFocusWithinAWindow) {
  WindowSystem system;
  const MenuResource menu = testing::sampleMenu();
  auto& main = system.open<OpeningWindow>("Main", nullptr, &menu);
  main.addButton(kOpenScreen, "A", {10, 10, 50, 30});
  main.addButton(kOpenPatterns, "B", {10, 40, 50, 60});
  // Greys one menu item, to show below that the arrows still stop at it and that the listener is
  // told it is greyed.
  main.setCommandEnabled(testing::kCloseItem, false);
  std::vector<std::string> heard;
  system.setFocusListener([&heard](const std::string& text) { heard.push_back(text); });
  auto press = [&](std::initializer_list<Key> keys) {
    for (Key key : keys) {
      system.keyDown(key);
      system.processPending();
    }
    // Hands back what was heard and leaves the list empty, so each call reports only its own keys.
    return std::exchange(heard, {});
  };
  system.processPending();

  EXPECT_EQ(press({Key::Tab, Key::Tab, Key::BackTab, Key::Left}), (Events{"A", "B", "A"}))
      << "an arrow the window does not use moves nothing";
  // Seven keys, seven texts: the first Down enters the File menu at "Open", and the last Right
  // goes from the "Numbers menu" item into its submenu, to "1-7 menu".
  EXPECT_EQ(press({Key::F10, Key::Right, Key::Left, Key::Down, Key::Down, Key::Down, Key::Right}),
            (Events{"File menu", "Run", "File menu", "Open", "Close, greyed", "Numbers menu",
                    "1-7 menu"}));
  // Each Escape goes back one level: to the item that holds the submenu, to the menu bar, then to
  // button A, which had the focus before F10.
  EXPECT_EQ(press({Key::Escape, Key::Escape, Key::Escape}),
            (Events{"Numbers menu", "File menu", "A"}));
  // Space on A opens a window over it: the focus left A, but within no window.
  EXPECT_EQ(press({Key::Space}), Events{});
  EXPECT_EQ(press({Key::Tab, Key::Tab}), Events{"Exit"}) << "its one button keeps the focus";
}

TEST(WindowInput, PressesOnTheClientAreaReachOnlyTheTopWindow) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  system.processPending();
  // The client area starts at screen (1, 39), so (100, 100) arrives as 99,61. The next two clicks
  // miss it, one above and one to the left.
  testing::click(system, {100, 100});
  testing::click(system, {100, 10});
  testing::click(system, {0, 300});
  EXPECT_EQ(take(main), (Events{"paint", "press 99,61"})) << "caption and border take no press";

  auto& screen = system.open<RecordingWindow>("Screen", &main);
  system.processPending();
  testing::click(system, onScreen(0, 0));
  testing::click(system, onScreen(637, 439));
  EXPECT_EQ(take(screen), (Events{"paint", "press 0,0", "press 637,439"}));
  // Main lies under Screen: it gets neither the presses nor another paint.
  EXPECT_TRUE(take(main).empty());
}

// Answers a button by sending a command of its own without a source, as a
// date screen sends its arrow keys' steps.
class ForwardingScreen : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;

 protected:
  bool onCommand(int command, const Button* source) override {
    const bool handled = RecordingWindow::onCommand(command, source);
    // The command sent here comes back to this same method, as this window has the focus. It then
    // has no source, so this check is what stops the method from calling itself without end.
    if (source != nullptr) {
      const bool answered = system().sendCommand(kScreenOwnCommand);
      note(std::string("sent, ") + (answered ? "handled" : "not handled"));
    }
    return handled;
  }
};

TEST(WindowInput, CommandWithoutSourceGoesFromTheFocusUpToTheMainWindow) {
  WindowSystem system;
  std::vector<std::string> journal;
  auto& main =
      system.open<RecordingWindow>("Main", nullptr, nullptr, std::set<int>{kMainWindowOwnCommand});
  auto& screen =
      system.open<ForwardingScreen>("Screen", &main, nullptr, std::set<int>{kScreenOwnCommand});
  // Both windows write to one journal, which shows the order of events across them; their own
  // lists could not.
  main.journal = &journal;
  screen.journal = &journal;
  screen.addButton(kNumberDown, "Number DOWN", kButton);
  system.processPending();
  journal.clear();

  testing::click(system, screen.button(kNumberDown)->centreOnScreen());
  ASSERT_EQ(system.focusedButton(), screen.button(kNumberDown));
  // The screen returns false for the button's command, yet Main never hears of it: a button's
  // command is not passed up, while one without a source is.
  EXPECT_EQ(journal,
            (Events{"Screen: " + buttonEvent(kNumberDown),
                    "Screen: " + commandEvent(kScreenOwnCommand), "Screen: sent, handled"}))
      << "sent synchronously: the refresh is done before the sender goes on";
  journal.clear();

  EXPECT_TRUE(system.sendCommand(kMainWindowOwnCommand));
  EXPECT_FALSE(system.sendCommand(kUnknownCommand));
  // The screen is asked first, since the focus is in it. Main answers the first command, so
  // sendCommand gives true; the second is refused by both and gives false.
  EXPECT_EQ(journal, (Events{"Screen: " + commandEvent(kMainWindowOwnCommand),
                             "Main: " + commandEvent(kMainWindowOwnCommand),
                             "Screen: " + commandEvent(kUnknownCommand),
                             "Main: " + commandEvent(kUnknownCommand)}));
  journal.clear();

  screen.close();
  system.processPending();
  journal.clear();
  // With the screen gone the command starts at Main, which does not answer it. The same number was
  // handled while the screen was open.
  EXPECT_FALSE(system.sendCommand(kScreenOwnCommand));
  EXPECT_EQ(journal, (Events{"Main: " + commandEvent(kScreenOwnCommand)}));
}

// Closes itself from its own handler, as an Exit button does.
class ClosingScreen : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;

 protected:
  bool onCommand(int command, const Button* source) override {
    // Must come before close(), so that the command stands ahead of "destroy" in the journal.
    RecordingWindow::onCommand(command, source);
    close();
    return true;
  }
};

TEST(WindowInput, WindowClosedByItsOwnHandlerHandsTheFocusBack) {
  WindowSystem system;
  std::vector<std::string> journal;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  main.journal = &journal;
  Button& opener = main.addButton(kOpenPatterns, "Patterns", kButton);
  // Only gives the opener the focus; Main opens nothing by itself, and the test opens the screen
  // on the next line.
  testing::click(system, opener.centreOnScreen());
  auto& screen = system.open<ClosingScreen>("Screen", &main);
  screen.journal = &journal;
  screen.addButton(kExitScreen, "Exit", {10, 400, 100, 430});
  EXPECT_EQ(system.focusedButton(), nullptr) << "a new window holds the focus itself";
  system.processPending();
  journal.clear();

  testing::click(system, screen.button(kExitScreen)->centreOnScreen());
  // Main paints again because the screen no longer covers it.
  EXPECT_EQ(journal,
            (Events{"Screen: " + buttonEvent(kExitScreen), "Screen: destroy", "Main: paint"}));
  EXPECT_EQ(system.windows(), (std::vector<Window*>{&main}));
  EXPECT_EQ(system.focusedButton(), &opener);
  EXPECT_FALSE(system.hasQuit());
}

TEST(WindowInput, ClosingTheMainWindowDestroysEverythingOverItAndQuits) {
  WindowSystem system;
  std::vector<std::string> journal;
  auto& main =
      system.open<RecordingWindow>("Main", nullptr, nullptr, std::set<int>{}, CloseBox::Yes);
  auto& screen = system.open<RecordingWindow>("Screen", &main);
  auto& second = system.open<RecordingWindow>("Second", &screen);
  main.journal = &journal;
  screen.journal = &journal;
  second.journal = &journal;
  system.processPending();
  journal.clear();

  // Takes effect before it returns: the journal is compared without a processPending, and windows
  // go from the top down. They no longer exist afterwards, so their references must not be used;
  // the journal belongs to the test and can still be read.
  system.quit();
  EXPECT_EQ(journal, (Events{"Second: destroy", "Screen: destroy", "Main: destroy"}));
  EXPECT_TRUE(system.hasQuit());
  EXPECT_TRUE(system.windows().empty());
  // Must also cope with having no window left.
  system.processPending();
}

TEST(WindowInput, MainWindowCloseBoxEndsTheProgram) {
  WindowSystem system;
  auto& main =
      system.open<RecordingWindow>("Main", nullptr, nullptr, std::set<int>{}, CloseBox::Yes);
  // These are screen coordinates. The press is on the close box and the release further along the
  // caption, so nothing is closed, and the window itself notes no press.
  system.mouseDown({10, 9});
  system.mouseUp({300, 9});
  system.processPending();
  EXPECT_FALSE(system.hasQuit()) << "released away from the box";
  ASSERT_EQ(take(main), (Events{"paint"}));
  testing::click(system, {10, 9});
  EXPECT_TRUE(system.hasQuit());
}

}  // namespace
}  // namespace mirrabel::ui
