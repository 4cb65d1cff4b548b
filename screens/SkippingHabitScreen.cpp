#include "screens/SkippingHabitScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/ChanceBands.h"
#include "analysis/ChanceLevel.h"
#include "analysis/FixedDecimal.h"
#include "analysis/PeriodCounts.h"
#include "analysis/SkipCellText.h"
#include "analysis/SkipHistogram.h"
#include "platform/Font.h"
#include "screens/ChanceMarks.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"
#include "screens/ThreeButtonRow.h"

namespace mirrabel {

namespace {

// Row r and column c (0..9) of the table hold the count of skips of 10r + c
// draws; 40 pixels a column, 30 a row.
constexpr int kGridSize = 10;
// Skips of 37 draws are counted in row 3, column 7, so their text goes to x = 40 * 7 + 147 = 427
// and y = 30 * 3 + 70 = 160.
constexpr int cellX(int column) {
  return 40 * column + 147;
}
constexpr int cellTextY(int row) {
  return 30 * row + 70;
}
// What a cell's clearing rectangle covers below its text's top.
constexpr int kCellClearTop = 3;
// In row 0 the text starts at y = 70, so the clearing runs from 73 to 83 and stops just above the
// strip, which begins at 84.
constexpr int kCellClearBottom = 13;
constexpr int kCellClearWidth = 25;

constexpr int kColumnHeadingY = 40;
constexpr int kRowHeadingX = 111;
constexpr int kGridLineWidth = 2;
constexpr int kOutlineWidth = 5;

constexpr int kTopLineY = 7;
constexpr int kCountX = 200;
constexpr int kLabelX = 240;
constexpr int kTestedNumberX = 610;

// With chance shown, the strip under a cell's count holds a bar of its
// expected count and a tick at its count, on one scale for the table: the
// longest is kStripLength pixels.
constexpr int kStripLeft = 142;  // column 0; 40 pixels a column
constexpr int kStripLength = 34;
constexpr int kStripTop = 84;  // row 0; 30 pixels a row
constexpr int kStripBottom = 91;
constexpr int kExpectedBarY = 87;
constexpr int kExpectedBarWidth = 3;
constexpr int stripX(int column) {
  return 40 * column + kStripLeft;
}
constexpr int stripY(int row, int y) {
  return 30 * row + y;
}
// The gap test and the legend, under the table; padded with spaces to
// kVerdictWidth pixels or just past it, so that a shorter line covers a
// longer one before it: the longest a gap test can be (6206 skips,
// chi-square 12345.67, p = 0.00012 by simulation, differs) is 609 pixels
// wide, and a space 4, so a padded line ends before x = 628.
constexpr int kVerdictX = 8;
constexpr int kVerdictY = 367;
constexpr int kLegendY = 381;
constexpr int kVerdictWidth = 616;

std::string padded(std::string text) {
  const int space = gfx::textWidth(" ");
  const int width = gfx::textWidth(text);
  if (width < kVerdictWidth)
    text.append(static_cast<std::size_t>((kVerdictWidth - width + space - 1) / space), ' ');
  return text;
}

std::string gapTestText(const SkipLawFit& test) {
  const std::string skips = std::to_string(test.skips) + " skips";
  if (!test.defined()) return "Gap test: " + skips + " are too few (every bin must expect 10)";
  // p comes from fair placements unless every era had skips enough for the
  // chi-square law of the bins' degrees of freedom.
  char figures[96];
  if (test.placements > 0) {
    std::snprintf(figures, sizeof figures, ", chi-sq %.2f, p = %s by simulation - ", test.chiSquare,
                  shownSkipLawP(test.p).c_str());
  } else {
    std::snprintf(figures, sizeof figures, ", chi-sq %.2f on %.1f df, p = %s - ", test.chiSquare,
                  test.degrees, shownSkipLawP(test.p).c_str());
  }
  return "Gap test given the count: " + skips + figures +
         (test.p <= kChanceLevel ? "differs from chance" : "within chance");
}

}  // namespace

SkippingHabitScreen::SkippingHabitScreen(ui::WindowSystem& system, ScreenInput& input,
                                         ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::SkippingHabit, parent) {
  addThreeButtonRow(*this, {{{cmd::kNumberDown, "Number DN"},
                             {cmd::kNumberUp, "Number UP"},
                             {cmd::kExitScreen, "Exit"}}});
}

void SkippingHabitScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  dc.setTextColor(palette::black);
  drawFrame(dc, kFramedBorder, kBorderWidth, palette::red);
  for (int g = 0; g < kGridSize; ++g) {
    dc.textOut({40 * g + 156, kColumnHeadingY}, std::to_string(g));
    if (g == 0) continue;  // row 0 has no heading
    dc.textOut({kRowHeadingX, 30 * g + 70}, std::to_string(10 * g));
    drawLine(dc, {102, 30 * g + 63}, {536, 30 * g + 63}, gfx::PenStyle::Solid, kGridLineWidth,
             palette::blue);
    drawLine(dc, {40 * g + 139, 36}, {40 * g + 139, 360}, gfx::PenStyle::Solid, kGridLineWidth,
             palette::blue);
  }
  drawLine(dc, {98, 32}, {539, 32}, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, {98, 62}, {539, 62}, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, {98, 363}, {539, 363}, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, {98, 35}, {98, 363}, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, {138, 35}, {138, 363}, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, {539, 35}, {539, 363}, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  dc.setTextColor(palette::darkBlue);
  dc.textOut({500, kTopLineY}, "Tested Number:");
  paintChange(dc, state);
}

void SkippingHabitScreen::paintChange(gfx::DrawContext& dc, const AppState& state) const {
  const AnalysisPeriod period = state.selectedPeriod;
  const HistoryView view = state.view();
  const SkipHistogram histogram = skipHistogram(view, state.testedNumber, period);

  dc.setBackgroundColor(palette::lightGrey);
  dc.setTextColor(palette::yellow);
  dc.textOut({kTestedNumberX, kTopLineY}, fixedDecimal(state.testedNumber, 0, 2) + "  ");

  dc.setTextColor(palette::darkMagenta);
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) {
      drawFilledRectangle(dc,
                          {cellX(c), cellTextY(r) + kCellClearTop, cellX(c) + kCellClearWidth,
                           cellTextY(r) + kCellClearBottom},
                          1, palette::lightGrey);
      // The rectangle covers every digit's ink, so a zero count is left empty.
      const int count = histogram[static_cast<std::size_t>(kGridSize * r + c)];
      if (count > 0) dc.textOut({cellX(c), cellTextY(r)}, skipCellText(count));
    }
  }

  if (state.chanceShown) drawChance(dc, state, histogram);

  dc.setTextColor(palette::blue);
  dc.textOut({kCountX, kTopLineY}, "          ");
  dc.textOut({kLabelX, kTopLineY}, periodPaddedHeadingText(period, view.lastDrawIndex()));
  if (period == kAllDrawsPeriod) {
    dc.setTextColor(palette::yellow);
    dc.textOut({kCountX, kTopLineY}, std::to_string(view.lastDrawIndex()));
  }
}

