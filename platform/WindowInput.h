#pragma once

#include <variant>

#include "platform/Geometry.h"
#include "platform/Key.h"

namespace mirrabel::ui {

// One piece of user input, positions in screen pixels (0..639, 0..479). Only
// the left mouse button exists for the program.
struct MouseDown {
  gfx::Point at;
};
struct MouseUp {
  gfx::Point at;
};
struct MouseMove {
  gfx::Point at;
};
struct KeyDown {
  Key key;
};

using InputEvent = std::variant<MouseDown, MouseUp, MouseMove, KeyDown>;

}  // namespace mirrabel::ui
