#include "analysis/CumulativeCounts.h"

#include <algorithm>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

namespace {

constexpr double kRangePixels = 331.0;
constexpr double kLowestScale = 0.1;
constexpr double kMarksEnd = 350.0;
constexpr int kMarksBelow = 335;
constexpr int kLabelWidth = 4;

}  // namespace

ArchiveCounts cumulativeCounts(const DrawHistory& history, DrawIndex lastCounted) {
  ArchiveCounts counts{};
  const DrawIndex last = std::min(lastCounted, static_cast<DrawIndex>(history.archive.size()));
  for (DrawIndex d = 1; d <= last; ++d) {
    for (Number n : history.draw(d)) ++counts[n];
  }
  return counts;
}

CumulativeChart cumulativeChart(const ArchiveCounts& counts) {
  CumulativeChart chart;
  chart.counts = counts;
  chart.max = 1;
  chart.min = counts[kLowestNumber];
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const int count = counts[static_cast<std::size_t>(n)];
    if (count > chart.max) chart.max = count;
    if (count < chart.min) chart.min = count;
  }
  // When every count is the same there is no range; a range of 1 puts every
  // bar on the baseline.
  const int range = chart.max - chart.min > 0 ? chart.max - chart.min : 1;
  chart.scale = kRangePixels / range;
  if (chart.scale < kLowestScale) chart.scale = kLowestScale;
  chart.labelStep = static_cast<int>(16.0 / chart.scale) + 1;

  // The sum of the scales, not k x scale, keeps the labels evenly spaced.
  int h = 0;
  int v = chart.min;
  double acc = 0.0;
  while (h + chart.scale < kMarksEnd) {
    acc = acc + chart.scale;
    h = static_cast<int>(acc);
    v = v + 1;
    if (h >= kMarksBelow) continue;
    AxisMark mark;
    mark.y = kChartBaseline - h;
    mark.count = v;
    mark.labelled = v % chart.labelStep == 0;
    if (mark.labelled) mark.text = fixedDecimal(v, 0, kLabelWidth);
    chart.marks.push_back(std::move(mark));
  }
  chart.minText = fixedDecimal(chart.min, 0, kLabelWidth);

  chart.bars = chartBars(0, 0, [&](int n) {
    const int count = counts[static_cast<std::size_t>(n)];
    return BarHeight{static_cast<int>((count - chart.min) * chart.scale), count != chart.min};
  });
  return chart;
}

CumulativeChart cumulativeChart(const DrawHistory& history, DrawIndex selectedDraw) {
  return cumulativeChart(cumulativeCounts(history, selectedDraw));
}

}  // namespace mirrabel
