#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirrabel {

// One line of a script, already checked for its form.
struct ScriptAction {
  enum class Kind { Button, Menu, Click, ScreenClick, Key, Shot, Ops, State };
  Kind kind = Kind::Button;
  int line = 0;      // 1-based line number in the script
  int id = 0;        // Button, Menu
  int x = 0, y = 0;  // Click, ScreenClick
  std::string text;  // the key name, or the output file
};

struct ScriptParseError {
  int line = 0;
  std::string message;  // without the file name and line
};

using ScriptParseResult = std::variant<std::vector<ScriptAction>, ScriptParseError>;

// The whole script is read before anything runs, so a malformed line stops
// the run before the first action has any effect.
ScriptParseResult parseScript(std::string_view text);

// The key names a script may use: Tab, Enter, Space, Escape, F10, Left,
// Right, Up, Down.
bool isScriptKeyName(std::string_view name);

}  // namespace mirrabel
