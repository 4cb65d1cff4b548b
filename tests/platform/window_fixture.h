#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui::testing {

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
  std::vector<gfx::Rect> paintClips;
  gfx::Color paintColor{0, 0, 255};
  bool fillOnPaint = true;

 protected:
  void paint(gfx::DrawContext& dc) override {
    note("paint");
    paintClips.push_back(dc.clipRect());
    if (!fillOnPaint) return;
    dc.selectPen(gfx::Pen{gfx::PenStyle::Solid, 1, paintColor});
    dc.selectBrush(gfx::Brush{paintColor});
    dc.rectangle(0, 0, clientRect().right, clientRect().bottom);
  }
  bool onCommand(int command, const Button* source) override {
    note("command " + std::to_string(command) +
         (source != nullptr ? " from button " + std::to_string(source->id()) : ""));
    return handled_.contains(command);
  }
  void onLeftButtonDown(gfx::Point client) override {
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

// Drops the events seen so far and returns them.
inline std::vector<std::string> take(RecordingWindow& window) {
  std::vector<std::string> seen;
  seen.swap(window.events);
  return seen;
}

// A client pixel of a full window on the screen.
inline gfx::Point onScreen(int clientX, int clientY) {
  return {clientX + kClientAreaOnScreen.left, clientY + kClientAreaOnScreen.top};
}

inline void click(WindowSystem& system, gfx::Point at) {
  system.mouseDown(at);
  system.mouseUp(at);
  system.processPending();
}

}  // namespace mirrabel::ui::testing
