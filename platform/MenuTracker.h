#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "platform/Key.h"
#include "platform/Menu.h"
#include "platform/MenuLayout.h"
#include "platform/Surface.h"

namespace mirrabel::ui {

class Window;

// The open menu of one window: which bar item is selected and which pop-ups
// are open, driven by mouse and keyboard. Each input returns the command
// chosen, if one was; the menu is closed then.
//
// Mouse: a press on a bar item opens its pop-up (a second press on it closes
// the menu when released); moving with or without the button over a line
// selects it and opens its nested pop-up; a release on a command line chooses
// it, on a greyed one closes the menu; a press outside every part closes it.
// Keyboard: Left/Right move along the bar, Down/Up/Enter open a pop-up, Up and
// Down move in it, Right/Enter open a nested pop-up and Left closes it, Enter
// chooses, Escape closes one level, F10 closes the menu. A greyed item is
// never chosen.
class MenuTracker {
 public:
  bool isOpen() const { return window_ != nullptr; }
  Window* window() const { return window_; }
  // A pop-up shows, beyond the selected bar title.
  bool hasOpenPopup() const { return !levels_.empty(); }
  void close();

  // F10 on a window: its first bar item selected, no pop-up open.
  void selectBar(Window& window);
  // Whether a press at this point of the window would open its menu.
  static bool isOnBarItem(const Window& window, Point at);

  std::optional<int> mouseDown(Window& window, Point at);
  std::optional<int> mouseMove(Point at);
  std::optional<int> mouseUp(Point at);
  std::optional<int> key(Key key);

  // Screen rectangles, for driving the menu like a user does.
  static std::optional<Rect> barItemRect(const Window& window, std::size_t index);
  // Line `index` of the open pop-up at `level` (0: the bar item's pop-up).
  std::optional<Rect> lineRect(std::size_t level, std::size_t index) const;

  // The selected item of the innermost open pop-up, or else the selected
  // bar title, in words: its text, "menu" after a pop-up's, ", greyed"
  // after a greyed item's; empty when the menu is closed.
  std::string selectedItemText() const;

  // The selected bar item and the open pop-ups over the screen.
  void draw(gfx::Surface& screen) const;

 private:
  struct Level {
    const std::vector<MenuItem>* items;
    PopupLayout layout;
    std::optional<std::size_t> selected;  // the highlighted line
  };
  struct Hit {
    enum class Kind { None, Bar, Line, PopupEdge };
    Kind kind = Kind::None;
    std::size_t level = 0;  // of a Line or a PopupEdge
    std::size_t index = 0;  // of a Line or a Bar item
  };

  void start(Window& window);
  Hit hitTest(Point at) const;
  const MenuItem& barItem(std::size_t index) const;
  void openBar(std::size_t index, bool selectFirst, bool selectLast = false);
  void selectLine(std::size_t level, std::size_t index);
  void openNested(bool selectFirst);
  std::optional<int> choose(const MenuItem& item, bool closeIfGreyed);

  Window* window_ = nullptr;
  std::vector<Rect> bar_;
  std::optional<std::size_t> barIndex_;
  std::vector<Level> levels_;
  bool closeOnRelease_ = false;
};

}  // namespace mirrabel::ui
