#include <gtest/gtest.h>

#include <string>

#include "app/shell_fixture.h"
#include "bar_chart_queries.h"
#include "one_number_fixture.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

constexpr gfx::Pen kBarPen{gfx::PenStyle::Solid, 3, palette::darkMagenta};
constexpr gfx::Pen kGuidePen{gfx::PenStyle::Dot, 1, palette::magenta};
constexpr gfx::Pen kTickPen{gfx::PenStyle::Solid, 1, palette::darkMagenta};

TEST(FrequencyAnalyzer, TwoYearsOfTheShippedDraws) {
  ShellProgram program;
  program.run("button 1000");
  const gfx::DrawingLog& log = program.activeLog();

  EXPECT_EQ(onlyText(log, 450, 5), "Past 2 Years - 208 Draws");
  EXPECT_EQ(onlyTextColor(log, 450, 5), palette::darkRed);
  ASSERT_EQ(linesAt(log, 38, 357, 630, 357).size(), 1u);
  EXPECT_EQ(linesAt(log, 38, 357, 630, 357)[0].pen,
            (gfx::Pen{gfx::PenStyle::Solid, 3, palette::darkGreen}));
  ASSERT_EQ(linesAt(log, 40, 5, 40, 356).size(), 1u);
  EXPECT_EQ(linesAt(log, 40, 5, 40, 356)[0].pen,
            (gfx::Pen{gfx::PenStyle::Solid, 3, palette::darkGreen}));

  // Number labels: the tens digit (or a blank) above the units digit, in yellow.
  EXPECT_EQ(onlyText(log, 210, 363), "1");
  EXPECT_EQ(onlyText(log, 210, 376), "5");
  EXPECT_EQ(onlyText(log, 122, 363), " ");
  EXPECT_EQ(onlyText(log, 122, 376), "7");
  EXPECT_EQ(onlyText(log, 606, 363), "5");
  EXPECT_EQ(onlyText(log, 606, 376), "1");
  EXPECT_EQ(onlyTextColor(log, 606, 376), palette::yellow);

  // Largest 38, smallest 17: 15 pixels a count, a label every second count;
  // marks k = 1..22 for the counts 18..39, labelled at 18, 20 .. 38.
  for (int k = 1; k <= 22; ++k) {
    SCOPED_TRACE(k);
    const int count = 17 + k;
    const int y = 355 - 15 * k;
    if (count % 2 == 0) {
      EXPECT_EQ(onlyText(log, 8, y - 8), " " + std::to_string(count));
      EXPECT_EQ(onlyTextColor(log, 8, y - 8), palette::darkBlue);
      ASSERT_EQ(linesAt(log, 35, y, 39, y).size(), 1u);
      EXPECT_EQ(linesAt(log, 35, y, 39, y)[0].pen, kTickPen);
    } else {
      EXPECT_EQ(onlyText(log, 8, y - 8), "(none)");
      ASSERT_EQ(linesAt(log, 37, y, 39, y).size(), 1u);
      EXPECT_EQ(linesAt(log, 37, y, 39, y)[0].pen, kTickPen);
    }
  }
  // No 23rd mark: 23 x 15 is not below 335.
  EXPECT_EQ(linesFrom(log, 35, 10).size() + linesFrom(log, 37, 10).size(), 0u);
  EXPECT_EQ(onlyText(log, 8, 350), " 17");
  EXPECT_EQ(onlyTextColor(log, 8, 350), palette::darkBlue);

  // 15, drawn 38 times, reaches y = 40 with its guide from the count axis.
  ASSERT_TRUE(barOf(log, 15));
  EXPECT_EQ(barOf(log, 15).value().y2, 40);
  EXPECT_EQ(barOf(log, 15).value().pen, kBarPen);
  ASSERT_EQ(guidesOf(log, 15).size(), 1u);
  EXPECT_EQ(guidesOf(log, 15)[0].x1, 41);
  EXPECT_EQ(guidesOf(log, 15)[0].y1, 40);
  EXPECT_EQ(guidesOf(log, 15)[0].pen, kGuidePen);
  // 49, drawn 17 times, the smallest: only the stub, no guide.
  ASSERT_TRUE(barOf(log, 49));
  EXPECT_EQ(barOf(log, 49).value().y2, 356);
  EXPECT_TRUE(guidesOf(log, 49).empty());
}

