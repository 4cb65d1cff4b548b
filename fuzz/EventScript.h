#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"
#include "base/Geometry.h"
#include "base/Result.h"

namespace mirrabel::fuzz {

// One step of an event script: a line of the program's own script language
// (button, menu, click, screenclick, key, shot, ops, state), or one of the
// steps a misbehaving caller or the front end can take that scripts cannot:
//
//   command ID [LEVEL]  a window receives command ID as from its menu, whether
//                     its menu has the item, greyed or not: the active screen,
//                     or the window LEVEL of the stack (0 the main window, 1
//                     the screen over it, 2 a second screen), covered or not
//   send ID           command ID sent without a source, as refreshes travel
//   press X Y         left press and release at screen (X, Y), off the screen too
//   drag X1 Y1 X2 Y2  left press at one screen point, move and release at another
//   key BackTab       Shift+Tab
//   quit              the user closes the program's window
//   restart           the program ends and starts again on the same history file
struct EventAction {
  enum class Kind { Script, Command, Send, Press, Drag, BackTab, Quit, Restart };
  Kind kind = Kind::Script;
  ScriptAction script;  // Script
  int command = 0;      // Command, Send
  int level = -1;       // Command: the window it goes to; -1 for the active screen
  Point from{};         // Press, Drag
  Point to{};           // Drag
};

using EventScript = std::vector<EventAction>;
// Blank lines and lines starting with '#' are skipped, as in scripts. An
// error names the line as "events:LINE: ...".
Result<EventScript> parseEventScript(std::string_view text);

// The action as one line (without its newline) that parseEventScript reads back.
std::string eventLine(const EventAction& action);
std::string eventScriptText(const EventScript& script);

EventAction scriptEvent(ScriptAction action);

}  // namespace mirrabel::fuzz
