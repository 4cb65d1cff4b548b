#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/MenuResource.h"

namespace mirrabel::ui {

// One item of a live menu: a command item, or a pop-up holding more items.
struct MenuItem {
  std::string text;
  int command = 0;  // 0 for a pop-up
  bool enabled = true;
  bool rightAligned = false;  // bar pop-ups only: placed at the right end of the bar
  std::vector<MenuItem> children;

  bool isPopup() const { return command == 0; }
};

// Where an item sits: its index on the bar, then its index in each pop-up
// down to it.
using MenuPath = std::vector<std::size_t>;

// A window's menu bar, built from a resource. Items are greyed and enabled by
// command number; a greyed item is shown in grey and cannot be chosen.
class Menu {
 public:
  explicit Menu(const MenuResource& resource);

  const std::string& name() const { return name_; }
  const std::vector<MenuItem>& bar() const { return bar_; }

  // Every item with this command; false when the menu has none.
  bool setCommandEnabled(int command, bool enabled);
  // False when the menu has no item with this command.
  bool isCommandEnabled(int command) const;
  // Every item with this command shows `text` from now on (an item that
  // says what choosing it does, which changes); false when the menu has none.
  bool setCommandText(int command, const std::string& text);
  // Sorted, each command once.
  std::vector<int> greyedCommands() const;

  // The first item with this command, depth first in menu order.
  std::optional<MenuPath> find(int command) const;
  // Null when the path leads nowhere.
  const MenuItem* item(const MenuPath& path) const;

 private:
  std::string name_;
  std::vector<MenuItem> bar_;
};

}  // namespace mirrabel::ui
