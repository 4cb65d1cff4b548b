#pragma once

#include <variant>

#include "base/Geometry.h"
#include "platform/Key.h"

namespace mirrabel::ui {

// One piece of user input, positions in screen pixels (0..639, 0..479). Only
// the left mouse button exists for the program.
struct MouseDown {
  Point at;
};
struct MouseUp {
  Point at;
};
struct MouseMove {
  Point at;
};
struct KeyDown {
  Key key;
};

using InputEvent = std::variant<MouseDown, MouseUp, MouseMove, KeyDown>;

}  // namespace mirrabel::ui
