#include "platform/Key.h"

#include <array>
#include <cstddef>

namespace mirrabel::ui {

namespace {

// The keys a script may name, and their names; F12 and Ctrl+Q end or picture
// the run and are left out.
constexpr std::array<std::string_view, 17> kNames{
    "Tab",  "BackTab", "Enter",    "Space",     "Escape", "F10",      "Left", "Right", "Up",
    "Down", "T",       "CtrlLeft", "CtrlRight", "CtrlUp", "CtrlDown", "Home", "End",
};
constexpr std::array<Key, 17> kNamedKeys{
    Key::Tab,       Key::BackTab, Key::Enter,    Key::Space, Key::Escape, Key::F10,
    Key::Left,      Key::Right,   Key::Up,       Key::Down,  Key::T,      Key::CtrlLeft,
    Key::CtrlRight, Key::CtrlUp,  Key::CtrlDown, Key::Home,  Key::End,
};

}  // namespace

std::span<const std::string_view> keyNames() {
  return kNames;
}

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return kNamedKeys[i];
  }
  return std::nullopt;
}

}  // namespace mirrabel::ui
