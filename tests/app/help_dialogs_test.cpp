/*
 * Checks the help dialogs: which menu item opens which dialog, who owns it, and what stays
 * untouched while it is open and after it closes. A table pairs the script that reaches a screen
 * with a help command and the caption expected, and one test runs every row in a new program. The
 * other tests keep one program each and compare the state around a dialog on the trend graph and
 * on the regression screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driven_program.h"

namespace mirrabel::testing {
namespace {

struct HelpCase {
  std::string opening;  // script lines that bring up the screen whose menu offers it
  int command;
  std::string caption;
};

// A command such as 109 stands here twice, once for the main window and once for the screen that
// button 1000 opens. The two rows differ only in the window that must own the dialog. Date screens
// and their second screens have separate commands, such as 1131 and 1132.
const std::vector<HelpCase> kHelpItems{
    {"", 12, "About "},
    {"", 109, "Frequency Analyses Help"},
    {"", 110, "Regression Analyses Help"},
    {"", 111, "Conjunction Analyses Help"},
    {"", 112, "'OVERDUE' Chart Analyses Help"},
    {"", 113, "Frequency Chart Help"},
    {"", 114, "'PATTERNS' Analyses Help"},
    {"", 115, "Enter New or Change Old Data Help"},
    {"", 116, "Archives and Trend Graph Help"},
    {"", 117, "Skipping Habit Table Help"},
    {"", 118, "Random Number Generator Help"},
    {"button 1000", 109, "Frequency Analyses Help"},
    {"button 1001", 110, "Regression Analyses Help"},
    {"button 1002", 111, "Conjunction Analyses Help"},
    {"button 1003", 112, "'OVERDUE' Chart Analyses Help"},
    {"button 1004", 1131, "Frequency Chart - Select Date Help"},
    {"button 1005", 114, "'PATTERNS' Analyses Help"},
    {"button 1006", 1151, "Enter New or Change Old Data - Select Date Help"},
    {"button 1007", 1161, "Archives and Trend Graph - Select Date Help"},
    {"button 1008", 117, "Skipping Habit Table Help"},
    {"button 1009", 118, "Random Number Generator Help"},
    {"button 1004\nbutton 1020", 1132, "Frequency Chart Help"},
    {"button 1007\nbutton 1020", 1162, "Trend Graph Help"},
    {"button 1006\nbutton 1020", 1152, "Enter New or Change Old Data Help"},
};

TEST(HelpDialogs, EveryHelpItemOpensItsDialogOverTheScreenWhoseMenuIssuedIt) {
  for (const HelpCase& help : kHelpItems) {
    SCOPED_TRACE(help.opening + " / menu " + std::to_string(help.command));
    // A fresh program for each case, as each opening starts from the main window.
    DrivenProgram program;
    program.run(help.opening);
    // Taken before the dialog opens, to be compared by address with the owner and with the active
    // screen afterwards.
    ui::Window* screen = program.system().activeScreen();
    const std::vector<std::string> before = program.captions();

    program.run("menu " + std::to_string(help.command));
    // Must stop the test on null, since the owner check below dereferences the dialog.
    ASSERT_NE(program.system().activeDialog(), nullptr);
    EXPECT_EQ(program.dialogCaption(), help.caption);
    EXPECT_EQ(&program.system().activeDialog()->owner(), screen);
    // The dialog is no screen: the active screen and the window list stay.
    EXPECT_EQ(program.system().activeScreen(), screen);
    EXPECT_EQ(program.captions(), before);

    program.run("button 1");
    EXPECT_EQ(program.system().activeDialog(), nullptr);
  }
}

TEST_F(DrivenProgramTest, ClosingAHelpDialogChangesNoSelection) {
  // Eight draws ahead of the first puts the selection on draw 9, so a fall back to the starting
  // draw would be noticed.
  run("button 1007\nbutton 1024\nbutton 1020\nmenu 612");
  // A copy, not a reference: a reference would follow the live state and the comparisons below
  // could not fail. It is taken once, so a change made by any of the three ways to close would
  // show up.
  const AppState before = state();
  for (const char* close : {"button 1", "key Escape", "key Enter"}) {
    SCOPED_TRACE(close);
    run(std::string("menu 1162\n") + close);
    EXPECT_EQ(system().activeDialog(), nullptr);
    EXPECT_EQ(state().screenMode, ScreenMode::TrendGraph);
    EXPECT_EQ(state().testedNumber, before.testedNumber);
    EXPECT_EQ(state().selectedPeriod, before.selectedPeriod);
    EXPECT_EQ(state().selectedDraw, before.selectedDraw);
    EXPECT_EQ(state().selectedDateText, before.selectedDateText);
  }
}

TEST_F(DrivenProgramTest, WhileAHelpDialogIsOpenTheScreenBeneathTakesNoInput) {
  run("button 1001\nmenu 110");
  // The screen's own buttons lie under the dialog or are blocked by it. (A
  // script may not press there: the press would reach nothing.)
  for (const Point at : {Point{111, 454}, Point{319, 454}}) {
    system().mouseDown(at);
    system().mouseUp(at);
    // Carries out whatever the clicks may have queued; without it a command still waiting would go
    // unnoticed by the checks below.
    system().processPending();
  }
  // 1 is the number the program starts with, so a step up or down that got through would show.
  EXPECT_EQ(state().testedNumber, 1);
  EXPECT_EQ(dialogCaption(), "Regression Analyses Help");
}

}  // namespace
}  // namespace mirrabel::testing
