#pragma once

#include <optional>
#include <string_view>

namespace mirrabel::ui {

// The keys the program answers. BackTab is Shift+Tab.
enum class Key { Tab, BackTab, Enter, Space, Escape, F10, Left, Right, Up, Down };

// "Tab", "BackTab", "Enter", ... as a script names them.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace mirrabel::ui
