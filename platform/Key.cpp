#include "platform/Key.h"

#include <array>
#include <utility>

namespace mirrabel::ui {

namespace {

constexpr std::array<std::pair<Key, std::string_view>, 10> kNames{{
    {Key::Tab, "Tab"},
    {Key::BackTab, "BackTab"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::F10, "F10"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
}};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (const auto& [key, n] : kNames) {
    if (n == name) return key;
  }
  return std::nullopt;
}

}  // namespace mirrabel::ui
