#pragma once

#include <string>
#include <vector>

namespace mirrabel::ui {

// One entry of a menu resource: a command item (command > 0, no children)
// or a pop-up (command 0, with children), nested to any depth.
struct MenuItemResource {
  std::string text;
  int command = 0;
  std::vector<MenuItemResource> children;
  // Only for pop-ups of the bar: placed at the right end of the menu bar.
  bool rightAligned = false;

  bool isPopup() const { return command == 0; }
};

// A menu bar loaded by its resource name (MENU0..MENU9, MENU_1..MENU_3, ...).
struct MenuResource {
  std::string name;
  std::vector<MenuItemResource> bar;
};

}  // namespace mirrabel::ui
