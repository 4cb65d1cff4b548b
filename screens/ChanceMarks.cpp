/*
 * Draws the marks of chance on a number chart and words the figures that go with them.
 * drawChartBands hands drawLevels one curve at a time, and the chart's scale turns its values into
 * pixel heights, where equal neighbours join into one line. The text helpers only format values
 * computed elsewhere, and drawBandsSummary puts its averages through averageText.
 */
#include "screens/ChanceMarks.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Font.h"
#include "screens/NumberBarChartGeometry.h"
#include "screens/Primitives.h"

namespace mirrabel {

namespace {

// Half the 11 pixels between two bars on either side of a bar.
constexpr int kHalfColumnLeft = 5;
// 5 + 6 makes the full 11, so a run that ends at one number stops at the x where the next number's
// run starts.
constexpr int kHalfColumnRight = 6;

// Runs of neighbouring numbers whose value has the same y: one line each.
void drawLevels(gfx::DrawContext& dc, const ChartCountScale& scale, int skipped,
                const std::function<double(int)>& valueOf, gfx::PenStyle style, gfx::Color color) {
  int n = kLowestNumber;
  while (n <= kHighestNumber) {
    if (n == skipped) {
      ++n;
      continue;
    }
    const int y = scale.yOf(valueOf(n));
    int last = n;
    // Compares pixel heights, not values: at 10 pixels a count from 0, 3.42 and 3.48 both lie 34
    // above the baseline and share a line. The skipped number ends a run before its value is asked
    // for, so no line crosses its column.
    while (last + 1 <= kHighestNumber && last + 1 != skipped && scale.yOf(valueOf(last + 1)) == y)
      ++last;
    // Both limits are inclusive. A run outside them is dropped whole, yet n still moves past it.
    if (y >= scale.top && y <= scale.baseline) {
      drawLine(dc, {barchart::barX(n) - kHalfColumnLeft, y},
               {barchart::barX(last) + kHalfColumnRight, y}, style, 1, color);
    }
    n = last + 1;
  }
}

}  // namespace

void drawChartBands(gfx::DrawContext& dc, const ChartBands& bands, const ChartCountScale& scale,
                    int skipped) {
  // The band tables are indexed by the number itself, without an offset.
  auto at = [](int n) { return static_cast<std::size_t>(n); };
  using gfx::PenStyle;
  drawLevels(
      dc, scale, skipped, [&](int n) { return double(bands.all[at(n)].low); }, PenStyle::Solid,
      chancemarks::kAllNumbers);
  drawLevels(
      dc, scale, skipped, [&](int n) { return double(bands.all[at(n)].high); }, PenStyle::Solid,
      chancemarks::kAllNumbers);
  drawLevels(
      dc, scale, skipped, [&](int n) { return double(bands.one[at(n)].low); }, PenStyle::Dot,
      chancemarks::kOneNumber);
  drawLevels(
      dc, scale, skipped, [&](int n) { return double(bands.one[at(n)].high); }, PenStyle::Dot,
      chancemarks::kOneNumber);
  // Comes last so that the solid expected line stays on top where it meets a band's edge.
  drawLevels(
      dc, scale, skipped, [&](int n) { return bands.expected[at(n)]; }, PenStyle::Solid,
      chancemarks::kOneNumber);
}

std::string numbersEvidenceText(const EvidenceFamily& numbers) {
  char text[128];
  // Only the two path values vary; the 20 and the 1 of 20 are fixed words.
  std::snprintf(text, sizeof text,
                "Evidence over every draw %.3g (largest %.3g); fair: reaches 20 in 1 of 20",
                numbers.path.now, numbers.path.largest);
  return text;
}

std::string averageText(double value) {
  char text[32];
  // The choice looks at the value before rounding, so 0.996 prints as "1.00" but 1.0 as "1.0".
  std::snprintf(text, sizeof text, value >= 1.0 ? "%.1f" : "%.2f", value);
  return text;
}

std::string shareText(double share) {
  const int percent = static_cast<int>(std::lround(share * 100.0));
  if (share > 0.995) return "all";
  // Tests the rounded percentage: 0.004 gives "<1%", as does 0, while 0.006 gives " 1%".
  if (percent < 1) return "<1%";
  char text[16];
  std::snprintf(text, sizeof text, "%2d%%", percent);
  return text;
}

void drawBandsSummary(gfx::DrawContext& dc, int x, int y, const ChartBands& bands, int charted) {
  const std::string one = "Outside 95%: " + std::to_string(bands.outsideOne) + " (chance " +
                          averageText(bands.chanceOutsideOne) + ")";
  const std::string all = "all " + std::to_string(charted) + ": " +
                          std::to_string(bands.outsideAll) + " (" +
                          averageText(bands.chanceOutsideAll) + ")";
  drawText(dc, {x, y}, one, chancemarks::kOneNumber);
  // Starts after the measured width of the first text and two blanks, so longer counts push it
  // right instead of running into it.
  drawText(dc, {x + gfx::textWidth(one + "  "), y}, all, chancemarks::kAllNumbersText);
}

}  // namespace mirrabel
