/*
 * Checks that an open dialog keeps input and focus away from its owner and gives them back when it
 * ends. The fixture opens one owner screen with a focused button; the tests lay a dialog over it,
 * send keys and clicks through the WindowSystem and look at the focus, the pixels or the owner's
 * recorded events. take hands out the events recorded so far and empties the record, so a call
 * whose result is unused drops what the setup caused.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;
using testing::take;
using Events = std::vector<std::string>;

DialogTemplate helpTemplate() {
  return {"DIALOG_1",
          "Frequency Analyses Help",
          {78, 14, 164, 45},
          {{DialogControl::Kind::Text,
            "Analyze how many Times Numbers were drawn during Indicated Period of Time.",
            {6, 3, 157, 18}},
           {DialogControl::Kind::Button, "OK", {62, 23, 40, 18}, Dialog::kOk}}};
}

class DialogModal : public ::testing::Test {
 protected:
  // The click gives the button the focus, which later checks expect back when a dialog has ended.
  DialogModal() : owner_(system_.open<RecordingWindow>("Screen", nullptr)) {
    owner_.addButton(testing::kNumberUp, "Number UP", {10, 400, 110, 430});
    testing::click(system_, owner_.button(testing::kNumberUp)->centreOnScreen());
    take(owner_);
  }

  // All events are delivered before anything pending is processed, so a press and its release
  // arrive as one batch.
  void input(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) system_.deliver(e);
    system_.processPending();
  }

  // Must stay declared before owner_: members are initialised in the order of their declaration,
  // and owner_ is bound to a window that system_ opens.
  WindowSystem system_;
  RecordingWindow& owner_;
};

TEST_F(DialogModal, OpensAtOnceOnTopWithTheFocusOnOk) {
  // Nothing is processed between opening and the checks that follow: activity, caption and focus
  // have to be right when openDialog returns, and only the pixels further down need
  // processPending.
  Dialog& dialog = system_.openDialog(owner_, helpTemplate());
  EXPECT_EQ(system_.activeDialog(), &dialog);
  EXPECT_EQ(system_.activeScreen(), &owner_) << "a dialog is not a screen";
  EXPECT_EQ(system_.windows(), (std::vector<Window*>{&owner_}));
  EXPECT_EQ(dialog.caption(), "Frequency Analyses Help");
  EXPECT_EQ(dialog.templateName(), "DIALOG_1");
  ASSERT_NE(dialog.button(1), nullptr);
  EXPECT_EQ(dialog.button(1)->text(), "OK");
  EXPECT_EQ(system_.focusedButton(), dialog.button(1));

  system_.processPending();
  const gfx::Surface& screen = system_.compose();
  const Rect caption = dialog.frameOnScreen();
  EXPECT_EQ(screen.pixel(caption.left + 40, caption.top + 5), (gfx::Color{0, 0, 128}));
  EXPECT_EQ(screen.pixel(100, 2), (gfx::Color{128, 128, 128})) << "the owner is inactive now";
}

// A screen alone is shown from its own pixels, its buttons drawn into them;
// under a dialog the same button shows without the focus, and with it again
// once the dialog ends: nothing a picture showed before lingers in the next.
TEST_F(DialogModal, TheButtonsBeneathShowTheirStateOfTheMoment) {
  system_.processPending();
  const Rect place = owner_.button(testing::kNumberUp)->rectOnScreen();
  const auto buttonPixels = [&] {
    const gfx::Surface& screen = system_.compose();
    std::vector<gfx::Color> pixels;
    for (int y = place.top; y < place.bottom; ++y) {
      for (int x = place.left; x < place.right; ++x) pixels.push_back(screen.pixel(x, y));
    }
    return pixels;
  };
  const std::vector<gfx::Color> focused = buttonPixels();

  Dialog& dialog = system_.openDialog(owner_, helpTemplate());
  system_.processPending();
  // The dialog must not lie over the button, or the pixels would differ because they are covered
  // and not because the focus has moved.
  ASSERT_TRUE(dialog.frameOnScreen().intersected(place).isEmpty());
  const std::vector<gfx::Color> beneath = buttonPixels();
  EXPECT_NE(beneath, focused) << "the focus moved to the dialog's OK";

  system_.keyDown(Key::Escape);
  system_.processPending();
  EXPECT_EQ(buttonPixels(), focused);
}

TEST_F(DialogModal, EndsOnEnterEscapeCloseBoxOrOk) {
  struct Case {
    const char* how;
    std::function<void(WindowSystem&, Dialog&)> act;
    int endedWith;
  };
  const Case cases[] = {
      {"Enter", [](WindowSystem& s, Dialog&) { s.keyDown(Key::Enter); }, Dialog::kOk},
      {"Space on OK", [](WindowSystem& s, Dialog&) { s.keyDown(Key::Space); }, Dialog::kOk},
      {"Escape", [](WindowSystem& s, Dialog&) { s.keyDown(Key::Escape); }, Dialog::kCancel},
      {"OK",
       [](WindowSystem& s, Dialog& d) {
         s.mouseDown(d.button(1)->centreOnScreen());
         s.mouseUp(d.button(1)->centreOnScreen());
       },
       Dialog::kOk},
      {"close box",
       [](WindowSystem& s, Dialog& d) {
         const Point box{d.frameOnScreen().left + 10, d.frameOnScreen().top + 10};
         s.mouseDown(box);
         s.mouseUp(box);
       },
       Dialog::kCancel},
  };
  for (const Case& c : cases) {
    Dialog& dialog = system_.openDialog(owner_, helpTemplate());
    std::vector<int> ended;
    dialog.whenEnded([&](int command) {
      EXPECT_FALSE(dialog.isOpen()) << "told once it is closed";
      ended.push_back(command);
    });
    system_.processPending();
    // Taken while the dialog is still up, for use after it has closed. The frame is cut to the
    // owner's client area and moved to count from that area's corner, as the clips in paintClips
    // do: with a corner at (4, 40), screen point (160, 100) would become (156, 60).
    const Rect client = owner_.clientOnScreen();
    const Rect covered =
        dialog.frameOnScreen().intersected(client).translated(-client.left, -client.top);
    take(owner_);

    c.act(system_, dialog);
    system_.processPending();
    EXPECT_EQ(system_.activeDialog(), nullptr) << c.how;
    EXPECT_EQ(ended, (std::vector<int>{c.endedWith})) << c.how;
    EXPECT_EQ(take(owner_), (Events{"paint"})) << c.how << ": the uncovered part is repainted";
    EXPECT_EQ(owner_.paintClips.back(), covered) << c.how;
    EXPECT_EQ(system_.focusedButton(), owner_.button(testing::kNumberUp)) << c.how;
  }
}

TEST_F(DialogModal, WindowBeneathTakesNoInput) {
  system_.openDialog(owner_, helpTemplate());
  system_.processPending();
  take(owner_);
  const Point ownerButton = owner_.button(testing::kNumberUp)->centreOnScreen();
  input({MouseDown{ownerButton}, MouseUp{ownerButton}});
  input({MouseDown{testing::onScreen(5, 5)}, MouseUp{testing::onScreen(5, 5)}});
  input({KeyDown{Key::F10}, KeyDown{Key::Down}});
  EXPECT_FALSE(system_.isMenuOpen());
  // OK is the only button in the dialog, so each Tab comes back to it; focus that left the dialog
  // could land on Number UP.
  input({KeyDown{Key::Tab}, KeyDown{Key::Tab}});
  EXPECT_EQ(system_.focusedButton()->id(), Dialog::kOk) << "Tab stays inside the dialog";
  EXPECT_TRUE(take(owner_).empty());
  ASSERT_NE(system_.activeDialog(), nullptr);
}

TEST_F(DialogModal, ClosingTheOwnerEndsItsDialog) {
  std::vector<std::string> journal;
  owner_.journal = &journal;
  system_.openDialog(owner_, helpTemplate());
  // No processPending follows: the dialog is gone when close returns. The owner is the only
  // screen, so closing it also quits the system.
  owner_.close();
  EXPECT_EQ(system_.activeDialog(), nullptr);
  EXPECT_EQ(journal, (Events{"Screen: destroy"}));
  EXPECT_TRUE(system_.hasQuit());
}

}  // namespace
}  // namespace mirrabel::ui
