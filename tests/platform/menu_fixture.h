#pragma once

#include <string>

#include "platform/MenuLayout.h"
#include "platform/MenuResource.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui::testing {

// The commands of the sample menu's items.
inline constexpr int kOpenItem = 10;
inline constexpr int kCloseItem = 11;
inline constexpr int kAboutItem = 12;
inline constexpr int kRunItem = 20;
// The item of number n, 1..9; numberItem(10) is no item of the menu.
constexpr int numberItem(int n) {
  return 600 + n;
}
inline constexpr int kNotInTheMenu = 999;

// File: Open, Close, Numbers > (1-7 > numbers 1..7, 8-9 > numbers 8 and 9);
// Run on the bar itself; Help at the right end: About.
inline MenuResource sampleMenu() {
  MenuItemResource lowNumbers{"1-7", 0, {}};
  for (int n = 1; n <= 7; ++n) {
    lowNumbers.children.push_back({std::to_string(n), numberItem(n), {}});
  }
  MenuItemResource highNumbers{"8-9", 0, {{"  8", numberItem(8), {}}, {"  9", numberItem(9), {}}}};
  MenuItemResource numbers{"Numbers", 0, {lowNumbers, highNumbers}};
  MenuItemResource file{"File", 0, {{"Open", kOpenItem, {}}, {"Close", kCloseItem, {}}, numbers}};
  MenuItemResource run{"Run", kRunItem, {}};
  MenuItemResource help{"Help", 0, {{"About", kAboutItem, {}}}, true};
  return MenuResource{"SAMPLE", {file, run, help}};
}

inline Point centre(const Rect& r) {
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

  std::vector<Rect> bar;
  PopupLayout file;
  PopupLayout numbers;
  PopupLayout highNumbers;
};

}  // namespace mirrabel::ui::testing
