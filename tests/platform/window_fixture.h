#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui::testing {

// The commands of the tests' buttons. The platform gives a command number no
// meaning, and the program's names for them lie in core, a layer these tests
// cannot see; so they have names of their own here, on the program's numbers
// for the same kind of button, so that a journal reads as the program's.
inline constexpr int kOpenScreen = 1000;
inline constexpr int kOpenPatterns = 1005;
inline constexpr int kExitProgram = 1010;
inline constexpr int kExitScreen = 1013;
inline constexpr int kNumberDown = 1015;
inline constexpr int kNumberUp = 1016;
// Sent without a source, as a date screen sends its arrow keys' steps: one
// the screen answers, and one only the main window answers.
inline constexpr int kScreenOwnCommand = 11116;
inline constexpr int kMainWindowOwnCommand = 11117;
// A number no window answers.
inline constexpr int kUnknownCommand = 4242;

// A window that writes down what reaches it and paints its client area in one
// colour, so a test can see which paint ran, where, and in which order.
class RecordingWindow : public Window {
 public:
  RecordingWindow(WindowSystem& system, std::string caption, Window* parent,
                  const MenuResource* menu = nullptr, std::set<int> handled = {},
                  CloseBox closeBox = CloseBox::No)
      : Window(system, std::move(caption), parent, menu, closeBox), handled_(std::move(handled)) {}

  std::vector<std::string> events;
  // When set, also gets every event as "caption: event", across windows.
  std::vector<std::string>* journal = nullptr;
  std::vector<Rect> paintClips;
  gfx::Color paintColor{0, 0, 255};
  bool fillOnPaint = true;

 protected:
  void paint(gfx::DrawContext& dc) override {
    note("paint");
    paintClips.push_back(dc.clipRect());
    if (!fillOnPaint) return;
    dc.selectPen(gfx::Pen{gfx::PenStyle::Solid, 1, paintColor});
    dc.selectBrush(gfx::Brush{paintColor});
    dc.rectangle({0, 0, clientRect().right, clientRect().bottom});
  }
  bool onCommand(int command, const Button* source) override {
    note("command " + std::to_string(command) +
         (source != nullptr ? " from button " + std::to_string(source->id()) : ""));
    return handled_.contains(command);
  }
  void onLeftButtonDown(Point client) override {
    note("press " + std::to_string(client.x) + "," + std::to_string(client.y));
  }
  void onDestroy() override { note("destroy"); }

  void note(std::string event) {
    if (journal != nullptr) journal->push_back(caption() + ": " + event);
    events.push_back(std::move(event));
  }

 private:
  std::set<int> handled_;
};

// The events a RecordingWindow notes for a command without a source, and for
// the press of the button that sends it.
inline std::string commandEvent(int command) {
  return "command " + std::to_string(command);
}
inline std::string buttonEvent(int command) {
  return commandEvent(command) + " from button " + std::to_string(command);
}

// Drops the events seen so far and returns them.
inline std::vector<std::string> take(RecordingWindow& window) {
  std::vector<std::string> seen;
  seen.swap(window.events);
  return seen;
}

// A client pixel of a full window on the screen.
inline Point onScreen(int clientX, int clientY) {
  return {clientX + kClientAreaOnScreen.left, clientY + kClientAreaOnScreen.top};
}

inline void click(WindowSystem& system, Point at) {
  system.mouseDown(at);
  system.mouseUp(at);
  system.processPending();
}

}  // namespace mirrabel::ui::testing
