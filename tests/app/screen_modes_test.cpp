/*
 * Drives the whole program through script lines and posted commands, then reads back its mode, its
 * window captions from the main window up, and the greyed menu items of each window. A first
 * screen opens over the main window and closes with button 1013; a second screen opens over a date
 * screen with button 1020 and closes with button 1012. One program lives through a whole test, so
 * a round of a table loop has to end on the main window before the next one can press a main
 * button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "driven_program.h"

namespace mirrabel::testing {
namespace {

struct ScreenCase {
  int mainButton;
  ScreenMode mode;
  std::string caption;
};

// Button 1010 is missing on purpose: it ends the program, so it could not be followed by button
// 1013 and another round.
const std::vector<ScreenCase> kScreensOverMain{
    {1000, ScreenMode::FrequencyAnalyzer, "Frequency Analyzer"},
    {1001, ScreenMode::RegressionAnalyzer, "Regression Analyzer"},
    {1002, ScreenMode::ConjunctionAnalyzer, "Conjunction Analyzer"},
    {1003, ScreenMode::OverdueChart, "'OVERDUE' Chart"},
    {1004, ScreenMode::FrequencyChartDates, "Frequency Chart - Select Date"},
    {1005, ScreenMode::Patterns, "Patterns"},
    {1006, ScreenMode::EntryDates, "Enter New or Change Old Data - Select Date"},
    {1007, ScreenMode::TrendGraphDates, "Archives - Trend Graph Select Date"},
    {1008, ScreenMode::SkippingHabit, "Skipping Habit Table"},
    {1009, ScreenMode::RandomNumbers, "Random Numbers Generator"},
};

TEST_F(DrivenProgramTest, StartsInModeZeroWithTheMainWindowAlone) {
  EXPECT_EQ(state().screenMode, ScreenMode::Main);
  EXPECT_EQ(state().testedNumber, 1);
  EXPECT_EQ(state().selectedPeriod, 0);
  EXPECT_EQ(captions(), std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer"});
  EXPECT_TRUE(greyedIn(0).empty());
  EXPECT_EQ(system().activeDialog(), nullptr);
}

TEST_F(DrivenProgramTest, EveryMainButtonOpensItsScreenAndExitRestoresTheMainMenu) {
  for (const ScreenCase& screen : kScreensOverMain) {
    SCOPED_TRACE(screen.caption);
    run("button " + std::to_string(screen.mainButton));
    EXPECT_EQ(state().screenMode, screen.mode);
    // The whole list is compared, so a window left over from an earlier round fails here as well
    // as a wrong caption.
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer", screen.caption}));
    EXPECT_EQ(greyedIn(0), kMainMenuGreyed);
    EXPECT_TRUE(greyedIn(1).empty());

    run("button 1013");
    EXPECT_EQ(state().screenMode, ScreenMode::Main);
    EXPECT_EQ(captions(), std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer"});
    EXPECT_TRUE(greyedIn(0).empty());
  }
}

TEST_F(DrivenProgramTest, PeriodScreensStartAtTheTwoYearPeriodAndTheGeneratorLeavesItAlone) {
  const std::vector<std::pair<int, int>> periodAfterOpening{{1000, 1}, {1001, 1}, {1002, 1},
                                                            {1003, 1}, {1005, 1}, {1008, 1}};
  for (auto [button, period] : periodAfterOpening) {
    SCOPED_TRACE(button);
    // Neither the start value 0 nor the expected 1, so a 1 read afterwards can only have been set
    // by opening or closing the screen.
    state().selectedPeriod = 4;
    run("button " + std::to_string(button) + "\nbutton 1013");
    EXPECT_EQ(state().selectedPeriod, period);
  }
  // Both values differ from those the program starts with, 0 and 1, so a reset by the generator
  // would show.
  state().selectedPeriod = 4;
  state().testedNumber = 33;
  run("button 1009\nbutton 1013");
  EXPECT_EQ(state().selectedPeriod, 4);
  EXPECT_EQ(state().testedNumber, 33);
}

// The items in greyedBeneath are those of the date screen, window 1, while the second screen
// covers it; the main window's are the same in each case and are checked apart.
struct SecondScreenCase {
  int mainButton;
  ScreenMode dateMode;
  ScreenMode secondMode;
  std::string secondCaption;
  std::vector<int> greyedBeneath;
};

// The last id in each greyed list is the date screen's own help item, 1131, 1161 or 1151; the
// entry date screen greys nothing else.
const std::vector<SecondScreenCase> kSecondScreens{
    {1004,
     ScreenMode::FrequencyChartDates,
     ScreenMode::FrequencyChart,
     "Frequency Chart",
     {301, 302, 303, 304, 401, 402, 403, 404, 1131}},
    {1007,
     ScreenMode::TrendGraphDates,
     ScreenMode::TrendGraph,
     "Trend Graph",
     {301, 302, 303, 304, 401, 402, 403, 404, 1161}},
    {1006, ScreenMode::EntryDates, ScreenMode::DrawEntry, "Enter New Data", {1151}},
};

TEST_F(DrivenProgramTest, SecondScreensOpenOverTheirDateScreenAndReturnToIt) {
  for (const SecondScreenCase& screen : kSecondScreens) {
    SCOPED_TRACE(screen.secondCaption);
    run("button " + std::to_string(screen.mainButton));
    const std::string dateCaption = captions().at(1);

    // The three date screens share this id, so the mode at the time of the press decides which
    // second screen opens.
    run("button 1020");
    EXPECT_EQ(state().screenMode, screen.secondMode);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer", dateCaption,
                                                    screen.secondCaption}));
    EXPECT_EQ(greyedIn(0), kMainMenuGreyed);
    EXPECT_EQ(greyedIn(1), screen.greyedBeneath);
    EXPECT_TRUE(greyedIn(2).empty());

    // The date screen's buttons are covered; its Exit is not reachable.
    EXPECT_EQ(tryRun("button 1013").message,
              "test.txt:1: no push button 1013 in the open dialog or the active screen");

    run("button 1012");
    EXPECT_EQ(state().screenMode, screen.dateMode);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer", dateCaption}));
    EXPECT_TRUE(greyedIn(1).empty());
    // The date screen still lies over the main window, so leaving the second screen must give back
    // window 1's items but not window 0's.
    EXPECT_EQ(greyedIn(0), kMainMenuGreyed);

    run("button 1013");
    EXPECT_EQ(state().screenMode, ScreenMode::Main);
    EXPECT_TRUE(greyedIn(0).empty());
  }
}

TEST_F(DrivenProgramTest, ASecondScreenCanBeOpenedAgainAfterItsExit) {
  run("button 1004\nbutton 1020\nbutton 1012\nbutton 1020");
  EXPECT_EQ(state().screenMode, ScreenMode::FrequencyChart);
  EXPECT_EQ(captions().size(), 3u);
}

TEST_F(DrivenProgramTest, MainWindowCommandsDoNothingWhileAScreenIsOpen) {
  run("button 1000");
  ui::Window& mainWindow = *system().mainWindow();
  for (int command : {cmd::kOpenFrequencyAnalyzer, cmd::kOpenRegressionAnalyzer,
                      cmd::kOpenFrequencyChartDates, cmd::kOpenRandomNumbers, cmd::kExitProgram}) {
    SCOPED_TRACE(command);
    // Posted straight to the main window, because a script's button line looks only in the open
    // dialog and the active screen and would stop with an error before any command was sent.
    system().postCommand(mainWindow, command);
    system().processPending();
    EXPECT_FALSE(system().hasQuit());
    EXPECT_EQ(state().screenMode, ScreenMode::FrequencyAnalyzer);
    EXPECT_EQ(captions().size(), 2u);
    EXPECT_EQ(greyedIn(0), kMainMenuGreyed);
  }
  // A click where the main buttons lie reaches the screen over them instead.
  run("screenclick 259 330\nscreenclick 125 300");
  EXPECT_EQ(state().screenMode, ScreenMode::FrequencyAnalyzer);
  EXPECT_FALSE(system().hasQuit());
}

TEST_F(DrivenProgramTest, ExitCommandsOutsideTheirModesDoNothing) {
  // The first screens' Exit in a second screen's mode, the second screens' on a first screen.
  run("button 1004\nbutton 1020");
  // Window 1 is the date screen under the chart. Its exit command arrives in the chart's mode, so
  // nothing may close and all three windows stay.
  system().postCommand(*system().windows().at(1), cmd::kExitScreen);
  system().processPending();
  EXPECT_EQ(state().screenMode, ScreenMode::FrequencyChart);
  EXPECT_EQ(captions().size(), 3u);

  run("button 1012\nbutton 1013\nbutton 1001");
  // The reverse case: with only a first screen open there is no second screen to leave, and the
  // command must not close the first one instead.
  system().postCommand(*system().activeScreen(), cmd::kExitSecondScreen);
  system().processPending();
  EXPECT_EQ(state().screenMode, ScreenMode::RegressionAnalyzer);
  EXPECT_EQ(captions().size(), 2u);
}

TEST_F(DrivenProgramTest, ExitProgramInModeZeroEndsTheProgramAndStopsTheScript) {
  // No window has a button 1099, so reaching the second line would give exit code 2 and a message.
  // Exit code 0 therefore shows that the script ended with the program.
  const ScriptOutcome outcome = tryRun("button 1010\nbutton 1099");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_TRUE(system().hasQuit());
}

}  // namespace
}  // namespace mirrabel::testing
