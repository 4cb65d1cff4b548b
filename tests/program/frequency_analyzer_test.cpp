#include <gtest/gtest.h>

#include <string>

#include "app/driven_program.h"
#include "bar_chart_queries.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

// Bars are drawn from 51 down, each before its guide (the chart table holds
// the order), so a lower number's bar covers the guides it crosses.
TEST(FrequencyAnalyzer, BarsCoverTheGuidesTheyCross) {
  DrivenProgram program;
  program.run("button 1000");
  const gfx::DrawingLog& log = program.activeLog();
  // 16's guide at y = 280 crosses the bar of 15 (x = 214), which covers it;
  // between the bars the dots stay.
  ASSERT_EQ(barOf(log, 16).value().y2, 280);
  EXPECT_EQ(clientPixel(program.activeScreen(), 214, 280), palette::darkMagenta);
  EXPECT_EQ(clientPixel(program.activeScreen(), 211, 280), palette::magenta);
  EXPECT_EQ(clientPixel(program.activeScreen(), 212, 280), palette::lightGrey);
}

TEST(FrequencyAnalyzer, EachPeriodButtonDrawsItsHeading) {
  DrivenProgram program;
  program.run("button 1000");
  const std::pair<int, std::string> cases[] = {
      {718, "Past Year - 104 Draws"},    {719, "Past 6 Months - 52 Draws"},
      {720, "Past 3 Months - 26 Draws"}, {721, "Past 6 Weeks - 12 Draws"},
      {717, "Past 2 Years - 208 Draws"},
  };
  for (const auto& [button, heading] : cases) {
    SCOPED_TRACE(button);
    program.run("button " + std::to_string(button));
    const gfx::DrawingLog& log = program.activeLog();
    EXPECT_EQ(onlyText(log, 450, 5), heading);
    // The filled border first: it clears the chart of the period before.
    EXPECT_TRUE(std::holds_alternative<gfx::RectOp>(log.ops().front()));
  }
}

TEST(FrequencyAnalyzer, PressingTheSelectedPeriodAgainDrawsTheSameChart) {
  DrivenProgram program;
  program.run("button 1000\nbutton 719");
  const std::string before = program.activeLog().toJsonLines();
  program.run("button 719");
  EXPECT_EQ(program.activeLog().toJsonLines(), before);
}

TEST(FrequencyAnalyzer, EveryPaintCountsTheDrawsAsTheyAreNow) {
  DrivenProgram program;
  program.run("button 1000");
  ASSERT_EQ(barOf(program.activeLog(), 15).value().y2, 40);
  // The newest draw, which holds 15, becomes one that holds 49 (drawn 17
  // times), as a save from the entry screen leaves it: 15 and 49 now stand
  // one count lower and higher.
  ASSERT_TRUE(program.state().store.saveDraw(208, {1, 2, 3, 4, 5, 49}));
  program.run("button 717");
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 8, 350), " 18");
  EXPECT_NE(barOf(log, 15).value().y2, 40);
}

}  // namespace
}  // namespace mirrabel::testing
