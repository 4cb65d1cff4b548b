#include "screens/OverdueChartScreen.h"

#include <algorithm>
#include <string>

#include "analysis/FixedDecimal.h"
#include "analysis/OverdueRating.h"
#include "screens/ChanceMarks.h"
#include "screens/NumberBarChart.h"
#include "screens/NumberBarChartGeometry.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"

namespace mirrabel {

namespace {

// The rating axis reads 0 at the baseline and 10 at y = 25, 33 pixels a step.
constexpr int kHighestRating = 10;
constexpr int kRatingPixels = 33;
constexpr int kRatingLabelX = 18;
constexpr int kRatingWidth = 2;
constexpr int kTickLeft = 36;
constexpr int kTickRight = 39;
// A bar's guide runs one pixel above its top.
constexpr int kGuideLeft = 45;
// The line of the tallest bar of fair histories spans the bars' columns.
constexpr int kFairLineRight = 616;
constexpr int kChanceX = 50;
constexpr int kChanceY = 5;

}  // namespace

OverdueChartScreen::OverdueChartScreen(ui::WindowSystem& system, ScreenInput& input,
                                       ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::OverdueChart, parent) {
  addButton(cmd::kExitScreen, "Exit", Rect::ofSize(7, 395, 625, 40));
}

void OverdueChartScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  using namespace barchart;
  NumberBarChart chart(dc);
  chart.drawFrame();
  chart.drawNumberLabels(palette::yellow);
  chart.drawCountAxis();

  const HistoryView view = state.view();
  const OverdueRating rating = overdueRating(view.table());

  for (int k = 0; k <= kHighestRating; ++k) {
    chart.drawText({kRatingLabelX, markLabelY(k, kRatingPixels)}, fixedDecimal(k, 0, kRatingWidth),
                   palette::darkBlue);
    if (k > 0) chart.drawTick(kTickLeft, kTickRight, markY(k, kRatingPixels), palette::blue);
  }

  if (state.chanceShown) {
    const double fairHighest = state.chanceEnvelopes.overdueHighest(view.drawIndexOfRow(1));
    const int lineY = kBaselineY - barHeightOf(rating, fairHighest);
    const bool onChart = lineY >= kCountAxisTop && lineY <= kBaselineY;
    if (onChart) {
      drawLine(dc, {kGuideLeft, lineY}, {kFairLineRight, lineY}, gfx::PenStyle::Solid, 1,
               chancemarks::kAllNumbers);
    }
    // How often chance alone makes the most overdue number more overdue.
    const double higher =
        state.chanceEnvelopes.overdueHigherShare(view.drawIndexOfRow(1), rating.unshiftedHighest);
    const auto most = std::max_element(rating.unshiftedScore.begin() + kLowestNumber,
                                       rating.unshiftedScore.begin() + kHighestNumber + 1);
    const int mostOverdue = static_cast<int>(most - rating.unshiftedScore.begin());
    drawText(dc, {kChanceX, kChanceY},
             "Fair histories with a number more overdue than " + std::to_string(mostOverdue) +
                 ": " + shareText(higher) + (onChart ? "; 5% pass the orange line" : ""),
             chancemarks::kAllNumbersText);
  }

  // From 51 down, so that a number's guide is covered by the lower bars it crosses.
  for (int n = kHighestNumber; n >= kLowestNumber; --n) {
    const int top = barTop(rating.barHeight[n]);
    chart.drawBar(n, top, palette::darkRed);
    if (top < kBaselineY) chart.drawGuide(kGuideLeft, top - 1, n);
  }
}

}  // namespace mirrabel
