#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/PeriodCounts.h"

namespace mirrabel {

// Bar charts of the numbers 1..51: the count axis at x = 40, the baseline at
// y = 355, the bar of number n at x = 11n + 49.
inline constexpr int kChartBaseline = 355;
inline constexpr int kChartStubTop = 356;  // a bar of height 0 is a one-pixel stub

inline constexpr int barX(int number) {
  return 11 * number + 49;
}

// The top of a bar `height` pixels high; 0 gives the stub.
inline constexpr int barTop(int height) {
  return height == 0 ? kChartStubTop : kChartBaseline - height;
}

// A mark of the count axis: its tick at y; a labelled mark writes `text`
// 8 pixels above the tick.
struct AxisMark {
  int y = 0;
  int count = 0;
  bool labelled = false;
  std::string text;  // empty for an unlabelled mark
};

// One bar, in the order the bars are drawn (51 down to 1, so a number's
// dotted guide is covered by the bars of the lower numbers it crosses).
struct ChartBar {
  int number = 0;
  int x = 0;
  int top = 0;
  bool hasGuide = false;  // a dotted line from the count axis at guideY
  int guideY = 0;
};

// A bar as its chart computes it: its height in pixels above the baseline
// (0 draws the stub) and whether a dotted guide leads to it.
struct BarHeight {
  int height = 0;
  bool guided = false;
};

// The bars of 51 down to 1 but `leftOut` (0 leaves none out), each placed
// from `barOf(number)`, its guide `guideRise` pixels above the bar's top.
std::vector<ChartBar> chartBars(int leftOut, int guideRise,
                                const std::function<BarHeight(int number)>& barOf);

// Range, scale and marks of the Frequency Analyzer and the Conjunction
// Analyzer: the smallest count on the baseline, a mark per count above it.
struct BarChartScale {
  int largest = 1;
  int smallest = 0;
  int scale = 1;  // pixels per count
  int labelStep = 1;
  std::vector<AxisMark> marks;  // k = 1, 2, ... upwards
  std::string smallestText;     // the baseline label
  std::vector<ChartBar> bars;
};

// The Frequency Analyzer over counts of 1..51: 331 pixels for the range,
// marks while k x scale < 335, each with a tick; unlabelled ones are short.
BarChartScale frequencyChartScale(const NumberCounts& counts);

// The Conjunction Analyzer over the companion counts of every number but the
// tested one, which has no bar: 317 pixels for the range, marks while
// k x scale < 340. Its unlabelled marks draw nothing.
BarChartScale conjunctionChartScale(const NumberCounts& counts, int testedNumber);

}  // namespace mirrabel
