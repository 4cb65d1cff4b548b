#pragma once

#include <string>

#include "base/Geometry.h"

namespace mirrabel::ui {

class Window;

// A push button on a window's client area. A click (press and release over
// it, or Space/Enter while it has the focus) sends its id as a command to its
// window with the button as the source. Windows create buttons with
// Window::addButton and own them.
class Button {
 public:
  Button(Window& window, int id, std::string text, Rect client);
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  Window& window() const { return window_; }
  int id() const { return id_; }
  const std::string& text() const { return text_; }
  // In client pixels of its window.
  Rect rect() const { return rect_; }
  Rect rectOnScreen() const;
  // Where a script presses it.
  Point centreOnScreen() const;

  // True while the mouse button that went down on it is held over it.
  bool isPressed() const { return pressed_; }

 private:
  friend class WindowSystem;

  Window& window_;
  int id_;
  std::string text_;
  Rect rect_;
  bool pressed_ = false;
};

}  // namespace mirrabel::ui