void SkippingHabitScreen::drawChance(gfx::DrawContext& dc, const AppState& state,
                                     const SkipHistogram& histogram) {
  int skips = 0;
  for (int count : histogram) skips += count;
  const auto expected = expectedSkipCounts(skips);
  double longest = 1.0;
  for (int s = 0; s < kSkipCounters; ++s) {
    longest = std::max({longest, expected[static_cast<std::size_t>(s)],
                        double(histogram[static_cast<std::size_t>(s)])});
  }
  auto length = [longest](double value) {
    return static_cast<int>(std::lround(value / longest * kStripLength));
  };
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) {
      const auto s = static_cast<std::size_t>(kGridSize * r + c);
      drawFilledRectangle(dc,
                          {stripX(c) - 1, stripY(r, kStripTop), stripX(c) + kStripLength + 2,
                           stripY(r, kStripBottom)},
                          1, palette::lightGrey);
      const int bar = length(expected[s]);
      if (bar > 0) {
        drawLine(dc, {stripX(c), stripY(r, kExpectedBarY)},
                 {stripX(c) + bar, stripY(r, kExpectedBarY)}, gfx::PenStyle::Solid,
                 kExpectedBarWidth, chancemarks::kFair);
      }
      if (histogram[s] > 0) {
        const int tick = stripX(c) + length(histogram[s]);
        drawLine(dc, {tick, stripY(r, kStripTop)}, {tick, stripY(r, kStripBottom) - 1},
                 gfx::PenStyle::Solid, 1, palette::darkMagenta);
      }
    }
  }
  const SkipLawFit test = periodSkipLawFit(state.view(), state.testedNumber, state.selectedPeriod);
  drawText(dc, {kVerdictX, kVerdictY}, padded(gapTestText(test)), chancemarks::kFairText);
  drawText(dc, {kVerdictX, kLegendY},
           padded("Green bars: the skips chance alone expects in each cell; ticks: the counts"),
           chancemarks::kFairText);
}

}  // namespace mirrabel
