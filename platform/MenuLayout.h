#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/Menu.h"

namespace mirrabel::ui {

// Where a menu's parts lie on the screen.

// The strip of a full window's menu bar, in screen pixels.
inline constexpr gfx::Rect kMenuBarOnScreen{1, 19, 639, 38};

// One rectangle per bar item. Items from the first right-aligned one onwards
// sit together at the right end of the bar.
std::vector<gfx::Rect> layoutMenuBar(const Menu& menu);

struct PopupLayout {
  gfx::Rect box;                 // the whole pop-up, its edge included
  std::vector<gfx::Rect> items;  // one line per item
};

// A pop-up of the bar: below its bar item, moved left or up to stay on the screen.
PopupLayout layoutBarPopup(const std::vector<MenuItem>& items, const gfx::Rect& barItem);
// A nested pop-up: right of the item that opens it, or left of its parent
// pop-up when there is no room on the right.
PopupLayout layoutNestedPopup(const std::vector<MenuItem>& items, const gfx::Rect& parentBox,
                              const gfx::Rect& parentItem);

// The text position of a bar item or a pop-up line.
gfx::Point menuTextPosition(const gfx::Rect& line, bool barItem);

}  // namespace mirrabel::ui
