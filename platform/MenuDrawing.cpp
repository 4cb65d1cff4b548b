/*
 * Paints the menu bar and its pop-ups from rectangles worked out by the layout functions. Each
 * item's background goes down before its text, which is clipped to the item's own rectangle. The
 * bar is drawn with nothing selected; a highlighted bar item comes from a separate drawBarItem
 * call over it.
 */
#include "platform/MenuDrawing.h"

#include "platform/Font.h"
#include "platform/WindowLook.h"

namespace mirrabel::ui {

namespace {

// A greyed item has two looks: plain grey text on the selection colour, and drawGreyedText's when
// not selected.
void drawItemText(gfx::Surface& target, const MenuItem& item, Point at, bool selected,
                  const Rect& clip) {
  if (selected) {
    look::drawText(target, at, item.text, item.enabled ? look::kSelectionText : look::kGreyedText,
                   clip);
  } else if (item.enabled) {
    look::drawText(target, at, item.text, look::kText, clip);
  } else {
    look::drawGreyedText(target, at, item.text, clip);
  }
}

// A small triangle pointing right: this line opens a nested pop-up.
void drawArrow(gfx::Surface& target, const Rect& line, gfx::Color color) {
  const int left = line.right - 12;
  const int middle = line.top + line.height() / 2;
  for (int column = 0; column < 4; ++column) {
    // The columns shrink from 7 pixels high to 5, 3 and 1. With line.right at 100 they stand at x
    // 88 to 91, the tip at 91.
    const int half = 3 - column;
    target.fill({left + column, middle - half, left + column + 1, middle + half + 1}, color);
  }
}

}  // namespace

void drawBarItem(gfx::Surface& target, const MenuItem& item, const Rect& rect, bool selected) {
  target.fill(rect, selected ? look::kSelection : look::kFace);
  drawItemText(target, item, menuTextPosition(rect, true), selected, rect);
}

void drawMenuBar(gfx::Surface& target, const Menu& menu) {
  target.fill(kMenuBarOnScreen, look::kFace);
  const auto rects = layoutMenuBar(menu);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // Rectangles and bar items are paired by index; the intersection keeps an item from painting
    // outside the bar.
    drawBarItem(target, menu.bar()[i], rects[i].intersected(kMenuBarOnScreen), false);
  }
}

void drawPopup(gfx::Surface& target, const std::vector<MenuItem>& items, const PopupLayout& layout,
               std::optional<std::size_t> selected) {
  look::drawRaisedPanel(target, layout.box, layout.box);
  for (std::size_t i = 0; i < items.size() && i < layout.items.size(); ++i) {
    const MenuItem& item = items[i];
    const Rect& line = layout.items[i];
    // An empty selection equals no index, so no line is highlighted.
    const bool isSelected = selected == i;
    if (isSelected) target.fill(line, look::kSelection);
    drawItemText(target, item, menuTextPosition(line, false), isSelected, line);
    if (item.isPopup()) {
      drawArrow(target, line, isSelected ? look::kSelectionText : look::kText);
    }
  }
}

}  // namespace mirrabel::ui
