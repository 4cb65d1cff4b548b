/*
 * Turns the text of a script into a list of checked actions, or into one error for the first
 * malformed line. parseScript cuts the text at newlines and passes the lines that are neither
 * blank nor comments to parseLine, which splits off the verb, checks its arguments and fills in
 * the matching fields. Nothing is carried out here, and the actions already parsed are dropped
 * when a later line fails.
 */
#include "shell/ScriptParser.h"

#include <array>
#include <charconv>

namespace mirrabel {

namespace {

// The script runner dereferences the result of ui::keyFromName without a check, so a name added
// here must be known there too. The message for a bad key in parseLine repeats this list by hand.
constexpr std::array<std::string_view, 9> kKeyNames{"Tab",  "Enter", "Space", "Escape", "F10",
                                                    "Left", "Right", "Up",    "Down"};

// The carriage return counts as blank so that lines ending in CR LF parse like lines ending in LF.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the line, not copies; restAfterWord depends on that.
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

// The whole word must be a number that fits an int: "12x" stops at the x and fails, and so does an
// overflow. A leading minus is accepted, a leading plus is not.
bool parseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The rest of the line after the action word, so that a file name may hold blanks.
std::string_view restAfterWord(std::string_view line, std::string_view word) {
  // The pointer difference is valid only because the word is a view into this same line. For "shot
  // my file.png" it is 4, which leaves "my file.png" once the blanks are trimmed.
  std::string_view rest =
      line.substr(static_cast<std::size_t>(word.data() + word.size() - line.data()));
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  return rest;
}

struct LineResult {
  bool ok = false;
  ScriptAction action;
  std::string message;
};

// The line must hold at least one word, or words.front() has nothing to return; parseScript skips
// blank lines before calling.
LineResult parseLine(std::string_view line, int number) {
  LineResult result;
  result.action.line = number;
  const std::vector<std::string_view> words = splitWords(line);
  const std::string_view verb = words.front();
  const std::size_t arguments = words.size() - 1;
  auto fail = [&](std::string message) {
    result.message = std::move(message);
    return result;
  };

  if (verb == "button" || verb == "menu") {
    result.action.kind = verb == "button" ? ScriptAction::Kind::Button : ScriptAction::Kind::Menu;
    if (arguments != 1 || !parseInt(words[1], result.action.id) || result.action.id < 0) {
      return fail(std::string(verb) + " wants one id, a whole number");
    }
  } else if (verb == "click" || verb == "screenclick") {
    result.action.kind =
        verb == "click" ? ScriptAction::Kind::Click : ScriptAction::Kind::ScreenClick;
    if (arguments != 2 || !parseInt(words[1], result.action.x) ||
        !parseInt(words[2], result.action.y)) {
      return fail(std::string(verb) + " wants two whole numbers X Y");
    }
  } else if (verb == "key") {
    result.action.kind = ScriptAction::Kind::Key;
    if (arguments != 1 || !isScriptKeyName(words[1])) {
      return fail("key wants one of Tab, Enter, Space, Escape, F10, Left, Right, Up, Down");
    }
    result.action.text = std::string(words[1]);
  } else if (verb == "shot" || verb == "ops" || verb == "state") {
    result.action.kind = verb == "shot"  ? ScriptAction::Kind::Shot
                         : verb == "ops" ? ScriptAction::Kind::Ops
                                         : ScriptAction::Kind::State;
    result.action.text = std::string(restAfterWord(line, verb));
    if (result.action.text.empty()) return fail(std::string(verb) + " wants a file name");
  } else {
    return fail("unknown action '" + std::string(verb) + "'");
  }
  result.ok = true;
  return result;
}

}  // namespace

bool isScriptKeyName(std::string_view name) {
  for (std::string_view key : kKeyNames) {
    if (key == name) return true;
  }
  return false;
}

ScriptParseResult parseScript(std::string_view text) {
  std::vector<ScriptAction> actions;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so that errors name the line an editor
    // shows.
    ++number;
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    LineResult parsed = parseLine(line, number);
    if (!parsed.ok) return ScriptParseError{number, std::move(parsed.message)};
    actions.push_back(std::move(parsed.action));
  }
  return actions;
}

}  // namespace mirrabel
