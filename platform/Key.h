#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace mirrabel::ui {

// The keys the program answers. BackTab is Shift+Tab; F12, CtrlQ (Ctrl+Q)
// and B are the program's own shortcuts, the same in every window.
// T is a letter key of the main window (the backtest); Ctrl with an arrow,
// Home and End are keys of the main window too (the as-of draw).
enum class Key {
  Tab,
  BackTab,
  Enter,
  Space,
  Escape,
  F10,
  Left,
  Right,
  Up,
  Down,
  T,
  F12,
  CtrlQ,
  B,
  CtrlLeft,
  CtrlRight,
  CtrlUp,
  CtrlDown,
  Home,
  End
};

// Every key's name, in the order of Key: "Tab", "BackTab", "Enter", ... as a
// script names them.
std::span<const std::string_view> keyNames();

std::optional<Key> keyFromName(std::string_view name);

}  // namespace mirrabel::ui
