/*
 * Drives the date screens with scripted buttons and menu items, then checks which draw or entry
 * row is selected and which date text goes with it. Each test starts a program of its own on the
 * shipped draws, which end at draw 1014, and opens a date screen before it looks at the state. Two
 * tables of steps put a start position straight into the state, run one script line and compare
 * where it lands. The later tests open a second screen and check that the selection made beneath
 * it holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "driven_program.h"

namespace mirrabel::testing {
namespace {

// The positions are draw numbers in one table and entry rows in the other.
struct Step {
  int from;
  std::string action;  // a script line
  int to;
};

TEST_F(DrivenProgramTest, FrequencyChartDatesStartAtTheNewestDraw) {
  run("button 1004");
  EXPECT_EQ(state().selectedDraw, 1014);
  EXPECT_EQ(state().selectedDateText, "Saturday December 21, 1996");
  EXPECT_EQ(state().selectedDateLabel, "Saturday December 21, 1996    (1014 Draws)");
  // At the limit: no change, but the screen is still refreshed.
  state().selectedDateText.clear();
  run("button 1022");
  EXPECT_EQ(state().selectedDraw, 1014);
  EXPECT_EQ(state().selectedDateText, "Saturday December 21, 1996");
}

TEST_F(DrivenProgramTest, TrendGraphDatesStartAtTheFirstDrawAndStopThere) {
  run("button 1007");
  EXPECT_EQ(state().selectedDraw, 1);
  EXPECT_EQ(state().selectedDateText, "Saturday October 18, 1986");
  EXPECT_EQ(state().selectedDateLabel, "Saturday October 18, 1986     (1 Draw)");
  // From draw 1 these ask for 8 and then 1000 draws back; both are cut off at draw 1.
  run("button 1023\nmenu 304");
  EXPECT_EQ(state().selectedDraw, 1);
}

TEST_F(DrivenProgramTest, SelectedDrawStepsStopAtTheEndsOfTheHistory) {
  // The cases sit on both sides of each limit. Eight ahead from 1006 lands exactly on 1014, from
  // 1010 it is cut to 1014, and from 1005 it gives 1013. Menu 301 goes back 100, so 101 lands on
  // 1, while 100 would give 0 and is raised to 1.
  const std::vector<Step> steps{
      {1010, "button 1024", 1014}, {1006, "button 1024", 1014}, {1005, "button 1024", 1013},
      {15, "menu 404", 1014},      {14, "menu 404", 1014},      {13, "menu 404", 1013},
      {9, "button 1023", 1},       {10, "button 1023", 2},      {2, "button 1021", 1},
      {500, "menu 301", 400},      {100, "menu 301", 1},        {101, "menu 301", 1},
      {600, "menu 303", 100},      {1014, "menu 304", 14},      {900, "menu 402", 1014},
      {814, "menu 402", 1014},     {813, "menu 402", 1013},     {500, "button 1025", 1},
      {500, "button 1026", 1014},  {500, "menu 401", 600},      {500, "menu 403", 1000},
  };
  run("button 1004");
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.from) + " " + step.action);
    // Set directly, so that no case depends on where the one before it ended.
    state().selectedDraw = static_cast<std::int16_t>(step.from);
    run(step.action);
    EXPECT_EQ(state().selectedDraw, step.to);
  }
}

// Draw 52 is Saturday October 3, 1987. One draw back is three days earlier and the next one four
// days earlier still; plain weekly steps would skip the Wednesday.
TEST_F(DrivenProgramTest, StepsCrossFromWeeklyToHalfWeeklyDraws) {
  run("button 1007");
  state().selectedDraw = 52;
  run("button 1021");
  EXPECT_EQ(state().selectedDateText, "Wednesday September 30, 1987");
  run("button 1021");
  EXPECT_EQ(state().selectedDateText, "Saturday September 26, 1987");
}

TEST_F(DrivenProgramTest, EntryRowsRunFromTheOldestRowToTheNextDraw) {
  run("button 1006");
  EXPECT_EQ(state().entryRow, 208);
  EXPECT_EQ(state().selectedDateText, "Saturday December 21, 1996");
  run("button 1022");
  EXPECT_EQ(state().entryRow, 209);
  EXPECT_EQ(state().selectedDateText, "Wednesday December 25, 1996");
  run("button 1022");
  EXPECT_EQ(state().entryRow, 209);
  // The button for the last draw goes to row 208, the newest stored draw, and not to row 209,
  // which stands for the draw still to come.
  run("button 1026");
  EXPECT_EQ(state().entryRow, 208);

  // The upper limit is 209 here: 201 + 8 lands on it, 202 + 8 is cut to it.
  const std::vector<Step> steps{
      {9, "button 1023", 1},     {8, "button 1023", 1},     {201, "button 1024", 209},
      {202, "button 1024", 209}, {200, "button 1024", 208}, {1, "button 1021", 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.from) + " " + step.action);
    state().entryRow = static_cast<std::int16_t>(step.from);
    run(step.action);
    EXPECT_EQ(state().entryRow, step.to);
  }
  state().entryRow = 9;
  run("button 1023");
  EXPECT_EQ(state().selectedDateText, "Wednesday December 28, 1994");
}

TEST_F(DrivenProgramTest, TheEntryDateScreenHasNoFirstDrawButtonAndNoGoMenus) {
  run("button 1006");
  EXPECT_EQ(tryRun("button 1025").message,
            "test.txt:1: no push button 1025 in the open dialog or the active screen");
  EXPECT_EQ(tryRun("menu 301").message,
            "test.txt:1: no menu item 301 in the menu of 'Enter New or Change Old Data - Select "
            "Date'");
}

TEST_F(DrivenProgramTest, NavigationDoesNothingWhileASecondScreenIsOpen) {
  // One step back from the newest draw leaves room on both sides, so a step taken in either
  // direction would show as a change from 1013.
  run("button 1004\nbutton 1021\nbutton 1020");
  ASSERT_EQ(state().selectedDraw, 1013);
  for (int command : {cmd::kOneDrawBack, cmd::kOneDrawAhead, cmd::kEightDrawsBack,
                      cmd::kEightDrawsAhead, cmd::kFirstEnteredDraw, cmd::kLastEnteredDraw,
                      cmd::kFirstGoBack, cmd::kLastGoForward, cmd::kViewSelection}) {
    SCOPED_TRACE(command);
    // Window 1 is the date screen, between the main window and the second screen. Posting only
    // queues the command, so the checks must wait for processPending().
    system().postCommand(*system().windows().at(1), command);
    system().processPending();
    EXPECT_EQ(state().selectedDraw, 1013);
    // A fourth caption would mean that a covered date screen had opened another second screen.
    EXPECT_EQ(captions().size(), 3u);
  }
}

TEST_F(DrivenProgramTest, TheSecondScreenWorksFromTheSelectionOfItsDateScreen) {
  run("button 1006\nbutton 1021\nbutton 1020");
  EXPECT_EQ(state().entryRow, 207);
  EXPECT_EQ(state().selectedDateText, "Wednesday December 18, 1996");
  run("button 1012");
  EXPECT_EQ(state().entryRow, 207);
}

}  // namespace
}  // namespace mirrabel::testing
