/*
 * Checks scripts in two stages: parseScript turns text into actions or names the first faulty
 * line, and the driven program then runs those actions. Three kinds of outcome are kept apart:
 * exit code 0, exit code 1 for a line that fails while the script runs on, and exit code 2 for a
 * line that stops it. Tests about output write files into the fixture's folder and read them back,
 * and a hand-written scan finds fields in the state JSON. State left by one run carries over to
 * the next within a test, so several loops close what they opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "driven_program.h"
#include "file_contents.h"
#include "platform/libpng/ReadPng.h"

namespace mirrabel::testing {
namespace {

using fixtures::fileText;

TEST(ScriptParser, ReadsEveryActionAndSkipsBlankAndCommentLines) {
  const Result<std::vector<ScriptAction>> parsed = parseScript(
      "# opening\n"
      "\n"
      "button 1000\n"
      "  menu 109\t\n"
      "click 10 -3\n"
      "screenclick 639 479\n"
      "   # indented comment\n"
      "key Escape\n"
      "shot out dir/a b.png\n"
      "ops ops.jsonl\n"
      "state s.json\n"
      "pick 51",
      "run.txt");
  ASSERT_TRUE(parsed) << parsed.error().message();
  const std::vector<ScriptAction>& actions = *parsed;
  ASSERT_EQ(actions.size(), 9u);
  using Kind = ScriptAction::Kind;
  EXPECT_EQ(actions[0].kind, Kind::Button);
  EXPECT_EQ(actions[0].command, 1000);
  EXPECT_EQ(actions[0].line, 3);
  // Written with leading spaces and a trailing tab, which must not become part of the action or
  // its id.
  EXPECT_EQ(actions[1].kind, Kind::Menu);
  EXPECT_EQ(actions[1].command, 109);
  EXPECT_EQ(actions[2].kind, Kind::Click);
  EXPECT_EQ(actions[2].x, 10);
  // Coordinates may be negative, unlike ids: "menu -5" is refused in the next test.
  EXPECT_EQ(actions[2].y, -3);
  EXPECT_EQ(actions[3].kind, Kind::ScreenClick);
  EXPECT_EQ(actions[3].x, 639);
  EXPECT_EQ(actions[4].kind, Kind::Key);
  EXPECT_EQ(actions[4].text, "Escape");
  EXPECT_EQ(actions[4].line, 8);
  EXPECT_EQ(actions[5].kind, Kind::Shot);
  // A file name is the rest of the line, so the space inside it is kept rather than starting a
  // second argument.
  EXPECT_EQ(actions[5].text, "out dir/a b.png");
  EXPECT_EQ(actions[6].kind, Kind::Ops);
  EXPECT_EQ(actions[7].kind, Kind::State);
  EXPECT_EQ(actions[7].text, "s.json");
  EXPECT_EQ(actions[8].kind, Kind::PickNumber);
  EXPECT_EQ(actions[8].number, 51);
}

TEST(ScriptParser, NamesTheLineAndTheFaultOfAMalformedLine) {
  // The less obvious cases: key names are case-sensitive, so "escape" is refused; trailing spaces
  // do not count as a file name; the long line exceeds the limit by the six characters of "shot
  // a". The NUL case passes its length, 16, because a plain literal would end at the NUL and leave
  // a well-formed "shot out.png".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"buton 1000", "unknown action 'buton'"},
      {"button", "button wants one id, a whole number"},
      {"button 10x", "button wants one id, a whole number"},
      {"button 1 2", "button wants one id, a whole number"},
      {"menu -5", "menu wants one id, a whole number"},
      {"click 10", "click wants two whole numbers X Y"},
      {"screenclick a b", "screenclick wants two whole numbers X Y"},
      {"key",
       "key wants one of Tab, BackTab, Enter, Space, Escape, F10, Left, Right, Up, Down, K, T, "
       "CtrlLeft, CtrlRight, CtrlUp, CtrlDown, Home, End"},
      {"key escape",
       "key wants one of Tab, BackTab, Enter, Space, Escape, F10, Left, Right, Up, Down, K, T, "
       "CtrlLeft, CtrlRight, CtrlUp, CtrlDown, Home, End"},
      {"pick 0", "pick wants one number, 1..51"},
      {"pick 52", "pick wants one number, 1..51"},
      {"pick", "pick wants one number, 1..51"},
      {"chance", "chance wants on or off"},
      {"chance yes", "chance wants on or off"},
      {"chance on off", "chance wants on or off"},
      {"shot", "shot wants a file name"},
      {"state   ", "state wants a file name"},
      {"shot a" + std::string(kLongestScriptLine, 'b'), "the line is longer than 4096 bytes"},
      {std::string("shot out.png\0.sh", 16), "the line holds a NUL byte"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const Result<std::vector<ScriptAction>> parsed =
        parseScript("# first\nbutton 1000\n\n" + line + "\nbutton 1013\n", "run.txt");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message(), "run.txt:4: " + message);
  }
}

TEST(ScriptParser, SkipsAByteOrderMarkAtTheStartOnly) {
  // The literal is split after the mark because a hex escape takes as many hex digits as follow
  // it, and the b of "button" is one.
  const Result<std::vector<ScriptAction>> parsed = parseScript(
      "\xef\xbb\xbf"
      "button 1000\n",
      "run.txt");
  ASSERT_TRUE(parsed) << parsed.error().message();
  ASSERT_EQ(parsed->size(), 1u);
  EXPECT_EQ(parsed->front().command, 1000);
  // On a later line the same three bytes are ordinary text: they stick to the word, which is then
  // an unknown action.
  const Result<std::vector<ScriptAction>> inside = parseScript(
      "button 1000\n\xef\xbb\xbf"
      "button 1001\n",
      "run.txt");
  ASSERT_FALSE(inside);
  EXPECT_EQ(inside.error().message(),
            "run.txt:2: unknown action '\xef\xbb\xbf"
            "button'");
}

TEST_F(DrivenProgramTest, RunErrorsNameTheLineAndStopTheScript) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"button 1099", "test.txt:2: no push button 1099 in the open dialog or the active screen"},
      {"menu 9999", "test.txt:2: no menu item 9999 in the menu of 'Frequency Analyzer'"},
      {"click 700 0", "test.txt:2: client position (700, 0) lies outside the screen"},
      {"screenclick 640 0",
       "test.txt:2: screen position (640, 0) lies outside the 640 x 480 screen"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    run("button 1000");
    const ScriptOutcome outcome = tryRun("# on the frequency screen\n" + line + "\nbutton 1013");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.message, message);
    EXPECT_EQ(state().screenMode, ScreenMode::FrequencyAnalyzer);
    run("button 1013");
  }
}

TEST_F(DrivenProgramTest, ALineThatFailsIsReportedAndTheScriptRunsOnToItsEnd) {
  const auto after = folder_.path() / "after.json";
  for (const std::string action : {"shot", "ops", "state"}) {
    SCOPED_TRACE(action);
    // Removes the file written in the round before, which would otherwise pass for this round's.
    std::filesystem::remove(after);
    // The folder does not exist, so the write fails whichever action asks for it. The state line
    // after it proves that exit code 1 does not end the script.
    const ScriptOutcome outcome =
        tryRun(action + " /nonexistent-folder/out\nstate " + after.string());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message,
              "test.txt:1: cannot write '/nonexistent-folder/out': No such file or directory");
    EXPECT_TRUE(std::filesystem::exists(after));
  }
}

TEST_F(DrivenProgramTest, AGreyedMenuItemIsAFailureOfItsLine) {
  run("button 1000");
  // Greyed by hand, as an open screen with nothing over it has all its items enabled.
  system().activeScreen()->setCommandEnabled(109, false);
  const ScriptOutcome outcome = tryRun("menu 109\nmenu 109\nbutton 1013");
  EXPECT_EQ(outcome.exitCode, 1);
  // Each failing line adds its own message, joined by a newline, and the script still goes on to
  // button 1013, which closes the screen.
  EXPECT_EQ(outcome.message,
            "test.txt:1: menu item 109 of 'Frequency Analyzer' is greyed: nothing was chosen\n"
            "test.txt:2: menu item 109 of 'Frequency Analyzer' is greyed: nothing was chosen");
  EXPECT_EQ(dialogCaption(), "(none)");
  EXPECT_EQ(state().screenMode, ScreenMode::Main);
}

TEST_F(DrivenProgramTest, APressThatAnOpenDialogBlocksStopsTheScriptNamingTheDialog) {
  const std::string blocked = ", which takes every press until it is closed";
  // A button that exists but is covered gets a different message from one that exists nowhere,
  // such as 1099. The last case shows a client position being turned into a screen position before
  // it is checked against the dialog: (1, 1) becomes (2, 40).
  const std::vector<std::pair<std::string, std::string>> cases{
      {"button 1013",
       "push button 1013 of 'Frequency Analyzer' lies under the open dialog 'Frequency Analyses "
       "Help'" +
           blocked},
      {"button 1099",
       "no push button 1099 in the open dialog 'Frequency Analyses Help' or the active screen"},
      {"menu 109",
       "menu item 109 of 'Frequency Analyzer' lies under the open dialog 'Frequency Analyses "
       "Help'" +
           blocked},
      {"screenclick 2 470",
       "screen position (2, 470) lies outside the open dialog 'Frequency Analyses Help'" + blocked},
      {"click 1 1",
       "screen position (2, 40) lies outside the open dialog 'Frequency Analyses Help'" + blocked},
  };
  // Opened once for all the cases, so each of them has to leave the dialog standing for the next.
  run("button 1000\nmenu 109");
  ASSERT_EQ(dialogCaption(), "Frequency Analyses Help");
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    // Button 1 would close the dialog if the script got that far; the caption check below shows
    // that it did not.
    const ScriptOutcome outcome = tryRun(line + "\nbutton 1");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.message, "test.txt:1: " + message);
    EXPECT_EQ(dialogCaption(), "Frequency Analyses Help");
  }
  // Its own button still works, and then the screen beneath does again.
  run("button 1\nbutton 1013");
  EXPECT_EQ(state().screenMode, ScreenMode::Main);
}

TEST_F(DrivenProgramTest, ButtonsOfAnOpenDialogComeBeforeThoseOfTheScreen) {
  // "OK" is button 1 of the dialog; the main window has no button 1.
  run("menu 12");
  // The space at the end belongs to the caption.
  EXPECT_EQ(dialogCaption(), "About ");
  run("button 1");
  EXPECT_EQ(system().activeDialog(), nullptr);
}

TEST_F(DrivenProgramTest, KeysReachTheFocusedButton) {
  // Tab order is creation order: 1000 (focused as the window opens), 1001,
  // ...; Space presses the focused button.
  run("key Tab\nkey Space");
  EXPECT_EQ(state().screenMode, ScreenMode::RegressionAnalyzer);
  // Two Tabs move from the button focused at opening to the Exit button, and Enter presses it. A
  // button added to that screen's tab order could change the count.
  run("key Tab\nkey Tab\nkey Enter");
  EXPECT_EQ(state().screenMode, ScreenMode::Main);
}

TEST_F(DrivenProgramTest, AClickAfterEscapeOutOfAMenuIsNotLost) {
  // (10, 28) lies on the main window's first menu title; Escape closes its
  // pop-up and leaves the title selected.
  run("screenclick 10 28\nkey Escape");
  // Guards the premise: if Escape had closed the menu altogether, the press below would prove
  // nothing.
  ASSERT_TRUE(system().isMenuOpen());
  // This one press has to do two things, end the menu and still open the screen.
  run("button 1004");
  EXPECT_FALSE(system().isMenuOpen());
  EXPECT_EQ(state().screenMode, ScreenMode::FrequencyChartDates);
}

TEST_F(DrivenProgramTest, ShotWritesTheWholeScreenAsAPng) {
  const auto file = folder_.path() / "main.png";
  run("shot " + file.string());
  // Read back through the PNG reader, so the file must be a valid picture and not merely exist.
  const Result<gfx::Surface> png = gfx::readPng(file);
  ASSERT_TRUE(png) << png.error().message();
  EXPECT_EQ(png->width(), 640);
  EXPECT_EQ(png->height(), 480);
}

TEST_F(DrivenProgramTest, OpsWritesTheDrawingLogOfTheActiveScreen) {
  const auto mainOps = folder_.path() / "main.jsonl";
  const auto screenOps = folder_.path() / "screen.jsonl";
  // One script writes both logs: the active screen is the main window at the first ops line and
  // the Frequency Analyzer at the second.
  run("ops " + mainOps.string() + "\nbutton 1000\nops " + screenOps.string());
  EXPECT_EQ(fileText(mainOps), "{\"op\":\"bitmap\",\"name\":\"BITMAP_1\",\"x\":164,\"y\":60}\n");
  // The whole log of the screen's paint, its border first.
  const std::string screenLog = fileText(screenOps);
  EXPECT_EQ(screenLog, system().activeScreen()->drawingLog().toJsonLines());
  // Cuts out the first line with its newline; the log has one JSON object to a line.
  EXPECT_EQ(screenLog.substr(0, screenLog.find('\n') + 1),
            "{\"op\":\"rect\",\"left\":1,\"top\":1,\"right\":637,\"bottom\":439,\"width\":3,"
            "\"color\":\"#ff0000\",\"fill\":\"#c0c0c0\"}\n");
}

// Whether the top-level object holds `field` ("key":value) whole: at depth 1
// and followed by the next key or the end.
bool hasField(const std::string& json, const std::string& field) {
  // Braces and brackets both add to the depth, so the top-level keys are at 1 and those inside the
  // windows list at 3. A plain search could take the "caption" of a listed window for the one at
  // the top.
  int depth = 0;
  bool inText = false;
  for (std::size_t k = 0; k < json.size(); ++k) {
    const char c = json[k];
    if (inText) {
      // Steps over the escaped character too, so a quote written as \" does not end the text.
      if (c == '\\')
        ++k;
      else if (c == '"')
        inText = false;
      continue;
    }
    // Looking at k - 1 is in range, since the depth is 1 only after an opening brace has been
    // passed. The test comes before the quote at k switches inText on, because a field begins with
    // that very quote.
    if (depth == 1 && (json[k - 1] == '{' || json[k - 1] == ',') &&
        json.compare(k, field.size(), field) == 0) {
      // Refuses a value that merely starts alike: "ringLaps":4 is not found in "ringLaps":42. If
      // the match ends the string, the index equals its size and std::string yields a null
      // character, which matches neither case.
      const char after = json[k + field.size()];
      if (after == ',' || after == '}') return true;
    }
    if (c == '"')
      inText = true;
    else if (c == '{' || c == '[')
      ++depth;
    else if (c == '}' || c == ']')
      --depth;
  }
  return false;
}

TEST_F(DrivenProgramTest, StateHoldsTheWorkingValuesAndTheWindows) {
  const auto file = folder_.path() / "state.json";
  // Out of order on purpose: the state must list the numbers as they are held, not sorted.
  state().randomSet = {40, 3, 17, 51, 9, 22};
  // Leaves three windows open, so the windows list shows both covered ones with their greyed items
  // and the top one with none.
  run("button 1006\nbutton 1020\nstate " + file.string());
  const std::string json = fileText(file);
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
  for (const char* field : {
           "\"screenMode\":13",
           "\"testedNumber\":1",
           "\"selectedPeriod\":0",
           "\"selectedDraw\":0",
           "\"entryRow\":208",
           "\"chance\":false",
           "\"lastDrawIndex\":1014",
           "\"ringHead\":182",
           "\"ringLaps\":4",
           "\"randomSet\":[40,3,17,51,9,22]",
           "\"entryDraft\":[11,14,15,28,29,47]",
           "\"selectedDateText\":\"Saturday December 21, 1996\"",
           "\"selectedDateLabel\":\"Saturday December 21, 1996    (0 Draws)\"",
           "\"caption\":\"Enter New Data\"",
           "\"dialog\":null",
           "\"dialogTemplate\":null",
           "\"windows\":[{\"caption\":\"Quorvane 'Mirrabel' Analyzer\","
           "\"greyed\":[12,109,110,111,112,113,114,115,116,117,118]},"
           "{\"caption\":\"Enter New or Change Old Data - Select Date\",\"greyed\":[1151]},"
           "{\"caption\":\"Enter New Data\",\"greyed\":[]}]",
       }) {
    EXPECT_TRUE(hasField(json, field)) << field << "\nin " << json;
  }
}

TEST_F(DrivenProgramTest, ChanceOnAndOffAreInTheStateAndRepaintTheScreens) {
  const auto on = folder_.path() / "on.json";
  const auto off = folder_.path() / "off.json";
  const auto opsOn = folder_.path() / "on.ops";
  const auto opsOff = folder_.path() / "off.ops";
  // The order matters: the first ops line records the screen before chance is switched on, and the
  // second one after it, so the two logs differ by the repaint alone.
  run("button 1000\nops " + opsOff.string() + "\nchance on\nstate " + on.string() + "\nops " +
      opsOn.string() + "\nchance off\nstate " + off.string());
  EXPECT_TRUE(hasField(fileText(on), "\"chance\":true"));
  EXPECT_TRUE(hasField(fileText(off), "\"chance\":false"));
  // The Frequency Analyzer drew more once chance was on.
  EXPECT_GT(fileText(opsOn).size(), fileText(opsOff).size());
}

TEST_F(DrivenProgramTest, EntryDraftIsNullWithoutAnEntryScreenAndZerosForTheNextDraw) {
  const auto closed = folder_.path() / "closed.json";
  const auto next = folder_.path() / "next.json";
  // The first state is taken with only a help dialog open over the main window; button 1 then
  // closes it. Button 1022 on the date screen makes the difference for the second: without it, the
  // test of the state above finds the draft filled with 11, 14, 15, 28, 29, 47 instead of zeros.
  run("menu 114\nstate " + closed.string() +
      "\nbutton 1\nbutton 1006\nbutton 1022\nbutton 1020\nstate " + next.string());
  EXPECT_NE(fileText(closed).find("\"entryDraft\":null"), std::string::npos);
  EXPECT_NE(fileText(closed).find("\"dialog\":\"'PATTERNS' Analyses Help\""), std::string::npos);
  EXPECT_NE(fileText(closed).find("\"dialogTemplate\":\"DIALOG_6\""), std::string::npos);
  EXPECT_NE(fileText(next).find("\"entryDraft\":[0,0,0,0,0,0]"), std::string::npos);
}

}  // namespace
}  // namespace mirrabel::testing
