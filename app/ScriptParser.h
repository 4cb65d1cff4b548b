#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace mirrabel {

// One line of a script, already checked for its form.
struct ScriptAction {
  enum class Kind {
    Button,
    Menu,
    Click,
    ScreenClick,
    PickNumber,
    AsOf,
    Key,
    Chance,
    Ticket,
    Shot,
    Ops,
    State,
    Speech
  };
  Kind kind = Kind::Button;
  int line = 0;      // 1-based line number in the script
  int command = 0;   // Button, Menu: the push button's or menu item's id
  int number = 0;    // PickNumber: 1..51
  int draw = 0;      // AsOf: the draw looked back from
  bool on = false;   // Chance: shown or hidden
  int x = 0, y = 0;  // Click, ScreenClick
  std::string text;  // the key name, the ticket's name, or the output file
};

// Longer lines are refused: no action needs more than a file name.
inline constexpr std::size_t kLongestScriptLine = 4096;

// The whole script is read before anything runs, so a malformed line stops
// the run before the first action has any effect. The error names the
// script and the line: "<scriptName>:<line>: ...". A key is one of
// scriptKeyNames(). A UTF-8 byte-order mark at the start
// is skipped; a line longer than kLongestScriptLine or holding a NUL byte is
// refused.
Result<std::vector<ScriptAction>> parseScript(std::string_view text, std::string_view scriptName);

// The keys a script may press, named as the platform names them
// (ui::keyName): the named keys and the letter or digit keys that open a
// screen (the screens' rows), in the order of the keys' values.
std::vector<std::string> scriptKeyNames();

}  // namespace mirrabel
