/*
 * Drives the program by scripted button and menu commands through the date screen to the trend
 * graph, then reads texts and lines back from the active screen's drawing log. The graph's line
 * starts at (7, 220) and gains one segment, a pixel wide, per draw: 9 pixels up when the tested
 * number was drawn, 1.2 down when it was not. Its segments are told from grid and axis by their
 * pen alone, so the tests can check their count, order and end points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driven_program.h"
#include "history/fixture_history.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using gfx::Pen;
using gfx::PenStyle;

const Pen kTrendPen{PenStyle::Solid, 4, palette::red};

std::vector<gfx::LineOp> trendLineOf(const gfx::DrawingLog& log) {
  return linesWith(log, kTrendPen);
}

// Opens the graph from start draw `start`, chosen by a step on the date screen.
void openGraphFrom(DrivenProgram& program, int start) {
  // The date screen must be open before the state is set, as the buttons step from the draw
  // selected there. Start 414 is set as 413 and stepped up by 1022; start 1 has no draw before it,
  // so it is set as 2 and stepped down by 1021.
  program.run("button 1007");
  program.state().selectedDraw = static_cast<std::int16_t>(start == 1 ? 2 : start - 1);
  program.run(start == 1 ? "button 1021" : "button 1022");
  // A failed ASSERT leaves only this helper: the calling test would go on with the graph unopened.
  ASSERT_EQ(program.state().selectedDraw, start);
  program.run("button 1020");
}

TEST_F(DrivenProgramTest, TrendGraphSpansUpTo600DrawsFromTheStart) {
  struct Case {
    int start;
    const char* spanText;
    const char* fromText;
    const char* toText;
    int lastX;
  };
  // The span ends 599 draws after the start or at draw 1014, whichever comes first: 414 gives
  // 1013, 415 gives 1014 exactly, and 416 leaves 1014 - 416 + 1 = 599 draws. lastX is 7 plus the
  // number of draws, so 607, 606 and, for one draw, 8.
  const Case cases[] = {
      {1, "600  Draws", "Saturday October 18, 1986", "Saturday  January  2, 1993", 607},
      {414, "600  Draws", "Saturday March 23, 1991", "Wednesday  December 18, 1996", 607},
      {415, "600  Draws", "Wednesday March 27, 1991", "Saturday  December 21, 1996", 607},
      {416, "599  Draws", "Saturday March 30, 1991", "Saturday  December 21, 1996", 606},
      {1014, "1 Draw", "Saturday December 21, 1996", "Saturday  December 21, 1996", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // A new program for each case, so that no selection or log carries over from the case before.
    DrivenProgram program;
    openGraphFrom(program, c.start);
    const gfx::DrawingLog& log = program.activeLog();
    EXPECT_EQ(lastTextAt(log, 10, 5), c.spanText);
    EXPECT_EQ(lastTextAt(log, 140, 5), c.fromText);
    EXPECT_EQ(lastTextAt(log, 140, 20), c.toText);
    EXPECT_EQ(textAt(log, 140, 20).value().color, palette::darkMagenta);
    const std::vector<gfx::LineOp> trend = trendLineOf(log);
    ASSERT_FALSE(trend.empty());
    EXPECT_EQ(trend.front().x1, 7);
    EXPECT_EQ(trend.front().y1, 220);
    EXPECT_EQ(trend.back().x2, c.lastX);
  }
}

TEST_F(DrivenProgramTest, TrendGraphOfTheNewestDrawIsOneStep) {
  // Draw 1014 is 11 14 15 28 29 47: up 9 pixels for 47, down 1.2 for 1.
  openGraphFrom(*this, 1014);
  // Gives the end of the only segment, or -1, which neither expectation below accepts, when there
  // is not exactly one.
  const auto stepOf = [this] {
    const std::vector<gfx::LineOp> trend = trendLineOf(activeLog());
    return trend.size() == 1 ? trend[0].y2 : -1;
  };
  // The number tested at the start is 1, a miss: 220 + 1.2 = 221.2, cut to 221. For 47, a hit, it
  // is 220 - 9 = 211.
  EXPECT_EQ(stepOf(), 221);
  run("menu 647");
  EXPECT_EQ(stepOf(), 211);
  EXPECT_EQ(lastTextAt(activeLog(), 610, 5), "47");
}

TEST_F(DrivenProgramTest, TrendGraphFixedPartsAndNumberButtons) {
  openGraphFrom(*this, 1);
  run("button 1015");
  EXPECT_EQ(state().testedNumber, 51);
  const gfx::DrawingLog& log = activeLog();
  EXPECT_EQ(lastTextAt(log, 610, 5), "51");
  EXPECT_EQ(textAt(log, 610, 5).value().color, palette::blue);
  EXPECT_EQ(lastTextAt(log, 500, 5), "Tested Number:");
  EXPECT_EQ(lastTextAt(log, 94, 5), "From:");
  EXPECT_EQ(lastTextAt(log, 111, 20), "To:");
  EXPECT_EQ(textAt(log, 111, 20).value().color, palette::darkBlue);
  EXPECT_EQ(lastTextAt(log, 624, 212), "0");
  EXPECT_TRUE(hasLine(log, 10, 220, 610, 220, {PenStyle::Solid, 1, palette::blue}));
  const Pen grid{PenStyle::Dot, 1, palette::yellow};
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    // Grid lines stand 18 pixels apart, as much as two hits raise the line or fifteen misses lower
    // it. Each label's y is 8 less than that of its line.
    EXPECT_TRUE(hasLine(log, 8, 220 + 18 * k, 610, 220 + 18 * k, grid));
    EXPECT_TRUE(hasLine(log, 8, 220 - 18 * k, 610, 220 - 18 * k, grid));
    EXPECT_EQ(lastTextAt(log, 613, 212 - 18 * k), "+ " + std::to_string(k));
    EXPECT_EQ(lastTextAt(log, 616, 212 + 18 * k), "- " + std::to_string(k));
  }
  // 51 does not exist before draw 485: the line only falls at first.
  const std::vector<gfx::LineOp> trend = trendLineOf(log);
  ASSERT_EQ(trend.size(), 600u);
  EXPECT_EQ(trend[4].y2, 225);
  run("button 1016");
  EXPECT_EQ(state().testedNumber, 1);
  EXPECT_EQ(lastTextAt(activeLog(), 610, 5), " 1");
}

TEST(TrendGraphScreenTest, PointsAreTheFloatingPointBalanceTruncated) {
  // Five misses, one hit, a miss, then hits: 220 + 5 x 1.2 is a hair below 226.
  const Draw withOne{1, 2, 3, 4, 5, 6};
  const Draw withoutOne{7, 8, 9, 10, 11, 12};
  std::vector<Draw> draws(208, withOne);
  for (int d : {1, 2, 3, 4, 5, 7}) draws[static_cast<std::size_t>(d - 1)] = withoutOne;
  DrivenProgram program(fixtures::historyOf(draws));
  program.run("button 1007\nbutton 1020");
  const std::vector<gfx::LineOp> trend = trendLineOf(program.activeLog());
  ASSERT_EQ(trend.size(), 208u);
  // The balance keeps its fraction and only the drawn point is cut: 221.2, 222.4, 223.6, 224.8,
  // just under 226, then 9 less, then 218.2. Adding up already truncated points would give 225 - 9
  // + 1.2 = 217 at the end, not 218.
  const int ys[] = {221, 222, 223, 224, 225, 216, 218};
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(trend[k].x2, static_cast<int>(8 + k)) << k;
    EXPECT_EQ(trend[k].y2, ys[k]) << "point " << k + 1;
  }
  // 218.2 less 25 hits is about -6.8, truncated toward zero to -6; the window clips it.
  EXPECT_EQ(trend[31].x2, 39);
  EXPECT_EQ(trend[31].y2, -6);
  EXPECT_EQ(lastTextAt(program.activeLog(), 10, 5), "208  Draws");
}

}  // namespace
}  // namespace mirrabel::testing
