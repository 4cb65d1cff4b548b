/*
 * Presses button 1003 in a driven program and checks the chart through its drawing log, finding
 * the axis, bars and dotted guides by their coordinates. The tests share one geometry: y grows
 * downward, bars stand on y 355, a rating point is 33 pixels high and number n has its bar at x =
 * 11n + 49. Each test starts its own program and reads the log only once the chart has been
 * opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/driven_program.h"
#include "bar_chart_queries.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

constexpr gfx::Pen kBarPen{gfx::PenStyle::Solid, 3, palette::darkRed};
constexpr gfx::Pen kGuidePen{gfx::PenStyle::Dot, 1, palette::magenta};

TEST(OverdueChart, RatingAxisReadsZeroAtTheBaselineAndTenAtTheTop) {
  DrivenProgram program;
  program.run("button 1003");
  const gfx::DrawingLog& log = program.activeLog();
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // A text sits 8 pixels above its tick and is padded to two characters: rating 3 reads " 3" at
    // y 248, with the tick at 256.
    EXPECT_EQ(onlyText(log, 18, 347 - 33 * k), (k < 10 ? " " : "") + std::to_string(k));
    EXPECT_EQ(onlyTextColor(log, 18, 347 - 33 * k), palette::darkBlue);
    const int y = 355 - 33 * k;
    if (k == 0) {
      EXPECT_TRUE(linesFrom(log, 36, y).empty());
    } else {
      ASSERT_EQ(linesAt(log, 36, y, 39, y).size(), 1u);
      EXPECT_EQ(linesAt(log, 36, y, 39, y)[0].pen,
                (gfx::Pen{gfx::PenStyle::Solid, 1, palette::blue}));
    }
  }
  EXPECT_EQ(onlyText(log, 18, 17), "10");
  EXPECT_EQ(onlyTextColor(log, 56, 376), palette::yellow);
  EXPECT_EQ(linesAt(log, 38, 357, 630, 357).size(), 1u);
  EXPECT_EQ(linesAt(log, 40, 5, 40, 356).size(), 1u);
}

TEST(OverdueChart, BarsOfTheShippedDraws) {
  DrivenProgram program;
  program.run("button 1003");
  const gfx::DrawingLog& log = program.activeLog();
  struct Case {
    int number;
    int top;  // 356: the stub of rating 0
  };
  // 14 the hottest, 21 the coldest at 328 pixels (rating just below 10).
  const Case cases[] = {{14, 356}, {21, 27}, {28, 335}, {16, 311}};
  // Heights follow from 355 - top: 21 stands 328 pixels high, 328 / 33 = 9.9 points; 28 stands 20
  // high, about 0.6; 16 stands 44 high, about 1.3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_TRUE(barOf(log, c.number));
    EXPECT_EQ(barOf(log, c.number).value().y2, c.top);
    EXPECT_EQ(barOf(log, c.number).value().pen, kBarPen);
    if (c.top == 356) {
      EXPECT_TRUE(guidesOf(log, c.number).empty());
    } else {
      // One pixel above the bar's top, from x = 45.
      ASSERT_EQ(guidesOf(log, c.number).size(), 1u);
      EXPECT_EQ(guidesOf(log, c.number)[0].x1, 45);
      EXPECT_EQ(guidesOf(log, c.number)[0].y1, c.top - 1);
      EXPECT_EQ(guidesOf(log, c.number)[0].pen, kGuidePen);
    }
  }
}

TEST(OverdueChart, EveryBarIsAMultipleOfFourHighAndDrawnFromFiftyOneDown) {
  DrivenProgram program;
  program.run("button 1003");
  const gfx::DrawingLog& log = program.activeLog();
  std::size_t previous = 0;
  for (int n = 51; n >= 1; --n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(barOf(log, n));
    const int top = barOf(log, n).value().y2;
    // The stub ends below the baseline, where 355 - 356 = -1 is no multiple of four.
    if (top != 356) {
      EXPECT_EQ((355 - top) % 4, 0);
    }
    // Together with the step of four this limits a bar to 328 pixels, since 332 would pass 331.
    EXPECT_GE(top, 355 - 331);
    const int x = 11 * n + 49;
    const std::size_t bar =
        indexOf<gfx::LineOp>(log, [x](const gfx::LineOp& l) { return l.x1 == x && l.y1 == 355; });
    // Strictly rising log positions prove the order; starting from 0 also means that the bar of 51
    // cannot be the first call.
    EXPECT_GT(bar, previous);
    previous = bar;
  }
}

TEST(OverdueChart, NothingIsKeptFromOnePaintToTheNext) {
  DrivenProgram program;
  program.run("button 1003");
  // Pins the old top, so the last check passes only if the bar really became shorter (a larger
  // y2).
  ASSERT_EQ(barOf(program.activeLog(), 21).value().y2, 27);
  // The newest draw gets 21 in place of 47: the coldest number warms up.
  ASSERT_TRUE(program.state().store.saveDraw(208, {11, 14, 15, 21, 28, 29}));
  // Covered by the help dialog and uncovered: painted again from the draws.
  program.run("menu 112\nbutton 1");
  EXPECT_GT(barOf(program.activeLog(), 21).value().y2, 27);
}

}  // namespace
}  // namespace mirrabel::testing
