/*
 * Translates between Key values and the names scripts use. keyFromName compares against what
 * keyName returns for each entry of kScriptKeys, so the spellings stand only in keyName.
 */
#include "platform/Key.h"

namespace mirrabel::ui {

namespace {

// A named key missing here still has a name from keyName, but keyFromName does not find it, as
// with F12 and CtrlQ.
constexpr Key kScriptKeys[] = {
    Key::Tab,    Key::BackTab,  Key::Enter, Key::Space, Key::Escape,   Key::F10,
    Key::Left,   Key::Right,    Key::Up,    Key::Down,  Key::CtrlLeft, Key::CtrlRight,
    Key::CtrlUp, Key::CtrlDown, Key::Home,  Key::End,
};

}  // namespace

std::span<const Key> scriptNamedKeys() {
  return kScriptKeys;
}

std::string keyName(Key key) {
  if (const std::optional<char> c = keyCharacter(key)) return std::string(1, *c);
  switch (key) {
    case Key::Tab:
      return "Tab";
    case Key::BackTab:
      return "BackTab";
    case Key::Enter:
      return "Enter";
    case Key::Space:
      return "Space";
    case Key::Escape:
      return "Escape";
    case Key::F10:
      return "F10";
    case Key::Left:
      return "Left";
    case Key::Right:
      return "Right";
    case Key::Up:
      return "Up";
    case Key::Down:
      return "Down";
    case Key::F12:
      return "F12";
    case Key::CtrlQ:
      return "CtrlQ";
    case Key::CtrlLeft:
      return "CtrlLeft";
    case Key::CtrlRight:
      return "CtrlRight";
    case Key::CtrlUp:
      return "CtrlUp";
    case Key::CtrlDown:
      return "CtrlDown";
    case Key::Home:
      return "Home";
    case Key::End:
      return "End";
  }
  // A value that is neither a character key nor a listed one gets an empty name.
  return {};
}

std::optional<Key> keyFromName(std::string_view name) {
  for (Key key : kScriptKeys) {
    if (keyName(key) == name) return key;
  }
  // Lower case is refused first because characterKey would turn it into a capital: "T" gives the
  // key valued 'T', "t" nothing.
  if (name.size() == 1 && !(name[0] >= 'a' && name[0] <= 'z')) return characterKey(name[0]);
  return std::nullopt;
}

}  // namespace mirrabel::ui
