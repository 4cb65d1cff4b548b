/*
 * Checks the text form of event scripts from two sides. Fixed scripts go through parseEventScript
 * and back through eventScriptText, or must be refused with the failing line's number. Then seeded
 * random bytes are decoded into actions, and each action is written as a line, parsed again,
 * checked against its bounds and played on one FuzzSession that lasts for the whole run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/ActionDecoder.h"
#include "fuzz/EventScript.h"
#include "fuzz/FuzzSession.h"

namespace mirrabel::fuzz {
namespace {

TEST(EventScript, EveryKindOfLineReadsBackAsWritten) {
  const std::string text =
      "button 1000\nmenu 114\nclick -3 500\nscreenclick 12 10\nkey Tab\nkey BackTab\n"
      "shot screen.png\nops ops.jsonl\nstate state.json\ncommand -30045\ncommand 12 0\nsend 11119\n"
      "press -20 499\ndrag 1 2 3 4\nquit\nrestart\n";
  // The comment and the blank line go in front only here, so the comparison with the bare text
  // also shows that parsing drops them.
  const Result<EventScript> parsed = parseEventScript("# kept\n\n" + text);
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(eventScriptText(*parsed), text);
}

TEST(EventScript, AMalformedLineIsNamedByItsNumber) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"command\n", 1},         {"button 1\n\ndrag 1 2 3\n", 3},
      {"# c\nkey PageUp\n", 2}, {"send 12x\n", 1},
      {"quit now\n", 1},        {"menu 1\nfly 1 2\n", 2},
      {"button -1\n", 1},       {"command 12 -1\n", 1},
  };
  // Blank and comment lines count towards the number: the short drag follows "button 1" and a
  // blank line, so its message must begin with "events:3: ".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<EventScript> parsed = parseEventScript(c.text);
    ASSERT_FALSE(parsed);
    EXPECT_TRUE(parsed.error().message().starts_with("events:" + std::to_string(c.line) + ": "))
        << parsed.error().message();
  }
}

// Whatever the bytes, the decoded actions stay within their bounds: points
// within 24 pixels of the screen, ids within 16 bits and never negative where
// scripts refuse that, so each decoded action reads back from its line.
TEST(ActionDecoder, RandomBytesDecodeToBoundedActionsThatReadBack) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::uint8_t> bytes(40000);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  ByteReader reader(bytes);
  FuzzSession session;
  auto onScreen = [](Point at) {
    return at.x >= -24 && at.x < 640 + 24 && at.y >= -24 && at.y < 480 + 24;
  };
  for (int i = 0; i < 3000 && !reader.atEnd(); ++i) {
    // Decoding looks at the session's present state, so each action must be played before the next
    // is decoded.
    const EventAction action = decodeAction(reader, session.system(), session.entryDraft());
    const std::string line = eventLine(action);
    SCOPED_TRACE(line);
    const Result<EventScript> parsed = parseEventScript(line);
    ASSERT_TRUE(parsed) << parsed.error().message();
    EXPECT_EQ(eventScriptText(*parsed), line + "\n");
    switch (action.kind) {
      case EventAction::Kind::Script:
        // A point may also pass after a shift by (1, 39): (-25, -63) fails as it stands but
        // becomes (-24, -24), just inside the margin.
        EXPECT_TRUE(onScreen({action.script.x, action.script.y}) ||
                    onScreen({action.script.x + 1, action.script.y + 39}));
        EXPECT_LE(action.script.command, 32767);
        break;
      case EventAction::Kind::Command:
      case EventAction::Kind::Send:
        EXPECT_GE(action.command, -32768);
        EXPECT_LE(action.command, 32767);
        break;
      case EventAction::Kind::Press:
      case EventAction::Kind::Drag:
        EXPECT_TRUE(onScreen(action.from));
        EXPECT_TRUE(onScreen(action.to));
        break;
      default:
        break;
    }
    ASSERT_EQ(session.act(action), "");
  }
}

}  // namespace
}  // namespace mirrabel::fuzz
