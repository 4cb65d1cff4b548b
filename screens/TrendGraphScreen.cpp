#include "screens/TrendGraphScreen.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "analysis/ChanceBands.h"
#include "analysis/ChanceLevel.h"
#include "analysis/FixedDecimal.h"
#include "analysis/TrendSeries.h"
#include "screens/ChanceMarks.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"
#include "screens/ThreeButtonRow.h"
#include "screens/TrendGraphGeometry.h"

namespace mirrabel {

namespace {

using gfx::PenStyle;

constexpr int kGridLines = 9;
constexpr int kGridLeft = 8;
// The longest span, 600 draws, ends at x = 7 + 600 = 607, just inside the grid.
constexpr int kGridRight = 610;
constexpr int kTrendPenWidth = 4;

// The balance from (7, 220) through each draw of the span, one polyline.
void drawTrendLine(gfx::DrawContext& dc, const TrendSeries& series) {
  const gfx::Pen previous = dc.selectPen({PenStyle::Solid, kTrendPenWidth, palette::red});
  dc.moveTo({kTrendStartX, kTrendZeroY});
  for (std::size_t i = 0; i < series.values.size(); ++i) {
    const Point point = trendPoint(static_cast<int>(i) + 1, series.values[i]);
    dc.lineTo(point);
  }
  dc.selectPen(previous);
}

// The grid's outermost lines, +9 and -9: the band's edges end where they
// leave them, so that they never cross the texts above the grid or run under
// the buttons; every walk drawn beyond that is inside the band there.
constexpr int kGridTopY = kTrendZeroY - kTrendGridStep * kGridLines;
constexpr int kGridBottomY = kTrendZeroY + kTrendGridStep * kGridLines;

// One edge of the fair walk's band, through the same x as the walk, up to
// the last draw it stays within the grid.
void drawBandEdge(gfx::DrawContext& dc, const std::vector<double>& edge) {
  const gfx::Pen previous = dc.selectPen({PenStyle::Solid, 1, chancemarks::kFair});
  dc.moveTo({kTrendStartX, kTrendZeroY});
  for (std::size_t i = 0; i < edge.size(); ++i) {
    const Point point = trendPoint(static_cast<int>(i) + 1, edge[i]);
    if (point.y < kGridTopY || point.y > kGridBottomY) break;
    dc.lineTo(point);
  }
  dc.selectPen(previous);
}

// The band under the walk, and in free space beside the "To:" date how often
// the walk left it.
void drawChance(gfx::DrawContext& dc, const TrendSeries& series, int testedNumber) {
  constexpr int kChanceX = 338;
  constexpr int kChanceY = 20;
  const DrawIndex start = series.end - series.drawCount + 1;
  const TrendBand band = trendBand(start, testedNumber, series.values);
  drawBandEdge(dc, band.low);
  drawBandEdge(dc, band.high);
  // The band holds a fair walk at every draw 95 times in 100: one draw
  // outside is as rare as the band says, whatever the span.
  drawText(dc, {kChanceX, kChanceY},
           "Out of band: " + std::to_string(band.outside) + " of " +
               std::to_string(series.drawCount) + " (fair: none, 95 in 100)",
           chancemarks::kFairText);
}

}  // namespace

TrendGraphScreen::TrendGraphScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::TrendGraph, parent) {
  addThreeButtonRow(*this, {{{cmd::kNumberDown, "Number DN"},
                             {cmd::kNumberUp, "Number UP"},
                             {cmd::kExitSecondScreen, "Exit"}}});
}

void TrendGraphScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  paintTrendGraph(dc, state);
}

void paintTrendGraph(gfx::DrawContext& dc, const AppState& state) {
  const TrendSeries series = trendSeries(state.view(), state.selectedDraw, state.testedNumber);

  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder, kBorderWidth, palette::red);

  dc.setTextColor(palette::darkBlue);
  dc.textOut({500, 5}, "Tested Number:");
  dc.textOut({94, 5}, "From:");
  dc.textOut({111, 20}, "To:");

  dc.setTextColor(palette::darkMagenta);
  dc.textOut({10, 5}, series.spanText);
  dc.textOut({140, 5}, state.selectedDateText);
  dc.textOut({140, 20}, series.endDateText);

  dc.setTextColor(palette::blue);
  dc.textOut({610, 5}, fixedDecimal(state.testedNumber, 0, 2));

  drawLine(dc, {10, kTrendZeroY}, {kGridRight, kTrendZeroY}, PenStyle::Solid, 1, palette::blue);
  dc.textOut({624, 212}, "0");

  for (int k = 1; k <= kGridLines; ++k) {
    const int below = kTrendZeroY + kTrendGridStep * k;
    const int above = kTrendZeroY - kTrendGridStep * k;
    drawLine(dc, {kGridLeft, below}, {kGridRight, below}, PenStyle::Dot, 1, palette::yellow);
    drawLine(dc, {kGridLeft, above}, {kGridRight, above}, PenStyle::Dot, 1, palette::yellow);
    const std::string digits = fixedDecimal(k, 0, 2);
    dc.textOut({613, above - 8}, "+" + digits);
    dc.textOut({616, below - 8}, "-" + digits);
  }

  if (state.chanceShown) drawChance(dc, series, state.testedNumber);
  drawTrendLine(dc, series);
}

}  // namespace mirrabel
