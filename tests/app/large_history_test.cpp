/*
 * Runs the date screens on a history of 33,000 draws, so that positions pass 32,767, the largest
 * signed 16-bit value. The fixture writes that history to the program's file before the start, and
 * each test gets a new one. The tests then step through draws and entry rows near that limit and
 * check the position together with its date.
 */
#include <gtest/gtest.h>

#include <string>

#include "driven_program.h"
#include "history/fixture_history.h"

namespace mirrabel::testing {
namespace {

// More draws than a signed 16-bit position holds: draw 32,768 and later must
// keep their place and their date.
constexpr int kDrawCount = 33000;

class LargeHistoryTest : public ::testing::Test {
 protected:
  LargeHistoryTest() : program_(fixtures::historyOfCount(kDrawCount)) {}

  AppState& state() { return program_.state(); }
  void run(const std::string& script) { program_.run(script); }

  DrivenProgram program_;
};

TEST_F(LargeHistoryTest, StartsWithEveryDrawAndOpensTheNewestWithItsDate) {
  ASSERT_FALSE(program_.app().historyProblem());
  EXPECT_EQ(state().store.lastDrawIndex(), kDrawCount);

  run("button 1004");
  EXPECT_EQ(state().selectedDraw, 33000);
  EXPECT_EQ(state().selectedDateText, "Saturday June 27, 2303");
  EXPECT_NE(state().selectedDateLabel.find("(33000 Draws)"), std::string::npos)
      << state().selectedDateLabel;

  run("button 1021");
  EXPECT_EQ(state().selectedDraw, 32999);
  EXPECT_EQ(state().selectedDateText, "Wednesday June 24, 2303");
  // 1000 back gives 31999, below the limit. The first 1000 ahead returns to 32999, and the second
  // is cut to 33000.
  run("menu 304");
  EXPECT_EQ(state().selectedDraw, 31999);
  run("menu 404\nmenu 404");
  EXPECT_EQ(state().selectedDraw, 33000);
  run("button 1025");
  EXPECT_EQ(state().selectedDraw, 1);
  run("button 1026");
  EXPECT_EQ(state().selectedDraw, 33000);
}

TEST_F(LargeHistoryTest, StepsAcrossTheSixteenBitLimitBothWays) {
  run("button 1007");
  EXPECT_EQ(state().selectedDraw, 1);
  // The largest value 16 signed bits hold; one step ahead must give 32768 and not wrap to a
  // negative number.
  state().selectedDraw = 32767;
  run("button 1022");
  EXPECT_EQ(state().selectedDraw, 32768);
  EXPECT_EQ(state().selectedDateText, "Saturday April  6, 2301");
  run("button 1021");
  EXPECT_EQ(state().selectedDraw, 32767);
  EXPECT_EQ(state().selectedDateText, "Wednesday April  3, 2301");
  run("button 1024\nbutton 1020");
  EXPECT_EQ(state().screenMode, ScreenMode::TrendGraph);
  // Eight ahead of 32767, still the same after the second screen has opened.
  EXPECT_EQ(state().selectedDraw, 32775);
}

TEST_F(LargeHistoryTest, EntryRowsShowTheNewestDrawsDates) {
  run("button 1006");
  EXPECT_EQ(state().entryRow, 208);
  EXPECT_EQ(state().selectedDateText, "Saturday June 27, 2303");
  run("button 1023");
  EXPECT_EQ(state().entryRow, 200);
  // Row 1 is draw 32,793.
  for (int step = 0; step < 25; ++step) run("button 1023");
  // From row 200, 24 steps of 8 reach row 8, and the 25th is cut to row 1. The 208 rows cover the
  // newest draws, so a row's draw is 33000 - 208 + row.
  EXPECT_EQ(state().entryRow, 1);
  EXPECT_EQ(state().selectedDateText, "Wednesday July  3, 2301");
}

}  // namespace
}  // namespace mirrabel::testing
