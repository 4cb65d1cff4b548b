#pragma once

#include <string>

namespace mirrabel {

// What --list-ids prints: for every screen, its mode number and caption, the
// ids of its push buttons and the commands of its menu items with their
// texts; then the buttons every dialog has and the key names, all as a
// script names them.
std::string idListText();

}  // namespace mirrabel
