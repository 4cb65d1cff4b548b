// Looking at the program as of an earlier draw: the keys of the main
// window, the captions, the script action, and the refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/StateJson.h"
#include "app/driven_program.h"
#include "core/ScreenModes.h"
#include "platform/Key.h"

namespace mirrabel::testing {
namespace {

constexpr const char* kMain = "Quorvane 'Mirrabel' Analyzer";

TEST(AsOf, AsOfTheNewestDrawEveryScreenAndStateIsAsBefore) {
  const char* openings[] = {"button 1000",
                            "button 1001",
                            "button 1002\nclick 150 200",
                            "button 1003",
                            "button 1004\nbutton 1021\nbutton 1020",
                            "button 1005",
                            "button 1006\nbutton 1020",
                            "button 1007\nbutton 1020",
                            "button 1008",
                            "button 1009",
                            "key T"};
  for (const char* opening : openings) {
    SCOPED_TRACE(opening);
    DrivenProgram plain;
    plain.run(opening);
    DrivenProgram newest;
    newest.run(std::string("key CtrlLeft\nkey End\nasof 1014\n") + opening);
    EXPECT_EQ(newest.captions(), plain.captions());
    EXPECT_EQ(newest.activeLog().toJsonLines(), plain.activeLog().toJsonLines());
    EXPECT_EQ(stateJson(newest.state(), newest.system()), stateJson(plain.state(), plain.system()));
  }
}

TEST(AsOf, TheMainWindowsKeysStepTheDrawAndItsCaptionSaysSo) {
  DrivenProgram program;
  struct Step {
    ui::Key key;
    std::string caption;  // after the key
  };
  // Draw 1014 is Saturday December 21, 1996; from draw 51 on the draws are
  // on Wednesdays and Saturdays, so 1013 is three days before it and 1005
  // four weeks before that.
  const Step steps[] = {
      {ui::Key::CtrlLeft, " - as of Wednesday December 18, 1996 (draw 1013)"},
      {ui::Key::CtrlUp, " - as of Wednesday November 20, 1996 (draw 1005)"},
      {ui::Key::CtrlDown, " - as of Wednesday December 18, 1996 (draw 1013)"},
      {ui::Key::CtrlRight, ""},
      {ui::Key::CtrlRight, ""},  // the newest stays the newest
      {ui::Key::Home, " - as of Saturday October 18, 1986 (draw 1)"},
      {ui::Key::CtrlLeft, " - as of Saturday October 18, 1986 (draw 1)"},
      {ui::Key::End, ""},
  };
  for (const Step& step : steps) {
    program.system().keyDown(step.key);
    program.system().processPending();
    EXPECT_EQ(program.caption(), kMain + step.caption);
  }
  program.run("key Home");
  // The main window is painted again, and nothing is written.
  EXPECT_NE(program.activeLog().toJsonLines().find("\"op\":\"bitmap\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(program.historyFile()));
  // The plain arrows still move the focus between the buttons.
  program.run("key Right");
  EXPECT_NE(program.system().focusedButton(), nullptr);
  EXPECT_EQ(program.state().asOf, 1);
}

TEST(AsOf, AScreenOpenedAsOfADrawSeesNoLaterDraw) {
  DrivenProgram program;
  program.run("asof 950\nbutton 1004");
  // Draw 950 is 64 draws, 32 weeks, before Saturday December 21, 1996.
  EXPECT_EQ(program.caption(),
            "Frequency Chart - Select Date - as of Saturday May 11, 1996 (draw 950)");
  EXPECT_EQ(program.state().selectedDraw, 950);
  program.run("button 1022\nbutton 1024\nmenu 404");
  EXPECT_EQ(program.state().selectedDraw, 950);
  program.run("button 1020");
  EXPECT_EQ(program.caption(), "Frequency Chart - as of Saturday May 11, 1996 (draw 950)");
  EXPECT_NE(stateJson(program.state(), program.system()).find("\"asOfDraw\":950}"),
            std::string::npos);
}

// As of draw 100 the two years and the year hold 100 draws; the half year
// holds its 52.
TEST(AsOf, TheHeadingsOfAnEarlyDrawCountTheDrawsThePeriodHolds) {
  const struct {
    const char* script;
    const char* heading;
  } cases[] = {
      {"button 1000", "Past 2 Years - 100 Draws"},
      {"button 1000\nbutton 718", "Past Year - 100 Draws"},
      {"button 1000\nbutton 719", "Past 6 Months - 52 Draws"},
      {"button 1002", "Past 2 Years - 100 Draws"},
      {"button 1008", "  Past 2 Years - 100 Draws        "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    DrivenProgram program;
    program.run(std::string("asof 100\n") + c.script);
    const std::string log = program.activeLog().toJsonLines();
    EXPECT_NE(log.find(std::string("\"text\":\"") + c.heading + "\""), std::string::npos);
    EXPECT_EQ(log.find("208 Draws"), std::string::npos);
  }
}

TEST(AsOf, NoDrawIsEnteredOrChangedWhileLookingBack) {
  DrivenProgram program;
  program.run("asof 1000");
  const ScriptOutcome refused = program.tryRun("button 1006");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.message.find("needs every draw"), std::string::npos) << refused.message;
  EXPECT_EQ(program.state().screenMode, ScreenMode::Main);
  EXPECT_EQ(program.dialogCaption(), "Every Draw Needed");
  // With every draw shown again the entry screen opens.
  program.run("button 1\nkey End\nbutton 1006");
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
}

TEST(AsOf, TheScriptActionWantsADrawOfTheHistoryAndTheMainWindow) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"asof 1015", "outside 1..1014"},
      {"button 1000\nasof 900", "on the main window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    DrivenProgram program;
    const ScriptOutcome outcome = program.tryRun(c.script);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
    EXPECT_FALSE(program.state().asOf);
  }
  DrivenProgram program;
  EXPECT_EQ(program.tryRun("asof 0").exitCode, 2);
}

}  // namespace
}  // namespace mirrabel::testing
