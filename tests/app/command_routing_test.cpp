#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "core/CommandIds.h"
#include "driven_program.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

TEST_F(DrivenProgramTest, EveryDateStepComposesTheTextsThatTheSecondScreenReads) {
  run("button 1007");
  EXPECT_EQ(state().selectedDateLabel, "Saturday October 18, 1986     (1 Draw)");
  state().selectedDraw = 51;
  run("button 1022");
  EXPECT_EQ(state().selectedDateText, "Saturday October  3, 1987");
  EXPECT_EQ(state().selectedDateLabel, "Saturday October  3, 1987     (52 Draws)");
}

TEST_F(DrivenProgramTest, AClickOnThePatternsScreenIndicatesTheNumberOfItsBandAtOnce) {
  run("button 1005");
  // y 100 lies in the band of 12, whatever the x; the screen says so.
  run("click 3 100");
  EXPECT_EQ(state().testedNumber, 12);
  EXPECT_EQ(lastTextAt(activeLog(), 604, 5), "12 ");
  run("click 300 34");
  EXPECT_EQ(state().testedNumber, 1);
  run("click 300 338");
  EXPECT_EQ(state().testedNumber, 51);
  // Outside the bands: nothing now, and nothing at a later paint.
  run("click 300 33\nclick 300 339\nmenu 114\nbutton 1");
  EXPECT_EQ(state().testedNumber, 51);
}

TEST_F(DrivenProgramTest, ConjunctionClicksPickTheNumberOfTheirColumn) {
  run("button 1002");
  run("click 615 392");
  EXPECT_EQ(state().testedNumber, 51);
  run("click 60 200");
  EXPECT_EQ(state().testedNumber, 1);
  run("click 66 31");
  EXPECT_EQ(state().testedNumber, 2);
  // Refused clicks change nothing, and the period buttons keep the number.
  run("click 54 200\nclick 616 200\nclick 300 30\nclick 300 393\nbutton 721");
  EXPECT_EQ(state().testedNumber, 2);
  EXPECT_EQ(state().selectedPeriod, 5);
}

// Handled for the open screen, not for the main window below it, which
// would repaint itself instead.
TEST_F(DrivenProgramTest, ASourcelessNumberStepIsShownByTheOpenScreen) {
  run("button 1001");
  EXPECT_TRUE(system().sendCommand(cmd::kNumberUp));
  system().processPending();
  EXPECT_EQ(state().testedNumber, 2);
  EXPECT_EQ(onlyText(activeLog(), 610, 3), " 2");
}

// No menu or button reaches a covered window, but a command posted there
// must not act as if that window were the open screen.
TEST(CommandRouting, ACommandPostedToACoveredWindowChangesNothing) {
  const struct {
    const char* reach;
    std::size_t level;
    int command;
    ScreenMode mode;
  } cases[] = {
      {"button 1006", 0, cmd::kViewSelection,
       ScreenMode::EntryDates},  // would open the entry screen
      {"button 1004\nbutton 1020", 1, cmd::kExitSecondScreen, ScreenMode::FrequencyChart},
      {"button 1007\nbutton 1020", 1, cmd::kFirstGoBack, ScreenMode::TrendGraph},
      {"button 1000", 0, cmd::kAbout, ScreenMode::FrequencyAnalyzer},  // About, greyed there
      {"button 1001", 0, cmd::kExitProgram, ScreenMode::RegressionAnalyzer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    DrivenProgram program;
    program.run(c.reach);
    const std::vector<std::string> captions = program.captions();
    const DrawIndex selectedDraw = program.state().selectedDraw;
    ui::Window& covered = *program.system().windows().at(c.level);
    program.system().postCommand(covered, c.command);
    program.system().processPending();
    EXPECT_EQ(program.state().screenMode, c.mode);
    EXPECT_EQ(program.captions(), captions);
    EXPECT_EQ(program.dialogCaption(), "(none)");
    EXPECT_EQ(program.state().selectedDraw, selectedDraw);
  }
}

TEST_F(DrivenProgramTest, UnknownCommandsGoOnUpAndAreNotTaken) {
  run("button 1000");
  constexpr int kNoSuchCommand = 4242;
  EXPECT_FALSE(system().sendCommand(kNoSuchCommand));
}

}  // namespace
}  // namespace mirrabel::testing
