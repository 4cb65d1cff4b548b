/*
 * Paints the chart of how often each number was drawn from the first draw up to the selected one.
 * paintView only forwards to the free function paintFrequencyChart, which counts the draws, has
 * frequencyChartLayout turn the counts into pixel positions, and draws what the layout holds. Axis
 * marks, chance bands and bars share the layout's scale and the smallest count, so a change to one
 * of these must reach the others.
 */
#include "screens/FrequencyChartScreen.h"

#include <string>

#include "analysis/ChanceBands.h"
#include "analysis/FixedDecimal.h"
#include "screens/ChanceMarks.h"
#include "screens/FrequencyChartGeometry.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

using gfx::PenStyle;

constexpr int kAxisWidth = 3;
constexpr int kBarWidth = 3;
constexpr int kAxisX = 40;
constexpr int kTensY = 363;
constexpr int kUnitsY = 376;
constexpr int kLabelAboveTick = 8;
constexpr int kAxisTop = 5;
// The chance line stands right of the title, above the tallest bar.
constexpr int kChanceX = 265;
constexpr int kChanceY = 5;

// The tens digit above the units digit, a blank for 1..9.
void drawNumberLabel(gfx::DrawContext& dc, int number) {
  // The width of 2 gives 7 as a blank and a 7, so both one-character pieces exist for each number.
  const std::string label = fixedDecimal(number, 0, 2);
  // The label starts 4 pixels left of the bar, which stands at 11 x number + 49, and so sits under
  // it.
  const int x = 11 * number + 45;
  dc.textOut({x, kTensY}, label.substr(0, 1));
  dc.textOut({x, kUnitsY}, label.substr(1, 1));
}

}  // namespace

FrequencyChartScreen::FrequencyChartScreen(ui::WindowSystem& system, ScreenInput& input,
                                           ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::FrequencyChart, parent) {
  addButton(cmd::kExitSecondScreen, "Exit", Rect::ofSize(433, 396, 200, 40));
}

void FrequencyChartScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  paintFrequencyChart(dc, state);
}

void paintFrequencyChart(gfx::DrawContext& dc, const AppState& state) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder, kBorderWidth, palette::red);
  drawLine(dc, {38, 357}, {630, 357}, PenStyle::Solid, kAxisWidth, palette::darkGreen);

  dc.setTextColor(palette::yellow);
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) drawNumberLabel(dc, n);

  dc.setTextColor(palette::darkBlue);
  dc.textOut({50, 5}, "Number of Times Numbers Drawn");
  dc.textOut({5, 395}, "From:");
  dc.textOut({22, 415}, "To:");
  dc.setTextColor(palette::blue);
  // The start is fixed text because the counts begin at draw 1; the end follows the selection.
  dc.textOut({51, 395}, "Saturday October 18, 1986");
  dc.textOut({51, 415}, state.selectedDateLabel);

  drawLine(dc, {kAxisX, kAxisTop}, {kAxisX, 356}, PenStyle::Solid, kAxisWidth, palette::darkGreen);

  const CumulativeFigures figures = cumulativeFigures(state.view(), state.selectedDraw);
  const FrequencyChartLayout chart = frequencyChartLayout(figures);

  dc.setTextColor(palette::darkMagenta);
  for (const FrequencyChartMark& mark : chart.marks) {
    // With counts from 400 to 450 the scale is 331 / 50 = 6.62 pixels a draw and the label step
    // int(16 / 6.62) + 1 = 3, so 402 and 405 are labelled and 403 and 404 get the short tick.
    if (mark.labelled) {
      dc.textOut({3, mark.y - kLabelAboveTick}, mark.text);
      drawLine(dc, {35, mark.y}, {39, mark.y}, PenStyle::Solid, 1, palette::darkMagenta);
    } else {
      drawLine(dc, {37, mark.y}, {39, mark.y}, PenStyle::Solid, 1, palette::darkMagenta);
    }
  }
  dc.textOut({3, kFrequencyBaselineY}, chart.minText);

  if (state.chanceShown) {
    const ChartBands bands = frequencyBands(1, state.selectedDraw, chartCounts(figures));
    drawChartBands(dc, bands, {double(figures.min), chart.scale, kFrequencyBaselineY, kAxisTop});
    drawBandsSummary(dc, kChanceX, kChanceY, bands, kHighestNumber);
  }

  for (const FrequencyChartBar& bar : chart.bars) {
    // A bar of the smallest count has its top at 356, one pixel below the baseline, so its line
    // still has a length.
    drawLine(dc, {bar.x, kFrequencyBaselineY}, {bar.x, bar.top}, PenStyle::Solid, kBarWidth,
             palette::darkMagenta);
    if (bar.hasGuide) {
      drawLine(dc, {kAxisX + 1, bar.top}, {bar.x, bar.top}, PenStyle::Dot, 1, palette::magenta);
    }
  }
}

}  // namespace mirrabel
