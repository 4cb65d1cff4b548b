#pragma once

#include <span>
#include <string_view>

#include "platform/MenuResource.h"

namespace mirrabel {

// Every menu bar of the program, each under its resource name: MENUM, MENU0..MENU9,
// MENU_1..MENU_3.
std::span<const ui::MenuResource> menuResources();

// The menu of that name; an unknown name gives a menu with no items and no name.
const ui::MenuResource& menuResource(std::string_view name);

}  // namespace mirrabel
