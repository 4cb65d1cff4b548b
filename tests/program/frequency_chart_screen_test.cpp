/*
 * Checks the chart of how often each number was drawn up to the selected draw, by reading back
 * recorded drawing calls instead of pixels. Each test presses buttons to choose the last draw
 * counted, opens the chart with button 1020, and only then takes the log and compares texts,
 * ticks, bars and guides with exact coordinates. Three ranges are covered: a single draw, the
 * whole shipped history, and a made-up history in which all counts are equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell_fixture.h"
#include "history/fixture_history.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using gfx::Pen;
using gfx::PenStyle;

// Bars and ticks share a colour, so the width, 3 against 1, is what tells them apart when lines
// are picked by pen.
const Pen kBarPen{PenStyle::Solid, 3, palette::darkMagenta};
const Pen kTickPen{PenStyle::Solid, 1, palette::darkMagenta};
const Pen kGuidePen{PenStyle::Dot, 1, palette::magenta};

// The bars as drawn: x and top of each vertical dark-magenta line from the baseline.
std::vector<std::pair<int, int>> barsOf(const gfx::DrawingLog& log) {
  // Filled in the order of the log, so front() is the bar drawn first.
  std::vector<std::pair<int, int>> bars;
  for (const gfx::LineOp& line : linesWith(log, kBarPen)) {
    if (line.x1 == line.x2 && line.y1 == 355) {
      bars.emplace_back(line.x1, line.y2);
    }
  }
  return bars;
}

TEST_F(ShellTest, FrequencyChartOfTheFirstDrawAlone) {
  run("button 1004\nbutton 1025\nbutton 1020");
  const gfx::DrawingLog& log = activeLog();

  EXPECT_EQ(lastTextAt(log, 50, 5), "Number of Times Numbers Drawn");
  EXPECT_EQ(lastTextAt(log, 5, 395), "From:");
  EXPECT_EQ(lastTextAt(log, 22, 415), "To:");
  EXPECT_EQ(lastTextAt(log, 51, 395), "Saturday October 18, 1986");
  const std::optional<gfx::TextOp> label = textAt(log, 51, 415);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Saturday October 18, 1986     (1 Draw)");
  EXPECT_EQ(label->color, palette::blue);

  // The count axis: 1 at the top of the range, 0 on the baseline.
  EXPECT_EQ(lastTextAt(log, 3, 16), "   1");
  EXPECT_EQ(lastTextAt(log, 3, 355), "   0");
  EXPECT_EQ(textAt(log, 3, 355).value().color, palette::darkMagenta);
  EXPECT_TRUE(hasLine(log, 35, 24, 39, 24, kTickPen));
  EXPECT_TRUE(hasLine(log, 38, 357, 630, 357, {PenStyle::Solid, 3, palette::darkGreen}));
  EXPECT_TRUE(hasLine(log, 40, 5, 40, 356, {PenStyle::Solid, 3, palette::darkGreen}));

  // Number labels: tens above units, a blank above a one-digit number.
  EXPECT_EQ(lastTextAt(log, 100, 363), " ");
  EXPECT_EQ(lastTextAt(log, 100, 376), "5");
  EXPECT_EQ(lastTextAt(log, 606, 363), "5");
  EXPECT_EQ(lastTextAt(log, 606, 376), "1");
  EXPECT_EQ(textAt(log, 606, 376).value().color, palette::yellow);

  // The six numbers of the first draw reach the top; every other one is a stub.
  const std::vector<std::pair<int, int>> bars = barsOf(log);
  ASSERT_EQ(bars.size(), 51u);
  EXPECT_EQ(bars.front().first, 11 * 51 + 49);  // drawn from 51 down to 1
  for (const auto& [x, top] : bars) {
    // Undoes x = 11 * number + 49: the bar at x 610 gives (610 - 49) / 11 = 51.
    const int number = (x - 49) / 11;
    const bool drawn =
        number == 4 || number == 9 || number == 33 || number == 36 || number == 39 || number == 47;
    // A count of 0 still has a line, from 355 down to 356, so all 51 bars are found; only bars
    // that rise get a guide.
    EXPECT_EQ(top, drawn ? 24 : 356) << number;
    EXPECT_EQ(hasLine(log, 41, 24, x, 24, kGuidePen), drawn) << number;
  }
}

TEST_F(ShellTest, FrequencyChartOfEveryShippedDraw) {
  run("button 1004\nbutton 1020");
  const gfx::DrawingLog& log = activeLog();
  EXPECT_EQ(lastTextAt(log, 51, 415), "Saturday December 21, 1996    (1014 Draws)");

  // Labels every 5 draws, 20 pixels apart, from 65 to 145; 63 on the baseline.
  for (int count = 65, y = 340; count <= 145; count += 5, y -= 20) {
    // One count is 4 pixels: the tick of 65 is at 340 + 8 = 348 and that of 145 at 20 + 8 = 28.
    // The padding keeps labels four characters wide.
    EXPECT_EQ(lastTextAt(log, 3, y), (count < 100 ? "  " : " ") + std::to_string(count)) << y;
    EXPECT_TRUE(hasLine(log, 35, y + 8, 39, y + 8, kTickPen)) << y;
  }
  EXPECT_EQ(lastTextAt(log, 3, 355), "  63");
  const std::vector<gfx::LineOp> lines = opsOf<gfx::LineOp>(log);
  const auto ticks = std::count_if(lines.begin(), lines.end(),
                                   [](const gfx::LineOp& line) { return line.pen == kTickPen; });
  // One tick for each count from 63 to 146, both ends included: 146 - 63 + 1 = 84.
  EXPECT_EQ(ticks, 84);

  // 28 (146 times) reaches y 24, 51 (63 times) is the stub; 52 and 53 have no column.
  const std::vector<std::pair<int, int>> bars = barsOf(log);
  ASSERT_EQ(bars.size(), 51u);
  EXPECT_NE(std::find(bars.begin(), bars.end(), std::make_pair(11 * 28 + 49, 24)), bars.end());
  EXPECT_EQ(bars.front(), std::make_pair(11 * 51 + 49, 356));
  EXPECT_FALSE(textAt(log, 11 * 52 + 45, 376));
}

// Seventeen draws that hold every number 1..51 exactly twice, then varying ones.
DrawHistory historyWithEqualCountsAt17() {
  std::vector<Draw> draws;
  for (int k = 0; k < 17; ++k) {
    Draw draw;
    // Takes the next six values of a running cycle through 1..51. 17 draws use 17 * 6 = 102 = 2 *
    // 51 values, so the second round ends exactly with the last draw.
    for (int j = 0; j < 6; ++j)
      draw[static_cast<std::size_t>(j)] = static_cast<Number>((6 * k + j) % 51 + 1);
    // Needed where the cycle wraps: k = 8 yields 49, 50, 51, 1, 2, 3.
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  // 191 more draws fill the history up to 208; the chart stops at draw 17 and does not count them.
  for (DrawIndex n = 18; n <= 208; ++n) draws.push_back(fixtures::varyingDraw(n));
  return fixtures::historyOf(draws);
}

TEST(FrequencyChartScreenTest, EqualCountsStandOnTheBaselineUnderAMarkedAxis) {
  ShellProgram program(historyWithEqualCountsAt17());
  ASSERT_EQ(program.state().store.lastDrawIndex(), 208);
  program.run("button 1004\nbutton 1025");
  // 16 steps forward from draw 1, which button 1025 selects, to draw 17, where the counts are
  // equal.
  for (int k = 1; k < 17; ++k) program.run("button 1022");
  ASSERT_EQ(program.state().selectedDraw, 17);
  program.run("button 1020");
  const gfx::DrawingLog& log = program.activeLog();

  EXPECT_EQ(lastTextAt(log, 51, 415), "Saturday February  7, 1987    (17 Draws)");
  // Lowest and highest count are both 2, yet the axis still spans one count, from 2 to 3, so the
  // scale has a height.
  EXPECT_EQ(lastTextAt(log, 3, 355), "   2");
  EXPECT_EQ(lastTextAt(log, 3, 16), "   3");
  const std::vector<std::pair<int, int>> bars = barsOf(log);
  ASSERT_EQ(bars.size(), 51u);
  for (const auto& [x, top] : bars) EXPECT_EQ(top, 356) << x;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) EXPECT_NE(line.pen, kGuidePen);
}

}  // namespace
}  // namespace mirrabel::testing
