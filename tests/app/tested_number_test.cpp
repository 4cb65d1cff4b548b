/*
 * Checks that buttons and menu items set the tested number and the selected period, and that the
 * number outlives the screen that chose it, by running script lines and reading the shared state
 * after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "driven_program.h"

namespace mirrabel::testing {
namespace {

TEST_F(DrivenProgramTest, NumberButtonsWrapAroundAtBothEnds) {
  run("button 1001");
  run("button 1015");
  EXPECT_EQ(state().testedNumber, 51);
  run("button 1016");
  EXPECT_EQ(state().testedNumber, 1);
  std::string fiftyOnePresses;
  // As many presses as there are numbers make one full round, so 17 must come back to 17.
  for (int i = 0; i < 51; ++i) fiftyOnePresses += "button 1016\n";
  state().testedNumber = 17;
  run(fiftyOnePresses);
  EXPECT_EQ(state().testedNumber, 17);
}

TEST_F(DrivenProgramTest, NumberToTestItemsSetTheNumberOnEveryScreenThatOffersThem) {
  // The regression screen, the skipping table, and the trend graph over its date screen.
  for (const char* opening : {"button 1001", "button 1008", "button 1007\nbutton 1020"}) {
    SCOPED_TRACE(opening);
    run(opening);
    run("menu 608");
    EXPECT_EQ(state().testedNumber, 8);
    run("menu 651");
    EXPECT_EQ(state().testedNumber, 51);
    run("menu 601");
    EXPECT_EQ(state().testedNumber, 1);
    // The next pass starts from the main window, and the trend graph has its date screen beneath
    // it, so two screens must be left.
    run(state().screenMode == ScreenMode::TrendGraph ? "button 1012\nbutton 1013" : "button 1013");
  }
}

TEST_F(DrivenProgramTest, TheTestedNumberOutlivesTheScreenThatChoseIt) {
  run("button 1001\nmenu 637\nbutton 1013");
  EXPECT_EQ(state().testedNumber, 37);
  run("button 1005\nbutton 1013\nbutton 1008\nbutton 1013\nbutton 1002\nbutton 1013");
  EXPECT_EQ(state().testedNumber, 37);
}

TEST_F(DrivenProgramTest, PeriodCommandsSetTheSelectedPeriod) {
  run("button 1000");
  for (int button = 717; button <= 721; ++button) {
    run("button " + std::to_string(button));
    // Buttons 717 to 721 give periods 1 to 5; the menu items below give 1 to 6.
    EXPECT_EQ(state().selectedPeriod, button - 716);
  }
  run("button 1013\nbutton 1008");
  for (int item = 101; item <= 106; ++item) {
    run("menu " + std::to_string(item));
    EXPECT_EQ(state().selectedPeriod, item - 100);
  }
}

}  // namespace
}  // namespace mirrabel::testing
