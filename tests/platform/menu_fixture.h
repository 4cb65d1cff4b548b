#pragma once

#include "platform/MenuLayout.h"
#include "platform/MenuResource.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui::testing {

// File: Open 10, Close 11, Numbers > (1-7 > 601..607, 8-9 > 608 609); Run 20
// on the bar itself; Help at the right end: About 12.
inline MenuResource sampleMenu() {
  MenuItemResource lowNumbers{"1-7", 0, {}};
  for (int n = 1; n <= 7; ++n) lowNumbers.children.push_back({std::to_string(n), 600 + n, {}});
  MenuItemResource highNumbers{"8-9", 0, {{"  8", 608, {}}, {"  9", 609, {}}}};
  MenuItemResource numbers{"Numbers", 0, {lowNumbers, highNumbers}};
  MenuItemResource file{"File", 0, {{"Open", 10, {}}, {"Close", 11, {}}, numbers}};
  MenuItemResource run{"Run", 20, {}};
  MenuItemResource help{"Help", 0, {{"About", 12, {}}}, true};
  return MenuResource{"SAMPLE", {file, run, help}};
}

inline gfx::Point centre(const gfx::Rect& r) {
  return {r.left + r.width() / 2, r.top + r.height() / 2};
}

// Where the sample menu's parts lie on the screen.
struct SampleMenuPlaces {
  explicit SampleMenuPlaces(const Menu& menu)
      : bar(layoutMenuBar(menu)),
        file(layoutBarPopup(menu.bar()[0].children, bar[0])),
        numbers(layoutNestedPopup(menu.bar()[0].children[2].children, file.box, file.items[2])),
        highNumbers(layoutNestedPopup(menu.bar()[0].children[2].children[1].children, numbers.box,
                                      numbers.items[1])) {}

  std::vector<gfx::Rect> bar;
  PopupLayout file;
  PopupLayout numbers;
  PopupLayout highNumbers;
};

}  // namespace mirrabel::ui::testing
