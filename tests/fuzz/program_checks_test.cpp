// The fuzzer's checks must notice each kind of broken program: every case
// drives a session to a screen, breaks one thing through the public state,
// and expects the fault that names it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <variant>

#include "fuzz/EventScript.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/ProgramInvariants.h"
#include "history/HistoryFile.h"
#include "platform/Window.h"

namespace mirrabel::fuzz {
namespace {

// Returns a value, so it cannot use a fatal ASSERT; a text that fails to parse is recorded as a
// failure and gives an empty script. Callers that take front() need a text with at least one
// action.
EventScript script(std::string_view text) {
  Result<EventScript> parsed = parseEventScript(text);
  EXPECT_TRUE(parsed) << parsed.error().message();
  return parsed ? *parsed : EventScript{};
}

// Runs the lines, each of which must leave the program sound.
void drive(FuzzSession& session, std::string_view lines) {
  for (const EventAction& action : script(lines)) {
    // A fatal failure here ends drive() but not the test that called it.
    ASSERT_EQ(session.act(action), "") << eventLine(action);
  }
}

// Level 0 is the main window, and level 1 is the screen opened over it.
ui::Window& windowAt(FuzzSession& session, std::size_t level) {
  return *session.system().windows().at(level);
}

// One case: the script lines in reach lead to the screen, breakIt then changes the session
// directly, and fault is the exact text expected. An empty reach stays on the opening screen.
struct Breakage {
  const char* what;
  std::string_view reach;
  std::function<void(FuzzSession&)> breakIt;
  std::string fault;
};

TEST(ProgramChecks, EachBrokenInvariantIsNamed) {
  const Breakage cases[] = {
      {"tested number past 51", "", [](FuzzSession& s) { s.state().testedNumber = 52; },
       "testedNumber 52 out of its range"},
      {"tested number 0", "button 1001\n", [](FuzzSession& s) { s.state().testedNumber = 0; },
       "testedNumber 0 out of its range"},
      {"period past 6", "button 1000\n", [](FuzzSession& s) { s.state().selectedPeriod = 7; },
       "selectedPeriod 7 out of its range"},
      {"no draw on the chart's date screen", "button 1004\n",
       [](FuzzSession& s) { s.state().selectedDraw = 0; }, "selectedDraw 0 out of its range"},
      {"draw past the newest", "button 1007\nbutton 1020\n",
       [](FuzzSession& s) { s.state().selectedDraw = 1015; }, "selectedDraw 1015 out of its range"},
      {"entry row past the next draw", "button 1006\n",
       [](FuzzSession& s) { s.state().entryRow = 210; }, "entryRow 210 out of its range"},
      {"random number 52", "", [](FuzzSession& s) { s.state().randomSet[3] = 52; },
       "randomSet number 52 out of its range"},
      {"a mode without its screen", "",
       [](FuzzSession& s) { s.state().screenMode = ScreenMode::Patterns; },
       "screen mode 6 with 1 windows open"},
      {"the mode of another screen", "button 1000\n",
       [](FuzzSession& s) { s.state().screenMode = ScreenMode::RegressionAnalyzer; },
       "screen mode 2 with window 'Frequency Analyzer' at level 1"},
      {"About enabled under a screen", "button 1009\n",
       [](FuzzSession& s) { windowAt(s, 0).setCommandEnabled(12, true); },
       "'Quorvane 'Mirrabel' Analyzer' greys [109,110,111,112,113,114,115,116,117,118] in "
       "screen mode 10, not [12,109,110,111,112,113,114,115,116,117,118]"},
      {"help greyed with no screen open", "",
       [](FuzzSession& s) { windowAt(s, 0).setCommandEnabled(114, false); },
       "'Quorvane 'Mirrabel' Analyzer' greys [114] in screen mode 0, not []"},
      {"Go Back enabled under the chart", "button 1004\nbutton 1020\n",
       [](FuzzSession& s) { windowAt(s, 1).setCommandEnabled(301, true); },
       "'Frequency Chart - Select Date' greys [302,303,304,401,402,403,404,1131] in screen mode "
       "11, not [301,302,303,304,401,402,403,404,1131]"},
      {"a greyed item on a screen", "button 1008\n",
       [](FuzzSession& s) { windowAt(s, 1).setCommandEnabled(106, false); },
       "'Skipping Habit Table' greys [106] in screen mode 9, not []"},
      {"a ring slot apart from the archive", "",
       [](FuzzSession& s) {
         // Works on a copy of the history and builds a new store from it. The slot at ringHead has
         // to match the newest draw, so the fault names both slot 182 and draw 1014.
         DrawHistory history = s.state().store.history();
         history.ringSlot(history.ringHead) = Draw{1, 2, 3, 4, 5, 6};
         s.state().store = DrawStore(history);
       },
       "store: ring slot 182 (1 2 3 4 5 6) differs from draw 1014 (11 14 15 28 29 47)"},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh session for each case, because breakIt leaves its damage behind.
    FuzzSession session;
    drive(session, c.reach);
    // Shows that the screen had no fault before the change, so the fault found afterwards comes
    // from breakIt.
    ASSERT_EQ(findProgramFault(session.state(), session.system()), "");
    c.breakIt(session);
    EXPECT_EQ(findProgramFault(session.state(), session.system()), c.fault);
  }
}

TEST(ProgramChecks, AFileBesideTheHistoryFileAndTheAskedOutputsIsAFault) {
  FuzzSession session;
  // Files that the script itself asks for must not count as faults; drive() fails if either line
  // reports one.
  drive(session, "state state.json\nops ops.jsonl\n");
  // The temporary stream closes at the end of this statement, so the file is complete before act()
  // looks. It has the history file's name but lies in home instead of data, so the name alone must
  // not excuse it.
  std::ofstream(session.folder() / "home" / "draw_history.bin") << "stray";
  // The key press only gives act() an occasion to run its checks.
  EXPECT_EQ(session.act(script("key Tab").front()), "the program wrote home/draw_history.bin");
}

TEST(ProgramChecks, ASavedDrawIsInTheHistoryFileAndBackAfterARestart) {
  FuzzSession session;
  // The next draw: 1 Draw Ahead from the newest, then six numbers, then save.
  drive(session,
        "button 1006\nbutton 1022\nbutton 1020\n"
        "click 59 158\nclick 59 197\nclick 100 158\nclick 141 158\nclick 182 158\n"
        "click 223 158\nbutton 1000\n");
  EXPECT_EQ(session.state().store.lastDrawIndex(), 1015);
  const Result<std::optional<DrawHistory>> file =
      loadHistoryFile(session.folder() / "data" / "draw_history.bin");
  // Two things can go wrong, a failed load or a load that yields no history, and both must be
  // ruled out before the file's draw is read.
  ASSERT_TRUE(file && file->has_value());
  // The clicks map to numbers by position: 39 pixels down adds 1 and 41 pixels right adds 7. So
  // (59, 158) is 1, (59, 197) is 2 and (100, 158) is 8.
  EXPECT_EQ((*file)->draw(1015), (Draw{1, 2, 8, 15, 22, 29}));
  drive(session, "restart\nbutton 1010\n");
  EXPECT_EQ(session.state().store.lastDrawIndex(), 1015);
  EXPECT_EQ(session.state().screenMode, ScreenMode::Main);
}

TEST(ProgramChecks, AStartOnOtherDrawsThanTheProgramHeldIsAFault) {
  FuzzSession session;
  // A second store that starts with the session's draws; the draw saved into it next is unknown to
  // the running program.
  DrawStore other(session.state().store.history());
  ASSERT_TRUE(other.saveDraw(208, Draw{1, 2, 3, 4, 5, 6}));
  // Overwrites the session's own history file while the program still holds the old draws, so the
  // difference comes to light at the restart.
  ASSERT_TRUE(saveHistoryFile(session.folder() / "data" / "draw_history.bin", other.history()));
  EXPECT_EQ(session.act(script("restart").front()),
            "the program started with other draws than it held before");
}

}  // namespace
}  // namespace mirrabel::fuzz
