#pragma once

// A window's buttons as a test lists them: the command each sends, its text
// and its place, in creation order, which is the Tab order.

#include <ostream>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "platform/Button.h"
#include "platform/Window.h"

namespace mirrabel::testing {

struct ButtonLayout {
  int id;
  std::string text;
  Rect place;
  friend bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};

inline void PrintTo(const ButtonLayout& b, std::ostream* out) {
  *out << b.id << " \"" << b.text << "\" " << b.place.left << "," << b.place.top << " "
       << b.place.width() << "x" << b.place.height();
}

inline std::vector<ButtonLayout> buttonsOf(const ui::Window& window) {
  std::vector<ButtonLayout> buttons;
  for (const ui::Button* button : window.buttons()) {
    buttons.push_back({button->id(), button->text(), button->rect()});
  }
  return buttons;
}

}  // namespace mirrabel::testing
