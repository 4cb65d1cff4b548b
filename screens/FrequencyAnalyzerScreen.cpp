/*
 * Draws a bar chart of how often each number came up in the selected period. The numbers are
 * counted afresh at each paint, and the scale chosen from those counts places the axis marks, the
 * chance bands and the bars alike, so the three must keep using the same range. Later parts lie
 * over earlier ones: frame and axis first, then the bands, and the bars last.
 */
#include "screens/FrequencyAnalyzerScreen.h"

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

constexpr int kHeadingX = 450;
constexpr int kHeadingY = 5;
// A mark for every count while k x scale stays below 335; a labelled mark
// has a long tick, the others a short one.
constexpr int kMarksBelow = 335;
constexpr int kMarkLabelX = 8;
constexpr int kLongTickLeft = 35;
constexpr int kShortTickLeft = 37;
constexpr int kTickRight = 39;
constexpr int kSmallestY = 350;
constexpr int kCountWidth = 3;
constexpr int kGuideLeft = 41;
// The chance lines stand left of the heading, above the tallest bar.
constexpr int kChanceX = 50;
constexpr int kChanceY = 5;
constexpr int kEvidenceY = 20;

}  // namespace

FrequencyAnalyzerScreen::FrequencyAnalyzerScreen(ui::WindowSystem& system, ScreenInput& input,
                                                 ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::FrequencyAnalyzer, parent) {
  addPeriodButtonRow(*this);
}

void FrequencyAnalyzerScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  using namespace barchart;
  const AnalysisPeriod period = state.selectedPeriod;
  NumberBarChart chart(dc);
  chart.drawFrame();
  chart.drawNumberLabels(palette::yellow);
  chart.drawCountAxis();
  const HistoryView view = state.view();
  chart.drawText({kHeadingX, kHeadingY}, periodHeadingText(period, view.lastDrawIndex()),
                 palette::darkRed);

  NumberCounts counts;
  periodCounts(view.table(), period, counts);
  const BarChartScale range = frequencyChartScale(counts);

  // Here k is the distance above the smallest count, so the scale must be above zero for the loop
  // to end. At a scale of 20 the last mark is k = 16, since 17 x 20 = 340 is past the limit.
  for (int k = 1; k * range.scale < kMarksBelow; ++k) {
    const int count = range.smallest + k;
    // The count itself is tested, not k, so labels fall on round multiples: with smallest 12 and
    // labelStep 5 they stand at 15, 20 and so on.
    if (count % range.labelStep == 0) {
      chart.drawText({kMarkLabelX, markLabelY(k, range.scale)}, fixedDecimal(count, 0, kCountWidth),
                     palette::darkBlue);
      chart.drawTick(kLongTickLeft, kTickRight, markY(k, range.scale), palette::darkMagenta);
    } else {
      chart.drawTick(kShortTickLeft, kTickRight, markY(k, range.scale), palette::darkMagenta);
    }
  }
  // The loop starts one count above the smallest, so the baseline's own label is written here.
  chart.drawText({kMarkLabelX, kSmallestY}, fixedDecimal(range.smallest, 0, kCountWidth),
                 palette::darkBlue);

  if (state.chanceShown) {
    const DrawIndex last = view.lastDrawIndex();
    // Both ends are included, hence the + 1: a period of 100 draws ending at draw 4000 starts at
    // 3901.
    const ChartBands bands =
        frequencyBands(last - periodLength[static_cast<std::size_t>(period)] + 1, last, counts);
    drawChartBands(dc, bands,
                   {double(range.smallest), double(range.scale), kBaselineY, kCountAxisTop});
    drawBandsSummary(dc, kChanceX, kChanceY, bands, kHighestNumber);
    if (state.numbersEvidence) {
      chart.drawText({kChanceX, kEvidenceY}, numbersEvidenceText(*state.numbersEvidence),
                     chancemarks::kOneNumber);
    }
  }

  // From 51 down, so that a number's guide is covered by the lower bars it crosses.
  for (int n = kHighestNumber; n >= kLowestNumber; --n) {
    const int count = counts[n];
    const int top = barTop((count - range.smallest) * range.scale);
    chart.drawBar(n, top, palette::darkMagenta);
    // A number at the smallest count stands on the baseline, which already has its label, and
    // needs no guide.
    if (count != range.smallest) chart.drawGuide(kGuideLeft, top, n);
  }
}

}  // namespace mirrabel
