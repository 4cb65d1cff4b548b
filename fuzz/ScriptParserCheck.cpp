/*
 * Parses a text as a script and holds the answer against the text itself. checkScriptText splits
 * the lines on its own and calls parseScript; accepted actions go to checkAccepted, which ties
 * them to their lines and bounds, prints them and parses the print again. A refusal goes to
 * checkRefused, which takes the script's name and a line number out of the message. Line numbers
 * are the link between both sides, so linesOf must count lines exactly as parseScript does.
 */
#include "fuzz/ScriptParserCheck.h"

#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "base/Quoted.h"
#include "fuzz/EventScript.h"
#include "fuzz/MessageText.h"
#include "history/Draw.h"
#include "platform/Key.h"

namespace mirrabel::fuzz {

namespace {

using Kind = ScriptAction::Kind;

// The carriage return counts as blank, so a line ended by CR LF leaves none in its last word.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The lines as the parser counts them: after a byte-order mark, split at
// each newline, with no line after a last newline.
std::vector<std::string_view> linesOf(std::string_view text) {
  if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Gives "pick" for "  pick 7", and an empty view for a line that is empty or all blanks.
std::string_view firstWord(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return line.substr(start, end - start);
}

std::string_view verbOf(Kind kind) {
  switch (kind) {
    case Kind::Button:
      return "button";
    case Kind::Menu:
      return "menu";
    case Kind::Click:
      return "click";
    case Kind::ScreenClick:
      return "screenclick";
    case Kind::PickNumber:
      return "pick";
    case Kind::AsOf:
      return "asof";
    case Kind::Key:
      return "key";
    case Kind::Chance:
      return "chance";
    case Kind::Ticket:
      return "ticket";
    case Kind::Shot:
      return "shot";
    case Kind::Ops:
      return "ops";
    case Kind::State:
      return "state";
    case Kind::Speech:
      return "speech";
  }
  return {};
}

// Empty when the action keeps the bounds of its kind, else what it breaks.
std::string boundsFault(const ScriptAction& action) {
  const bool point = action.kind == Kind::Click || action.kind == Kind::ScreenClick;
  const bool id = action.kind == Kind::Button || action.kind == Kind::Menu;
  const bool pick = action.kind == Kind::PickNumber;
  const bool asOf = action.kind == Kind::AsOf;
  const bool chance = action.kind == Kind::Chance;
  // The kinds left over carry text: a key name for Key, a file name for Ticket, Shot, Ops, State
  // and Speech. A kind added to the enum lands here too unless it gets its own flag above.
  const bool named = !point && !id && !pick && !asOf && !chance;
  // Each value only on the lines of its kind.
  if (!id && action.command != 0) return "an id on a line that has none";
  if (!pick && action.number != 0) return "a number on a line that has none";
  if (!asOf && action.draw != 0) return "a draw on a line that has none";
  // Off is also the value of an unused field, so only a stray "on" can be noticed.
  if (!chance && action.on) return "on or off on a line that has none";
  if (pick && (action.number < kLowestNumber || action.number > kHighestNumber)) {
    return "pick " + std::to_string(action.number);
  }
  if (asOf && action.draw < 1) return "asof " + std::to_string(action.draw);
  if (id && action.command < 0) return "id " + std::to_string(action.command);
  // Points have no bounds of their own, negative ones included; the other kinds must leave both
  // coordinates at 0.
  if (!point && (action.x != 0 || action.y != 0)) return "a point on a line that has none";
  if (!named) return action.text.empty() ? "" : "a text on a line that has none";
  if (action.kind == Kind::Key) return ui::keyFromName(action.text) ? "" : "an unknown key";
  const std::string& name = action.text;
  // This has to precede the blank test at the end, since front() and back() are undefined on an
  // empty string.
  if (name.empty()) return "an empty file name";
  if (name.size() > kLongestScriptLine) return "a file name longer than a line";
  if (name.find('\0') != std::string::npos) return "a NUL in the file name";
  if (name.find('\n') != std::string::npos) return "a newline in the file name";
  if (isBlank(name.front()) || isBlank(name.back())) return "a blank at an end of the file name";
  return {};
}

// The line is left out on purpose of the comparison, because printing renumbers the actions;
// checkAccepted tests it separately.
bool sameAction(const ScriptAction& a, const ScriptAction& b) {
  return a.kind == b.kind && a.command == b.command && a.number == b.number && a.draw == b.draw &&
         a.on == b.on && a.x == b.x && a.y == b.y && a.text == b.text;
}

Result<void> checkAccepted(const std::vector<std::string_view>& lines,
                           const std::vector<ScriptAction>& actions) {
  int previous = 0;
  EventScript printed;
  for (const ScriptAction& action : actions) {
    const std::string where = "the action of line " + std::to_string(action.line);
    if (action.line <= previous || action.line > static_cast<int>(lines.size())) {
      return Error(where + " is out of order or past the " + std::to_string(lines.size()) +
                   " lines");
    }
    previous = action.line;
    const std::string_view verb = firstWord(lines[static_cast<std::size_t>(action.line - 1)]);
    if (verb != verbOf(action.kind)) {
      return Error(where + " is a " + std::string(verbOf(action.kind)) + " where the line says " +
                   quotedName(verb));
    }
    if (const std::string fault = boundsFault(action); !fault.empty()) {
      return Error(where + " has " + fault);
    }
    // One event is added per action, so printed[i] and actions[i] belong together in the
    // comparison below.
    printed.push_back(scriptEvent(action));
  }
  const std::string text = eventScriptText(printed);
  const Result<std::vector<ScriptAction>> again = parseScript(text, kFuzzedScriptName);
  if (!again) return Error("the printed script is refused: " + again.error().message());
  // Equal counts are needed before the loop below may index both lists with the same i.
  if (again->size() != actions.size()) {
    return Error("the printed script parses to " + std::to_string(again->size()) +
                 " actions where it printed " + std::to_string(actions.size()));
  }
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!sameAction((*again)[i], actions[i]) || (*again)[i].line != static_cast<int>(i) + 1) {
      return Error("printed as " + quotedName(eventLine(printed[i])) + ", the action of line " +
                   std::to_string(actions[i].line) + " parses back otherwise");
    }
  }
  return {};
}

Result<void> checkRefused(const std::vector<std::string_view>& lines, const Error& error) {
  const std::string& message = error.message();
  if (const std::string fault = messageFault(message); !fault.empty()) {
    return Error("the refusal is no line to read: " + fault);
  }
  const std::string name = printableName(kFuzzedScriptName) + ":";
  std::size_t end = name.size();
  while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
  const std::string number = message.substr(name.size(), end - name.size());
  // Requiring one to nine digits keeps std::stoi below from throwing: 999999999 still fits an int.
  if (!message.starts_with(name) || number.empty() || number.size() > 9 ||
      message.compare(end, 2, ": ") != 0) {
    return Error("the refusal does not begin with the script's name and a line: " + message);
  }
  // An empty text has no lines, so a refusal of it fails here whatever line it names; the parser
  // has to accept such a text.
  if (const int line = std::stoi(number); line < 1 || line > static_cast<int>(lines.size())) {
    return Error("the refusal names line " + number + " of " + std::to_string(lines.size()));
  }
  return {};
}

}  // namespace

Result<std::optional<std::size_t>> checkScriptText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  const Result<std::vector<ScriptAction>> parsed = parseScript(text, kFuzzedScriptName);
  if (!parsed) {
    if (Result<void> refused = checkRefused(lines, parsed.error()); !refused) {
      return refused.error();
    }
    // An empty optional inside a successful Result marks a refusal that passed its checks. An
    // accepted script without actions returns 0 instead, so callers must test the optional and not
    // only its number.
    return std::optional<std::size_t>();
  }
  if (Result<void> accepted = checkAccepted(lines, *parsed); !accepted) return accepted.error();
  return std::optional<std::size_t>(parsed->size());
}

}  // namespace mirrabel::fuzz
