#include "analysis/BarChartScale.h"

#include "analysis/FixedDecimal.h"

namespace mirrabel {

namespace {

struct ChartShape {
  double rangePixels;  // the pixels that the range of counts spans
  int marksBelow;      // marks while k x scale stays below this
};

constexpr ChartShape kFrequencyShape{331.0, 335};
constexpr ChartShape kConjunctionShape{317.0, 340};
constexpr int kLabelWidth = 3;

BarChartScale scaleOf(const NumberCounts& counts, int leftOut, const ChartShape& shape) {
  BarChartScale chart;
  chart.largest = 1;
  chart.smallest = 32000;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (n == leftOut) continue;
    const int count = counts[static_cast<std::size_t>(n)];
    if (count > chart.largest) chart.largest = count;
    if (count < chart.smallest) chart.smallest = count;
  }
  // Equal counts leave no range to divide by; a range of 1 draws them on
  // the baseline under a chart of one count per 331 (or 317) pixels.
  const int range = chart.largest - chart.smallest > 0 ? chart.largest - chart.smallest : 1;
  chart.scale = static_cast<int>(shape.rangePixels / range);
  if (chart.scale == 0) chart.scale = 1;
  chart.labelStep = static_cast<int>(16.0 / chart.scale) + 1;

  for (int k = 1; k * chart.scale < shape.marksBelow; ++k) {
    AxisMark mark;
    mark.y = kChartBaseline - k * chart.scale;
    mark.count = chart.smallest + k;
    mark.labelled = mark.count % chart.labelStep == 0;
    if (mark.labelled) mark.text = fixedDecimal(mark.count, 0, kLabelWidth);
    chart.marks.push_back(std::move(mark));
  }
  chart.smallestText = fixedDecimal(chart.smallest, 0, kLabelWidth);

  chart.bars = chartBars(leftOut, 0, [&](int n) {
    const int count = counts[static_cast<std::size_t>(n)];
    return BarHeight{(count - chart.smallest) * chart.scale, count != chart.smallest};
  });
  return chart;
}

}  // namespace

std::vector<ChartBar> chartBars(int leftOut, int guideRise,
                                const std::function<BarHeight(int number)>& barOf) {
  std::vector<ChartBar> bars;
  for (int n = kHighestNumber; n >= kLowestNumber; --n) {
    if (n == leftOut) continue;
    const BarHeight height = barOf(n);
    ChartBar bar;
    bar.number = n;
    bar.x = barX(n);
    bar.top = barTop(height.height);
    bar.hasGuide = height.guided;
    bar.guideY = bar.top - guideRise;
    bars.push_back(bar);
  }
  return bars;
}

BarChartScale frequencyChartScale(const NumberCounts& counts) {
  return scaleOf(counts, 0, kFrequencyShape);
}

BarChartScale conjunctionChartScale(const NumberCounts& counts, int testedNumber) {
  return scaleOf(counts, testedNumber, kConjunctionShape);
}

}  // namespace mirrabel
