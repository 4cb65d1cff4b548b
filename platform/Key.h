#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace mirrabel::ui {

// The keys the program answers. BackTab is Shift+Tab.
enum class Key { Tab, BackTab, Enter, Space, Escape, F10, Left, Right, Up, Down };

// Every key's name, in the order of Key: "Tab", "BackTab", "Enter", ... as a
// script names them.
std::span<const std::string_view> keyNames();

std::optional<Key> keyFromName(std::string_view name);

}  // namespace mirrabel::ui
