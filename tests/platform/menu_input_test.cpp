/*
 * Plays mouse and key events into a WindowSystem that shows one window with the sample menu, then
 * checks whether the menu is still open and which events the window recorded. The fixture lays the
 * menu out a second time in SampleMenuPlaces, so the tests aim at computed centres and not at
 * fixed coordinates. Events go in through input() or keys(), which run the pending work
 * afterwards, because a chosen command is posted to the window and arrives only then. Each
 * take(window_) is compared with just what was recorded since the one before it.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::buttonEvent;
using testing::centre;
using testing::commandEvent;
using testing::kAboutItem;
using testing::kCloseItem;
using testing::kOpenItem;
using testing::kRunItem;
using testing::numberItem;
using testing::RecordingWindow;
using testing::SampleMenuPlaces;
using testing::take;
using Events = std::vector<std::string>;

// A button beside the menu, under where its pop-ups open.
constexpr int kButton = 5;

class MenuInput : public ::testing::Test {
 protected:
  MenuInput()
      : resource_(testing::sampleMenu()),
        window_(system_.open<RecordingWindow>("Main", nullptr, &resource_)),
        places_(window_.menu()) {
    // Whatever opening the window records is run and taken here, so that a test starts with an
    // empty record.
    system_.processPending();
    take(window_);
  }

  // The whole gesture is delivered before pending work runs, so nothing it posts can arrive
  // between a press and its release.
  void input(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) system_.deliver(e);
    system_.processPending();
  }
  void keys(std::initializer_list<Key> keys) {
    for (Key k : keys) system_.keyDown(k);
    system_.processPending();
  }

  // The order of these members matters: system_ opens the window with the address of resource_,
  // and places_ reads that window's menu. They are built in this order and destroyed in reverse,
  // so resource_ outlives the system that was given its address.
  MenuResource resource_;
  WindowSystem system_;
  RecordingWindow& window_;
  SampleMenuPlaces places_;
};

TEST_F(MenuInput, ClickOpensThePopupAndAClickOnALineChoosesIt) {
  const Point file = centre(places_.bar[0]);
  input({MouseDown{file}, MouseUp{file}});
  EXPECT_TRUE(system_.isMenuOpen()) << "released on its bar item: the pop-up stays open";
  const Point open = centre(places_.file.items[0]);
  EXPECT_EQ(system_.compose().pixel(places_.file.box.left + 1, places_.file.box.top + 1),
            (gfx::Color{255, 255, 255}))
      << "the pop-up shows over the window";
  EXPECT_TRUE(take(window_).empty());

  input({MouseMove{open}, MouseDown{open}, MouseUp{open}});
  EXPECT_FALSE(system_.isMenuOpen());
  EXPECT_EQ(take(window_), (Events{commandEvent(kOpenItem)}))
      << "posted to the menu's window, no source";
}

TEST_F(MenuInput, DragThroughNestedPopupsAndReleaseOnTheItem) {
  input({MouseDown{centre(places_.bar[0])}, MouseMove{centre(places_.file.items[2])},
         MouseMove{centre(places_.numbers.items[1])},
         MouseMove{centre(places_.highNumbers.items[1])},
         MouseUp{centre(places_.highNumbers.items[1])}});
  EXPECT_EQ(take(window_), (Events{commandEvent(numberItem(9))}));
  EXPECT_FALSE(system_.isMenuOpen());
}

TEST_F(MenuInput, GreyedItemIsNotChosen) {
  window_.setCommandEnabled(kCloseItem, false);
  window_.setCommandEnabled(kRunItem, false);
  const Point close = centre(places_.file.items[1]);
  input({MouseDown{centre(places_.bar[0])}, MouseMove{close}, MouseUp{close}});
  EXPECT_FALSE(system_.isMenuOpen()) << "a release on a greyed item closes the menu";
  const Point run = centre(places_.bar[1]);
  input({MouseDown{run}, MouseUp{run}});
  // F10 has to open the menu here; had the click on the greyed Run left it open, F10 would have
  // closed it and the check below would fail. The first Down opens File on Open, the second
  // reaches the greyed Close.
  keys({Key::F10, Key::Down, Key::Down, Key::Enter});
  EXPECT_TRUE(system_.isMenuOpen()) << "Enter on a greyed item does nothing";
  EXPECT_TRUE(take(window_).empty());
}

TEST_F(MenuInput, SecondClickOnTheBarItemOrAClickOutsideClosesTheMenu) {
  const Point file = centre(places_.bar[0]);
  input({MouseDown{file}, MouseUp{file}, MouseDown{file}, MouseUp{file}});
  EXPECT_FALSE(system_.isMenuOpen());

  const Point client = testing::onScreen(400, 300);
  input({MouseDown{file}, MouseUp{file}, MouseDown{client}, MouseUp{client}});
  EXPECT_FALSE(system_.isMenuOpen());
  EXPECT_TRUE(take(window_).empty()) << "the press that closes the menu goes nowhere else";

  // The button is held from the title to the client area, so here the release closes the menu and
  // not a second press.
  input({MouseDown{file}, MouseMove{client}, MouseUp{client}});
  EXPECT_FALSE(system_.isMenuOpen()) << "released away from the menu";
}

// With a title selected but no pop-up open, a press beside the bar closes the menu and still
// reaches what lies under it. A press that closes an open pop-up is used up instead.
TEST_F(MenuInput, APressBesideTheBarAfterEscapeOrF10ClosesTheMenuAndIsNotLost) {
  window_.addButton(kButton, "Five", {100, 100, 200, 140});
  const Point file = centre(places_.bar[0]);
  const Point button = window_.button(kButton)->centreOnScreen();
  input({MouseDown{file}, MouseUp{file}});
  keys({Key::Escape});
  ASSERT_TRUE(system_.isMenuOpen()) << "Escape closes the pop-up; the title stays selected";
  input({MouseDown{button}, MouseUp{button}});
  EXPECT_FALSE(system_.isMenuOpen());
  EXPECT_EQ(take(window_), (Events{buttonEvent(kButton)}));

  keys({Key::F10});
  // onScreen turns client coordinates into screen ones; the window records the press in client
  // coordinates again, hence 400,300.
  const Point client = testing::onScreen(400, 300);
  input({MouseDown{client}, MouseUp{client}});
  EXPECT_FALSE(system_.isMenuOpen());
  EXPECT_EQ(take(window_), (Events{"press 400,300"}));

  keys({Key::F10});
  input({MouseDown{file}, MouseUp{file}});
  EXPECT_TRUE(system_.isMenuOpen()) << "a press on a title still opens its pop-up";
  EXPECT_TRUE(take(window_).empty());
}

TEST_F(MenuInput, MovingAlongTheBarSwitchesTheOpenPopup) {
  const Point file = centre(places_.bar[0]);
  const Point help = centre(places_.bar[2]);
  input({MouseDown{file}, MouseUp{file}, MouseMove{help}});
  // SampleMenuPlaces has no place for Help's pop-up, so it is worked out here from the bar
  // rectangle, as the fixture does for File.
  const PopupLayout helpPopup = layoutBarPopup(window_.menu().bar()[2].children, places_.bar[2]);
  const Point about = centre(helpPopup.items[0]);
  input({MouseMove{about}, MouseDown{about}, MouseUp{about}});
  EXPECT_EQ(take(window_), (Events{commandEvent(kAboutItem)}));
}

TEST_F(MenuInput, BarCommandItemIsChosenByClickOrEnter) {
  const Point run = centre(places_.bar[1]);
  input({MouseDown{run}, MouseUp{run}});
  // F10 selects File and Right moves to Run; having no pop-up, Run is chosen by the first Enter.
  keys({Key::F10, Key::Right, Key::Enter});
  EXPECT_EQ(take(window_), (Events{commandEvent(kRunItem), commandEvent(kRunItem)}));
}

TEST_F(MenuInput, KeyboardWalksIntoNestedPopupsAndChooses) {
  struct Case {
    const char* walk;
    std::vector<Key> keys;
    Events expected;
    bool stillOpen;
  };
  // Each walk starts from a closed menu with F10 selecting File. In the "Up wraps" case Down opens
  // File on Open, Up wraps to Numbers, Right opens it on "1-7", Down goes to "8-9", Enter opens
  // that on 8, and Down and Enter choose 9. Walks along the bar need two steps between File and
  // Help, as Run lies between them.
  const Case cases[] = {
      {"Down opens, Down moves",
       {Key::F10, Key::Down, Key::Down, Key::Enter},
       {commandEvent(kCloseItem)},
       false},
      {"nothing chosen yet", {Key::F10, Key::Down, Key::Down}, {}, true},
      {"first line", {Key::F10, Key::Down, Key::Enter}, {commandEvent(kOpenItem)}, false},
      {"Enter opens the pop-up",
       {Key::F10, Key::Enter, Key::Enter},
       {commandEvent(kOpenItem)},
       false},
      {"Up wraps to the last line, Right opens it, Down and Enter go deeper",
       {Key::F10, Key::Down, Key::Up, Key::Right, Key::Down, Key::Enter, Key::Down, Key::Enter},
       {commandEvent(numberItem(9))},
       false},
      {"Left closes the nested pop-up only",
       {Key::F10, Key::Down, Key::Up, Key::Right, Key::Left, Key::Enter, Key::Enter, Key::Up,
        Key::Enter},
       {commandEvent(numberItem(7))},
       false},
      {"Escape closes one level at a time",
       {Key::F10, Key::Down, Key::Up, Key::Right, Key::Right, Key::Escape, Key::Escape, Key::Up,
        Key::Enter},
       {commandEvent(kCloseItem)},
       false},
      {"Escape from the bar leaves the menu",
       {Key::F10, Key::Down, Key::Escape, Key::Escape},
       {},
       false},
      {"F10 again leaves the menu", {Key::F10, Key::F10, Key::Enter}, {}, false},
      {"Left on the bar wraps to Help",
       {Key::F10, Key::Left, Key::Down, Key::Enter},
       {commandEvent(kAboutItem)},
       false},
      {"Right on a command line moves to the next pop-up",
       {Key::F10, Key::Down, Key::Right, Key::Right, Key::Enter, Key::Enter},
       {commandEvent(kAboutItem)},
       false},
      {"Left in a top pop-up moves to the previous one",
       {Key::F10, Key::Right, Key::Right, Key::Down, Key::Left, Key::Left, Key::Enter, Key::Enter},
       {commandEvent(kOpenItem)},
       false},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) system_.keyDown(k);
    system_.processPending();
    EXPECT_EQ(take(window_), c.expected) << c.walk;
    EXPECT_EQ(system_.isMenuOpen(), c.stillOpen) << c.walk;
    // F10 toggles: it closes a menu the walk left open, but opens one that was already closed, and
    // then a second F10 is needed. Without this the next walk would start in the wrong state.
    keys({Key::F10});
    if (system_.isMenuOpen()) keys({Key::F10});
  }
}

TEST_F(MenuInput, WindowTakesNoOtherInputWhileItsMenuIsOpen) {
  window_.addButton(kButton, "Five", {100, 100, 200, 140});
  // Down matters: it opens a pop-up. With F10 alone the press on the button below would go through
  // to it.
  keys({Key::F10, Key::Down});
  const Point button = window_.button(kButton)->centreOnScreen();
  keys({Key::Tab, Key::Space});
  EXPECT_EQ(system_.focusedButton(), nullptr);
  input({MouseDown{button}, MouseUp{button}});
  EXPECT_TRUE(take(window_).empty());
}

}  // namespace
}  // namespace mirrabel::ui
