/*
 * Turns the text of a script into a list of checked actions, or into one error that names the
 * script and the line. parseScript cuts the text into lines, passes over blank and comment lines,
 * and gives each other line to parseLine, which picks the action by the first word and checks the
 * arguments. The first bad line ends the parse, so a caller gets either every action or none. The
 * actions hold copies of their words, so they may outlive the text.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/ScreenTable.h"
#include "base/Quoted.h"
#include "history/Draw.h"
#include "platform/Key.h"

namespace mirrabel {

namespace {

// The carriage return counts as a blank, so that a script with CRLF line ends does not carry one
// into its last word or file name.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: "12x", "+5" and a value too large for int are refused. "-5"
// passes, so callers that need a lower bound test it themselves; click positions are held to the
// screen only when the script runs.
bool parseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The rest of the line after the action word, so that a file name may hold blanks.
std::string_view restAfterWord(std::string_view line, std::string_view word) {
  // Pointer subtraction finds where the word ends, so `word` must be a view into `line` itself,
  // not a copy. For "shot my file.png" the rest is "my file.png".
  std::string_view rest =
      line.substr(static_cast<std::size_t>(word.data() + word.size() - line.data()));
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  return rest;
}

std::string keyList() {
  std::string list;
  for (const std::string& name : scriptKeyNames()) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Needs a line with at least one word, since it takes the first unasked; parseScript skips the
// blank lines before calling it. Its errors carry no script name or line, which parseScript adds.
Result<ScriptAction> parseLine(std::string_view line, int number) {
  ScriptAction action;
  action.line = number;
  const std::vector<std::string_view> words = splitWords(line);
  const std::string_view verb = words.front();
  const std::size_t arguments = words.size() - 1;

  if (verb == "button" || verb == "menu") {
    action.kind = verb == "button" ? ScriptAction::Kind::Button : ScriptAction::Kind::Menu;
    // The count is tested first, because words[1] exists only when there is an argument.
    if (arguments != 1 || !parseInt(words[1], action.command) || action.command < 0) {
      return Error(std::string(verb) + " wants one id, a whole number");
    }
  } else if (verb == "click" || verb == "screenclick") {
    action.kind = verb == "click" ? ScriptAction::Kind::Click : ScriptAction::Kind::ScreenClick;
    if (arguments != 2 || !parseInt(words[1], action.x) || !parseInt(words[2], action.y)) {
      return Error(std::string(verb) + " wants two whole numbers X Y");
    }
  } else if (verb == "pick") {
    action.kind = ScriptAction::Kind::PickNumber;
    if (arguments != 1 || !parseInt(words[1], action.number) || action.number < kLowestNumber ||
        action.number > kHighestNumber) {
      return Error("pick wants one number, 1..51");
    }
  } else if (verb == "asof") {
    action.kind = ScriptAction::Kind::AsOf;
    if (arguments != 1 || !parseInt(words[1], action.draw) || action.draw < 1) {
      return Error("asof wants one draw number, 1 or more");
    }
  } else if (verb == "key") {
    action.kind = ScriptAction::Kind::Key;
    const std::vector<std::string> keys = scriptKeyNames();
    // The runner turns this name back into a key without testing the result, so an unknown name
    // must be stopped here.
    if (arguments != 1 || std::find(keys.begin(), keys.end(), words[1]) == keys.end()) {
      return Error("key wants one of " + keyList());
    }
    action.text = std::string(words[1]);
  } else if (verb == "chance") {
    action.kind = ScriptAction::Kind::Chance;
    if (arguments != 1 || (words[1] != "on" && words[1] != "off")) {
      return Error("chance wants on or off");
    }
    action.on = words[1] == "on";
  } else if (verb == "ticket") {
    action.kind = ScriptAction::Kind::Ticket;
    action.text = std::string(restAfterWord(line, verb));
    if (action.text.empty()) return Error("ticket wants a ticket's name");
  } else if (verb == "shot" || verb == "ops" || verb == "state" || verb == "speech") {
    action.kind = verb == "shot"    ? ScriptAction::Kind::Shot
                  : verb == "ops"   ? ScriptAction::Kind::Ops
                  : verb == "state" ? ScriptAction::Kind::State
                                    : ScriptAction::Kind::Speech;
    action.text = std::string(restAfterWord(line, verb));
    if (action.text.empty()) return Error(std::string(verb) + " wants a file name");
  } else {
    return Error("unknown action " + quotedName(verb));
  }
  return action;
}

}  // namespace

Result<std::vector<ScriptAction>> parseScript(std::string_view text, std::string_view scriptName) {
  // Editors that write a byte-order mark put it before the first action.
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<ScriptAction> actions;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before any line is skipped, so blank and comment lines keep the numbers in step with
    // an editor's. A newline at the very end starts no further line.
    ++number;
    auto failure = [&](const std::string& message) {
      return Error(printableName(scriptName) + ":" + std::to_string(number) + ": " + message);
    };
    if (line.size() > kLongestScriptLine) {
      return failure("the line is longer than " + std::to_string(kLongestScriptLine) + " bytes");
    }
    // A file name would end at the NUL: the file written would not be the one named.
    if (line.find('\0') != std::string_view::npos) return failure("the line holds a NUL byte");
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    // A '#' starts a comment only as the first character after blanks; later in a line it belongs
    // to the argument, even within a file name.
    if (first == line.size() || line[first] == '#') continue;
    Result<ScriptAction> parsed = parseLine(line, number);
    if (!parsed) return failure(parsed.error().message());
    actions.push_back(std::move(*parsed));
  }
  return actions;
}

std::vector<std::string> scriptKeyNames() {
  std::vector<ui::Key> keys(ui::scriptNamedKeys().begin(), ui::scriptNamedKeys().end());
  for (const ScreenRow& row : screenRows()) {
    if (const std::optional<ui::Key> key = ui::characterKey(row.key)) keys.push_back(*key);
  }
  // Sorted while still keys, since sorting the names would give alphabetical order instead of the
  // order of the key values.
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> names;
  for (ui::Key key : keys) names.push_back(ui::keyName(key));
  return names;
}

}  // namespace mirrabel
