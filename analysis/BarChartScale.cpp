#include "analysis/BarChartScale.h"

namespace mirrabel {

namespace {

constexpr double kFrequencySpan = 331.0;
constexpr double kConjunctionSpan = 317.0;
// Labels are 16 pixels apart at the least.
constexpr double kLabelPixels = 16.0;

BarChartScale scaleOf(const NumberCounts& counts, int leftOut, double span) {
  BarChartScale chart;
  chart.largest = 1;
  chart.smallest = 32000;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (n == leftOut) continue;
    const int count = counts[n];
    if (count > chart.largest) chart.largest = count;
    if (count < chart.smallest) chart.smallest = count;
  }
  // Equal counts leave no range to divide by; a range of 1 draws them on
  // the baseline under a chart of one count per span.
  const int range = chart.largest - chart.smallest > 0 ? chart.largest - chart.smallest : 1;
  chart.scale = static_cast<int>(span / range);
  if (chart.scale == 0) chart.scale = 1;
  chart.labelStep = static_cast<int>(kLabelPixels / chart.scale) + 1;
  return chart;
}

}  // namespace

BarChartScale frequencyChartScale(const NumberCounts& counts) {
  return scaleOf(counts, 0, kFrequencySpan);
}

BarChartScale conjunctionChartScale(const NumberCounts& counts, int testedNumber) {
  return scaleOf(counts, testedNumber, kConjunctionSpan);
}

}  // namespace mirrabel
