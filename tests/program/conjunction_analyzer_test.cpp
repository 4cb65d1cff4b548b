/*
 * Opens the number-testing screen with button 1002 and checks that clicks, commands, repaints and
 * a period change leave the right number tested. Each test drives its own program by script, then
 * compares the number held in the program state with what the active screen's log shows, so choice
 * and picture must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driven_program.h"
#include "bar_chart_queries.h"
#include "core/CommandIds.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

TEST(ConjunctionAnalyzer, AClickOnAColumnPicksItsNumber) {
  struct Case {
    int x, y;
    int tested;  // after the click, from 25
  };
  // Columns are 11 pixels wide from x 55, so the number is (x - 55) / 11 + 1, rounded down: 65
  // gives 1, 66 gives 2, 604 gives 50.
  const Case cases[] = {
      {60, 200, 1},
      {55, 200, 1},
      {65, 200, 1},
      {66, 200, 2},
      {214, 31, 15},
      {214, 392, 15},
      {604, 200, 50},
      {605, 40, 51},
      {615, 392, 51},
      // Outside x 55..615 or y 31..392: refused.
      {54, 200, 25},
      {616, 200, 25},
      {300, 30, 25},
      {300, 393, 25},
      {10, 10, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    DrivenProgram program;
    // No accepted click below picks 25, so finding 25 afterwards means the click was refused.
    program.state().testedNumber = 25;
    program.run("button 1002");
    program.run("click " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(program.state().testedNumber, c.tested);
    EXPECT_EQ(onlyText(program.activeLog(), 480, 5),
              (c.tested < 10 ? " " : "") + std::to_string(c.tested));
  }
}

TEST(ConjunctionAnalyzer, TheClickedNumberStaysAndAPaintChangesNoNumber) {
  DrivenProgram program;
  program.run("button 1002\n" + clickOnColumn(14));
  ASSERT_EQ(program.state().testedNumber, 14);
  // Covered by the help dialog and uncovered: still 14, drawn as tested.
  program.run("menu 111\nbutton 1");
  EXPECT_EQ(program.state().testedNumber, 14);
  EXPECT_EQ(onlyText(program.activeLog(), 480, 5), "14");
  // The tested number's column has no bar.
  EXPECT_FALSE(barOf(program.activeLog(), 14));
  // A refused click keeps the number.
  program.run("click 300 393");
  EXPECT_EQ(program.state().testedNumber, 14);
  // The paint after another choice shows that choice: it never picks a number itself.
  program.system().sendCommand(cmd::kFirstNumberToTest + 8);
  // Offset 8 from the first command chooses 9, since number 1 sits at offset 0.
  program.system().processPending();
  EXPECT_EQ(program.state().testedNumber, 9);
  EXPECT_EQ(onlyText(program.activeLog(), 480, 5), " 9");
}

TEST(ConjunctionAnalyzer, ChangingThePeriodKeepsTheClickedNumber) {
  DrivenProgram program;
  program.run("button 1002\n" + clickOnColumn(21) + "\nbutton 721");
  EXPECT_EQ(program.state().testedNumber, 21);
  EXPECT_EQ(program.state().selectedPeriod, 5);
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 230, 5), "Past 6 Weeks - 12 Draws");
  EXPECT_EQ(onlyText(log, 480, 5), "21");
  // The label of number n starts at x = 11n + 45; checking the neighbour too shows that the
  // highlight sits on 21 alone of the two.
  EXPECT_EQ(onlyTextColor(log, 265, 376), palette::darkRed);  // 20
  EXPECT_EQ(onlyTextColor(log, 276, 376), palette::yellow);   // 21
}

}  // namespace
}  // namespace mirrabel::testing
