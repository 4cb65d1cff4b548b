#include "platform/Key.h"

#include <array>
#include <cstddef>

namespace mirrabel::ui {

namespace {

constexpr std::array<std::string_view, 11> kNames{
    "Tab", "BackTab", "Enter", "Space", "Escape", "F10", "Left", "Right", "Up", "Down", "T",
};

}  // namespace

std::span<const std::string_view> keyNames() {
  return kNames;
}

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace mirrabel::ui
