#include "screens/ConjunctionAnalyzerScreen.h"

#include "analysis/BarChartScale.h"
#include "analysis/FixedDecimal.h"
#include "analysis/PeriodCounts.h"
#include "screens/ChanceMarks.h"
#include "screens/NumberBarChart.h"
#include "screens/NumberBarChartGeometry.h"
#include "screens/Palette.h"
#include "screens/PeriodButtons.h"

namespace mirrabel {

namespace {

constexpr int kHeadingX = 230;
constexpr int kTitleY = 5;
constexpr int kNumberLabelX = 420;
constexpr int kNumberX = 480;
constexpr int kDrawnLabelX = 510;
constexpr int kDrawnX = 558;
constexpr int kTimesX = 590;
constexpr int kNumberWidth = 2;
constexpr int kCountWidth = 3;
// Only the marks of counts that are a multiple of the label step are drawn,
// while k x scale stays below 340.
constexpr int kMarksBelow = 340;
constexpr int kMarkLabelX = 8;
constexpr int kTickLeft = 36;
constexpr int kTickRight = 40;
constexpr int kSmallestY = 348;
constexpr int kGuideLeft = 44;
// The chance line stands under the title, above the tallest bar (top 38).
constexpr int kChanceX = 50;
constexpr int kChanceY = 20;

}  // namespace

ConjunctionAnalyzerScreen::ConjunctionAnalyzerScreen(ui::WindowSystem& system, ScreenInput& input,
                                                     ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::ConjunctionAnalyzer, parent) {
  addPeriodButtonRow(*this);
}

// A click over a column chooses its number, as the Number to Test menu does.
void ConjunctionAnalyzerScreen::onLeftButtonDown(Point client) {
  if (!barchart::isOnColumns(client.x, client.y)) return;
  sendToHandlers(cmd::numberToTestItem(barchart::numberOfColumn(client.x)));
}

void ConjunctionAnalyzerScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  using namespace barchart;
  const AnalysisPeriod period = state.selectedPeriod;
  NumberBarChart chart(dc);
  chart.drawFrame();
  const int tested = state.testedNumber;
  chart.drawNumberLabels(palette::darkRed, tested, palette::yellow);
  chart.drawCountAxis();
  const HistoryView view = state.view();
  chart.drawText({kHeadingX, kTitleY}, periodHeadingText(period, view.lastDrawIndex()),
                 palette::darkRed);

  NumberCounts counts;
  const int drawn = conjunctionCounts(view.table(), period, tested, counts);
  chart.drawText({kNumberX, kTitleY}, fixedDecimal(tested, 0, kNumberWidth), palette::yellow);
  chart.drawText({kDrawnX, kTitleY}, fixedDecimal(drawn, 0, kCountWidth), palette::yellow);
  chart.drawText({kNumberLabelX, kTitleY}, "Number:", palette::darkMagenta);
  chart.drawText({kDrawnLabelX, kTitleY}, "Drawn:", palette::darkMagenta);
  chart.drawText({kTimesX, kTitleY}, drawn == 1 ? "Time" : "Times", palette::darkMagenta);

  const BarChartScale range = conjunctionChartScale(counts, tested);
  for (int k = 1; k * range.scale < kMarksBelow; ++k) {
    const int count = range.smallest + k;
    if (count % range.labelStep != 0) continue;
    chart.drawText({kMarkLabelX, markLabelY(k, range.scale)}, fixedDecimal(count, 0, kCountWidth),
                   palette::darkMagenta);
    chart.drawTick(kTickLeft, kTickRight, markY(k, range.scale), palette::darkMagenta);
  }
  chart.drawText({kMarkLabelX, kSmallestY}, fixedDecimal(range.smallest, 0, kCountWidth),
                 palette::darkMagenta);

  if (state.chanceShown) {
    const ChartBands bands = companionBands(view, period, tested, counts);
    drawChartBands(dc, bands,
                   {double(range.smallest), double(range.scale), kBaselineY, kCountAxisTop},
                   tested);
    drawBandsSummary(dc, kChanceX, kChanceY, bands, kHighestNumber - 1);
  }

  // From 51 down, so that a number's guide is covered by the lower bars it
  // crosses. The tested number's column has no bar: its yellow label marks it.
  for (int n = kHighestNumber; n >= kLowestNumber; --n) {
    if (n == tested) continue;
    const int count = counts[n];
    const int top = barTop((count - range.smallest) * range.scale);
    chart.drawBar(n, top, palette::darkBlue);
    if (count != range.smallest) chart.drawGuide(kGuideLeft, top, n);
  }
}

}  // namespace mirrabel
