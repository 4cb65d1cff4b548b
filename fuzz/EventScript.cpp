/*
 * Converts event scripts between text and actions. Reading goes line by line: parseEventOnlyLine
 * tries the steps that only event scripts have, and a line it declines goes to the program's own
 * parseScript, whose actions scriptEvent wraps. Writing goes the other way through eventLine,
 * which leaves wrapped actions to scriptLine. The verbs and the order of their arguments are
 * spelled out once for each direction, so a change to one needs the same change in the other or a
 * saved script no longer replays.
 */
#include "fuzz/EventScript.h"

#include <charconv>
#include <optional>

namespace mirrabel::fuzz {

namespace {

// The words are views into `line`, so they last as long as the caller's text. A carriage return
// counts as blank, so lines with CRLF endings split like others.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // After trailing blanks `i` equals `start`; without this test "quit " would gain an empty
    // second word and miss its argument count.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: "12x" stops at the x and is refused, as are "+5", which
// from_chars does not take, and a value too large for int. On failure `value` may still have
// changed.
bool parseInt(std::string_view word, int& value) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

// The steps only event scripts have; nothing when the line is none of them.
std::optional<EventAction> parseEventOnlyLine(const std::vector<std::string_view>& words) {
  EventAction action;
  // Needs at least one word; parseEventScript skips blank lines first.
  const std::string_view verb = words.front();
  const std::size_t arguments = words.size() - 1;
  if (verb == "command" && (arguments == 1 || arguments == 2)) {
    action.kind = EventAction::Kind::Command;
    // A number that fails to parse falls through to the final return, so the line is offered to
    // parseScript next. "command 5 -1" is declined because -1 stands for the active screen, which
    // is written by leaving the level out.
    if (parseInt(words[1], action.command) &&
        (arguments == 1 || (parseInt(words[2], action.level) && action.level >= 0))) {
      return action;
    }
  } else if (verb == "send" && arguments == 1) {
    action.kind = EventAction::Kind::Send;
    if (parseInt(words[1], action.command)) return action;
  } else if (verb == "press" && arguments == 2) {
    action.kind = EventAction::Kind::Press;
    if (parseInt(words[1], action.from.x) && parseInt(words[2], action.from.y)) return action;
  } else if (verb == "drag" && arguments == 4) {
    action.kind = EventAction::Kind::Drag;
    if (parseInt(words[1], action.from.x) && parseInt(words[2], action.from.y) &&
        parseInt(words[3], action.to.x) && parseInt(words[4], action.to.y)) {
      return action;
    }
  } else if (verb == "key" && arguments == 1 && words[1] == "BackTab") {
    action.kind = EventAction::Kind::BackTab;
    return action;
  } else if (verb == "quit" && arguments == 0) {
    action.kind = EventAction::Kind::Quit;
    return action;
  } else if (verb == "restart" && arguments == 0) {
    action.kind = EventAction::Kind::Restart;
    return action;
  }
  return std::nullopt;
}

// A kind without a case gives empty text, which reads back as a blank line and is skipped, so a
// new kind needs its case here to survive a replay.
std::string scriptLine(const ScriptAction& action) {
  using Kind = ScriptAction::Kind;
  switch (action.kind) {
    case Kind::Button:
      return "button " + std::to_string(action.command);
    case Kind::Menu:
      return "menu " + std::to_string(action.command);
    case Kind::Click:
      return "click " + std::to_string(action.x) + " " + std::to_string(action.y);
    case Kind::ScreenClick:
      return "screenclick " + std::to_string(action.x) + " " + std::to_string(action.y);
    case Kind::PickNumber:
      return "pick " + std::to_string(action.number);
    case Kind::AsOf:
      return "asof " + std::to_string(action.draw);
    case Kind::Key:
      return "key " + action.text;
    case Kind::Chance:
      return action.on ? "chance on" : "chance off";
    case Kind::Ticket:
      return "ticket " + action.text;
    case Kind::Shot:
      return "shot " + action.text;
    case Kind::Ops:
      return "ops " + action.text;
    case Kind::State:
      return "state " + action.text;
    case Kind::Speech:
      return "speech " + action.text;
  }
  return {};
}

std::string pointText(Point at) {
  return std::to_string(at.x) + " " + std::to_string(at.y);
}

}  // namespace

// Leaves `kind` at its default, Script, which is what makes eventLine and the session look at
// `script`.
EventAction scriptEvent(ScriptAction action) {
  EventAction event;
  event.script = std::move(action);
  return event;
}

Result<EventScript> parseEventScript(std::string_view text) {
  EventScript script;
  int number = 0;
  while (!text.empty()) {
    // Counted before blank lines and comments are skipped, so that errors name the line's place in
    // the whole text.
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos; adding 1 to that would wrap to 0, remove nothing
    // and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty() || words.front().front() == '#') continue;
    if (std::optional<EventAction> action = parseEventOnlyLine(words)) {
      script.push_back(*action);
      continue;
    }
    // Any other line is read as the program reads its scripts.
    Result<std::vector<ScriptAction>> parsed = parseScript(line, "events");
    if (!parsed) {
      // The line was parsed alone, as line 1: name it by its place here.
      std::string message = parsed.error().message();
      const std::string alone = "events:1: ";
      if (message.starts_with(alone)) message.erase(0, alone.size());
      return Error("events:" + std::to_string(number) + ": " + message);
    }
    for (ScriptAction& action : *parsed) {
      action.line = number;
      script.push_back(scriptEvent(std::move(action)));
    }
  }
  return script;
}

std::string eventLine(const EventAction& action) {
  using Kind = EventAction::Kind;
  switch (action.kind) {
    case Kind::Script:
      return scriptLine(action.script);
    case Kind::Command:
      // Level 1 gives "command 120 1", level -1 just "command 120", as the parser takes no
      // negative level.
      return "command " + std::to_string(action.command) +
             (action.level >= 0 ? " " + std::to_string(action.level) : "");
    case Kind::Send:
      return "send " + std::to_string(action.command);
    case Kind::Press:
      return "press " + pointText(action.from);
    case Kind::Drag:
      return "drag " + pointText(action.from) + " " + pointText(action.to);
    case Kind::BackTab:
      return "key BackTab";
    case Kind::Quit:
      return "quit";
    case Kind::Restart:
      return "restart";
  }
  return {};
}

std::string eventScriptText(const EventScript& script) {
  std::string text;
  for (const EventAction& action : script) text += eventLine(action) + "\n";
  return text;
}

}  // namespace mirrabel::fuzz
