/*
 * Turns a menu's items into screen rectangles, measuring their texts with the font and keeping no
 * state between calls. Bar items are placed from both ends of the strip. Both kinds of pop-up go
 * through one helper that sizes the box, moves it onto the screen and cuts it into lines, so the
 * corner a caller asks for is only a wish.
 */
#include "platform/MenuLayout.h"

#include <algorithm>

#include "platform/Font.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"

namespace mirrabel::ui {

namespace {

constexpr int kBarMargin = 2;
constexpr int kBarItemPadding = 7;
constexpr int kPopupEdge = 2;
constexpr int kPopupTextIndent = 14;
// Room right of the longest text for the arrow of a nested pop-up.
constexpr int kPopupArrowColumn = 24;

int barItemWidth(const MenuItem& item) {
  return gfx::textWidth(item.text) + 2 * kBarItemPadding;
}

PopupLayout layoutPopupAt(const std::vector<MenuItem>& items, Point topLeft) {
  int textWidth = 0;
  for (const auto& item : items) textWidth = std::max(textWidth, gfx::textWidth(item.text));
  const int width = 2 * kPopupEdge + kPopupTextIndent + textWidth + kPopupArrowColumn;
  const int height = 2 * kPopupEdge + static_cast<int>(items.size()) * look::kMenuLineHeight;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
  // pop-up wider than the screen starts at 0 and runs off the right.
  const int left = std::clamp(topLeft.x, 0, std::max(0, kScreenWidth - width));
  const int top = std::clamp(topLeft.y, 0, std::max(0, kScreenHeight - height));
  PopupLayout layout{{left, top, left + width, top + height}, {}};
  int y = top + kPopupEdge;
  for (std::size_t i = 0; i < items.size(); ++i) {
    layout.items.push_back(
        {left + kPopupEdge, y, left + width - kPopupEdge, y + look::kMenuLineHeight});
    y += look::kMenuLineHeight;
  }
  return layout;
}

}  // namespace

std::vector<Rect> layoutMenuBar(const Menu& menu) {
  const auto& bar = menu.bar();
  std::vector<Rect> rects(bar.size());
  const auto firstRight =
      std::find_if(bar.begin(), bar.end(), [](const MenuItem& item) { return item.rightAligned; });
  // Without a right-aligned item this is the bar's size, and the second loop places nothing.
  const std::size_t split = static_cast<std::size_t>(firstRight - bar.begin());
  const Rect strip = kMenuBarOnScreen;
  int x = strip.left + kBarMargin;
  for (std::size_t i = 0; i < split; ++i) {
    rects[i] = {x, strip.top, x + barItemWidth(bar[i]), strip.bottom};
    x = rects[i].right;
  }
  int right = strip.right - kBarMargin;
  // Placed from the last item backwards, so the right-hand group keeps its order while growing
  // leftwards.
  for (std::size_t i = bar.size(); i-- > split;) {
    rects[i] = {right - barItemWidth(bar[i]), strip.top, right, strip.bottom};
    right = rects[i].left;
  }
  return rects;
}

PopupLayout layoutBarPopup(const std::vector<MenuItem>& items, const Rect& barItem) {
  return layoutPopupAt(items, {barItem.left, barItem.bottom});
}

PopupLayout layoutNestedPopup(const std::vector<MenuItem>& items, const Rect& parentBox,
                              const Rect& parentItem) {
  PopupLayout layout =
      layoutPopupAt(items, {parentBox.right - kPopupEdge, parentItem.top - kPopupEdge});
  // A box left of the corner asked for was pushed back by the screen's edge and would cover its
  // parent. On the other side the edges overlap too: with a parent at 300 and a width of 100, the
  // box spans 202 to 302.
  if (layout.box.left < parentBox.right - kPopupEdge) {
    const int width = layout.box.width();
    layout = layoutPopupAt(items, {parentBox.left + kPopupEdge - width, layout.box.top});
  }
  return layout;
}

Point menuTextPosition(const Rect& line, bool barItem) {
  const int y = line.top + (line.height() - gfx::kFontHeight) / 2;
  return {line.left + (barItem ? kBarItemPadding : kPopupTextIndent), y};
}

}  // namespace mirrabel::ui
