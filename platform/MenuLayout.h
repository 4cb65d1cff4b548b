#pragma once

#include <vector>

#include "base/Geometry.h"
#include "platform/Menu.h"

namespace mirrabel::ui {

// Where a menu's parts lie on the screen.

// The strip of a full window's menu bar, in screen pixels.
inline constexpr Rect kMenuBarOnScreen{1, 19, 639, 38};

// One rectangle per bar item. Items from the first right-aligned one onwards
// sit together at the right end of the bar.
std::vector<Rect> layoutMenuBar(const Menu& menu);

struct PopupLayout {
  Rect box;                 // the whole pop-up, its edge included
  std::vector<Rect> items;  // one line per item
};

// A pop-up of the bar: below its bar item, moved left or up to stay on the screen.
PopupLayout layoutBarPopup(const std::vector<MenuItem>& items, const Rect& barItem);
// A nested pop-up: right of the item that opens it, or left of its parent
// pop-up when there is no room on the right.
PopupLayout layoutNestedPopup(const std::vector<MenuItem>& items, const Rect& parentBox,
                              const Rect& parentItem);

// The text position of a bar item or a pop-up line.
Point menuTextPosition(const Rect& line, bool barItem);

}  // namespace mirrabel::ui
