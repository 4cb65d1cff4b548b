#include "screens/OverdueChartScreen.h"

#include "analysis/FixedDecimal.h"
#include "analysis/OverdueRating.h"
#include "screens/NumberBarChart.h"
#include "screens/NumberBarChartGeometry.h"
#include "screens/Palette.h"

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

}  // namespace

OverdueChartScreen::OverdueChartScreen(ui::WindowSystem& system, AppState& state,
                                       ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::OverdueChart, parent) {
  addButtonAt(cmd::kExitScreen, "Exit", 7, 395, 625, 40);
}

void OverdueChartScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  using namespace barchart;
  NumberBarChart chart(dc);
  chart.drawFrame();
  chart.drawNumberLabels(palette::yellow);
  chart.drawCountAxis();

  const OverdueRating rating = overdueRating(state.view().table());

  for (int k = 0; k <= kHighestRating; ++k) {
    chart.drawText(kRatingLabelX, markLabelY(k, kRatingPixels), fixedDecimal(k, 0, kRatingWidth),
                   palette::darkBlue);
    if (k > 0) chart.drawTick(kTickLeft, kTickRight, markY(k, kRatingPixels), palette::blue);
  }

  // From 51 down, so that a number's guide is covered by the lower bars it crosses.
  for (int n = kHighestNumber; n >= kLowestNumber; --n) {
    const int top = barTop(rating.barHeight[static_cast<std::size_t>(n)]);
    chart.drawBar(n, top, palette::darkRed);
    if (top < kBaselineY) chart.drawGuide(kGuideLeft, top - 1, n);
  }
}

}  // namespace mirrabel
