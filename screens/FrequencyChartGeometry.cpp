#include "screens/FrequencyChartGeometry.h"

#include <algorithm>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

namespace {

constexpr double kRangePixels = 331.0;
constexpr double kLowestScale = 0.1;
constexpr double kMarksEnd = 350.0;
constexpr int kMarksBelow = 335;
constexpr int kLabelWidth = 4;
// The top of the chart: the height the most-drawn number reaches at full scale.
constexpr int kHighestBarTop = kFrequencyBaselineY - static_cast<int>(kRangePixels);

}  // namespace

FrequencyChartLayout frequencyChartLayout(const CumulativeFigures& figures) {
  FrequencyChartLayout layout;
  const int range = figures.max > figures.min ? figures.max - figures.min : 1;
  layout.scale = kRangePixels / range;
  if (layout.scale < kLowestScale) layout.scale = kLowestScale;
  layout.labelStep = static_cast<int>(16.0 / layout.scale) + 1;

  // The heights are a running sum of the scale, not k x scale, which keeps
  // the labels evenly spaced.
  int h = 0;
  int v = figures.min;
  double acc = 0.0;
  while (h + layout.scale < kMarksEnd) {
    acc = acc + layout.scale;
    h = static_cast<int>(acc);
    v = v + 1;
    if (h >= kMarksBelow) continue;
    FrequencyChartMark mark;
    mark.y = kFrequencyBaselineY - h;
    mark.count = v;
    mark.labelled = v % layout.labelStep == 0;
    if (mark.labelled) mark.text = fixedDecimal(v, 0, kLabelWidth);
    layout.marks.push_back(std::move(mark));
  }
  layout.minText = fixedDecimal(figures.min, 0, kLabelWidth);

  layout.bars.reserve(kHighestNumber);
  for (int n = kHighestNumber; n >= kLowestNumber; --n) {
    const int count = figures.counts[static_cast<std::size_t>(n)];
    FrequencyChartBar bar;
    bar.number = n;
    bar.x = frequencyBarX(n);
    bar.top = kFrequencyBaselineY - static_cast<int>((count - figures.min) * layout.scale);
    if (bar.top == kFrequencyBaselineY) bar.top = kFrequencyStubTop;
    // At the scale's floor counts more than 3,310 apart would run past the
    // title and the border; such a bar stops at the chart's top.
    bar.top = std::max(bar.top, kHighestBarTop);
    bar.hasGuide = count != figures.min;
    layout.bars.push_back(bar);
  }
  return layout;
}

}  // namespace mirrabel
