/*
 * Draws the chart of the tested number: a tick for each row of the two-year table, a tall line
 * where the number was drawn, and for each period a row of figures and a regression line in one
 * colour. The class adds the buttons and hands its paint to paintRegressionAnalyzer, which works
 * out the figures once from the state and then draws from back to front. The filled border
 * therefore has to come before the texts and lines, as it would cover them.
 */
#include "screens/RegressionAnalyzerScreen.h"

#include <array>
#include <string_view>

#include "analysis/PeriodCounts.h"
#include "analysis/RegressionFigures.h"
#include "screens/ChanceMarks.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/RegressionChartLayout.h"
#include "screens/ScreenBorder.h"
#include "screens/ThreeButtonRow.h"

namespace mirrabel {

namespace {

using namespace regression_chart;
using gfx::PenStyle;

// Each period's texts and line; element 0 unused.
// With chance shown, a column between the correlation percent (370..432)
// and "Freq=" (470): the share of fair periods whose slope is as steep,
// under its heading in the top line.
constexpr int kSteeperShareX = 440;
// One pixel past the percent column, which ends at 432, and 7 pixels left of the shares under it.
constexpr int kSteeperHeadingX = 433;

// Indexed by the period's own number: 1 is blue, 2 dark green, 3 grey, 4 red and 5 magenta.
constexpr std::array<gfx::Color, kLastTablePeriod + 1> kPeriodColors{
    palette::black, palette::blue, palette::darkGreen,
    palette::grey,  palette::red,  palette::magenta};

}  // namespace

RegressionAnalyzerScreen::RegressionAnalyzerScreen(ui::WindowSystem& system, ScreenInput& input,
                                                   ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::RegressionAnalyzer, parent) {
  addThreeButtonRow(*this, {{{cmd::kNumberDown, "Number DOWN"},
                             {cmd::kNumberUp, "Number UP"},
                             {cmd::kExitScreen, "Exit"}}});
}

// This mode's ScreenRow leaves afterNumberStep at ChartArea, so a changed number is shown by a
// repaint that comes through here.
void RegressionAnalyzerScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  paintRegressionAnalyzer(dc, state);
}

void paintRegressionAnalyzer(gfx::DrawContext& dc, const AppState& state) {
  const HistoryView view = state.view();
  const RegressionFigures figures = regressionFigures(view.table(), state.testedNumber);

  // drawText writes on the background set here, so the texts match the light grey of the filled
  // rectangle.
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder, kBorderWidth, palette::red);

  drawText(dc, {230, 375}, "Frequency and Regression Chart", palette::darkRed);

  drawText(dc, {10, 3}, "Tested Time-Period", palette::darkBlue);
  drawText(dc, {7, 375}, "<-Two Years Back", palette::darkBlue);
  drawText(dc, {569, 375}, "Present->", palette::darkBlue);
  drawText(dc, {500, 3}, "Tested Number:", palette::darkBlue);
  // The same flag adds the column of shares in the period loop below, so heading and column appear
  // together.
  if (state.chanceShown) drawText(dc, {kSteeperHeadingX, 3}, "chance", palette::darkBlue);

  for (int row = 1; row <= kTableRows; ++row) {
    drawLine(dc, {drawX(row), kTickTopY}, {drawX(row), kTickBottomY}, PenStyle::Solid, 2,
             palette::darkBlue);
  }

  drawText(dc, {610, 3}, figures.testedNumberText, palette::yellow);

  for (int row = 1; row <= kTableRows; ++row) {
    // hits is indexed by table row from 1, as drawX is; a row without a hit keeps just its tick.
    if (figures.hits[static_cast<std::size_t>(row)] == 0) continue;
    // Runs from y = 365 up to 95. At 2 pixels wide with 3 pixels a draw, hits in neighbouring
    // draws stay apart.
    drawLine(dc, {drawX(row), kHitBottomY}, {drawX(row), kHitTopY}, PenStyle::Solid, 2,
             palette::darkMagenta);
  }

  // Comes after the hit lines so that the regression lines lie over them; where two periods' lines
  // cross, the later period is on top.
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const gfx::Color color = kPeriodColors[at];
    const int y = periodTextY(k);
    const RegressionTexts& texts = figures.texts[at];
    drawText(dc, {10, y}, periodShortText(k), color);
    drawText(dc, {280, y}, "Cor=", color);
    drawText(dc, {310, y}, texts.correlation, color);
    drawText(dc, {370, y}, texts.correlationPercent, color);
    drawText(dc, {130, y}, "Reg.Factor=", color);
    drawText(dc, {205, y}, texts.regressionFactor, color);
    if (state.chanceShown) {
      // How many fair periods of this length slope at least as steeply, either way.
      const double share = state.chanceEnvelopes.steeperShare(
          k, view.drawIndexOfRow(1), state.testedNumber, figures.results[at].slope);
      drawText(dc, {kSteeperShareX, y}, shareText(share), color);
    }
    drawText(dc, {470, y}, "Freq=", color);
    drawText(dc, {510, y}, texts.frequency, color);
    drawText(dc, {570, y}, kExpectedFrequencyText, color);
    const RegressionLine line = regressionLine(figures.results[at], k);
    drawLine(dc, {line.x1, line.y1}, {line.x2, line.y2}, PenStyle::Solid, 3, color);
  }
}

}  // namespace mirrabel
