#pragma once

#include <cstddef>
#include <optional>

#include "base/Geometry.h"
#include "platform/Menu.h"
#include "platform/MenuLayout.h"
#include "platform/Surface.h"

namespace mirrabel::ui {

// The menu bar strip of a full window with every item in its normal state.
void drawMenuBar(gfx::Surface& target, const Menu& menu);
// One bar item, highlighted while its menu is selected.
void drawBarItem(gfx::Surface& target, const MenuItem& item, const Rect& rect, bool selected);
// A pop-up with its edge and lines; `selected` is the highlighted line, if any.
void drawPopup(gfx::Surface& target, const std::vector<MenuItem>& items, const PopupLayout& layout,
               std::optional<std::size_t> selected);

}  // namespace mirrabel::ui