TEST(FrequencyAnalyzer, BarsFromFiftyOneDownCoverTheGuidesTheyCross) {
  ShellProgram program;
  program.run("button 1000");
  const gfx::DrawingLog& log = program.activeLog();
  // Each bar, then its guide, before the bar of the number below.
  std::size_t previous = 0;
  for (int n = 51; n >= 1; --n) {
    SCOPED_TRACE(n);
    const int x = 11 * n + 49;
    const std::size_t bar =
        indexOf<gfx::LineOp>(log, [x](const gfx::LineOp& l) { return l.x1 == x && l.y1 == 355; });
    ASSERT_LT(bar, log.ops().size());
    EXPECT_GT(bar, previous);
    previous = bar;
  }
  // 16's guide at y = 280 crosses the bar of 15 (x = 214), which covers it;
  // between the bars the dots stay.
  ASSERT_EQ(barOf(log, 16).value().y2, 280);
  EXPECT_EQ(clientPixel(program.activeScreen(), 214, 280), palette::darkMagenta);
  EXPECT_EQ(clientPixel(program.activeScreen(), 211, 280), palette::magenta);
  EXPECT_EQ(clientPixel(program.activeScreen(), 212, 280), palette::lightGrey);
}

TEST(FrequencyAnalyzer, SixWeeksOfTheShippedDraws) {
  ShellProgram program;
  program.run("button 1000\nbutton 721");
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 450, 5), "Past 6 Weeks - 12 Draws");
  // Largest 5, smallest 0: 66 pixels a count, every mark labelled.
  const int ys[] = {289, 223, 157, 91, 25};
  for (int k = 1; k <= 5; ++k) {
    const int y = ys[k - 1];
    EXPECT_EQ(onlyText(log, 8, y - 8), "  " + std::to_string(k)) << k;
    EXPECT_EQ(linesAt(log, 35, y, 39, y).size(), 1u) << k;
  }
  EXPECT_EQ(linesFrom(log, 35, 355 - 66 * 6).size(), 0u);
  EXPECT_EQ(onlyText(log, 8, 350), "  0");
  EXPECT_EQ(barOf(log, 14).value().y2, 25);
  EXPECT_EQ(barOf(log, 16).value().y2, 25);
  // Every number never drawn in the six weeks shows the stub and no guide.
  int stubs = 0;
  for (int n = 1; n <= 51; ++n) {
    ASSERT_TRUE(barOf(log, n)) << n;
    if (barOf(log, n).value().y2 != 356) continue;
    ++stubs;
    EXPECT_TRUE(guidesOf(log, n).empty()) << n;
  }
  EXPECT_GT(stubs, 0);
}

TEST(FrequencyAnalyzer, EachPeriodButtonDrawsItsHeading) {
  ShellProgram program;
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
  ShellProgram program;
  program.run("button 1000\nbutton 719");
  const std::string before = program.activeLog().toJsonLines();
  program.run("button 719");
  EXPECT_EQ(program.activeLog().toJsonLines(), before);
}

TEST(FrequencyAnalyzer, EveryPaintCountsTheDrawsAsTheyAreNow) {
  ShellProgram program;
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

TEST(FrequencyAnalyzer, ANumberDrawnInEveryDrawOfTheSixWeeks) {
  ShellProgram program(sevenInEveryDrawOfSixWeeks());
  program.run("button 1000\nbutton 721");
  const gfx::DrawingLog& log = program.activeLog();
  // Largest 12 (7), smallest 0 (1..6): 27 pixels a count, marks 1..12 all labelled.
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(onlyText(log, 8, 347 - 27 * k), (k < 10 ? "  " : " ") + std::to_string(k)) << k;
  }
  EXPECT_EQ(onlyText(log, 8, 347 - 27 * 13), "(none)");
  EXPECT_EQ(barOf(log, 7).value().y2, 355 - 12 * 27);
  EXPECT_EQ(barOf(log, 8).value().y2, 355 - 6 * 27);
  EXPECT_EQ(barOf(log, 10).value().y2, 355 - 27);
  EXPECT_EQ(barOf(log, 46).value().y2, 355 - 2 * 27);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(barOf(log, n).value().y2, 356) << n;
    EXPECT_TRUE(guidesOf(log, n).empty()) << n;
  }
}

}  // namespace
}  // namespace mirrabel::testing
