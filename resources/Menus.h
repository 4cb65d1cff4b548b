#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MenuResource.h"

namespace mirrabel {

// The shared menu bars of the screens, each under its resource name:
// MENU0..MENU9, MENU_1..MENU_3. A screen may bring its menu bar in files of its own instead
// (its row in app/ScreenTable.cpp names it).
std::span<const ui::MenuResource> menuResources();

// The items every menu is made of: a command, a pop-up, and the Help pop-up
// that ends every bar at its right end.
ui::MenuItemResource menuItem(std::string text, int command);
ui::MenuItemResource menuPopup(std::string text, std::vector<ui::MenuItemResource> items);
ui::MenuItemResource helpPopup(std::vector<ui::MenuItemResource> items);

// The shared menu of that name; an unknown name gives a menu with no items and no name.
const ui::MenuResource& menuResource(std::string_view name);

}  // namespace mirrabel
