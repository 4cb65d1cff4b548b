#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mirrabel::ui {

// The keys the program answers. BackTab is Shift+Tab; F12 and CtrlQ (Ctrl+Q)
// are the program's own shortcuts, the same in every window. Every letter and
// digit key pressed without Ctrl, Alt or the system key is a key too, valued
// as its character ('A'..'Z', '0'..'9', a letter as its capital), so that a
// window answers any of them without a name here. The named keys lie below
// the digits' values (the keys that move the focus and the menu) and above
// the letters' (Ctrl with an arrow, Home and End), so that a list in the
// order of the values keeps each group together.
enum class Key : int {
  Tab = 1,
  BackTab,
  Enter,
  Space,
  Escape,
  F10,
  Left,
  Right,
  Up,
  Down,
  F12,
  CtrlQ,
  CtrlLeft = 0x100,
  CtrlRight,
  CtrlUp,
  CtrlDown,
  Home,
  End
};

// The key of a letter (either case) or a digit; none for any other character.
constexpr std::optional<Key> characterKey(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
  return std::nullopt;
}

// The character of a letter or digit key ('A'..'Z', '0'..'9'); none for a named key.
constexpr std::optional<char> keyCharacter(Key key) {
  const int value = static_cast<int>(key);
  if ((value >= 'A' && value <= 'Z') || (value >= '0' && value <= '9')) {
    return static_cast<char>(value);
  }
  return std::nullopt;
}

// The named keys a script may name, in the order of their values; F12 and
// Ctrl+Q, which picture or end the run, are left out.
std::span<const Key> scriptNamedKeys();

// "Tab", "BackTab", "Enter", ... as a script names them; a letter or digit
// key is named by its character ("T").
std::string keyName(Key key);

// The named key of that name, or the letter or digit key of a one-character
// name in upper case ("T"; "t" is no name).
std::optional<Key> keyFromName(std::string_view name);

}  // namespace mirrabel::ui
