#pragma once

#include <string>
#include <vector>

#include "analysis/CumulativeCounts.h"

namespace mirrabel {

// The Frequency Chart's count axis runs up from the baseline at y = 355 (the
// height of the smallest count); the bar of number n stands at x = 11n + 49.
inline constexpr int kFrequencyBaselineY = 355;
inline constexpr int kFrequencyStubTop = 356;  // the bar of the smallest count

inline constexpr int frequencyBarX(int number) {
  return 11 * number + 49;
}

// A tick of the count axis at y; a labelled one writes `text` 8 pixels above it.
struct FrequencyChartMark {
  int y = 0;
  int count = 0;
  bool labelled = false;
  std::string text;  // four characters, empty for an unlabelled mark
};

// One bar, in the order the bars are drawn: 51 down to 1, so a number's
// dotted guide is covered by the bars of the lower numbers it crosses.
struct FrequencyChartBar {
  int number = 0;
  int x = 0;
  int top = 0;
  bool hasGuide = false;  // a dotted line from the count axis at `top`
};

struct FrequencyChartLayout {
  double scale = 0.0;  // pixels per draw counted, at least 0.1
  int labelStep = 1;   // counts between two labelled marks
  std::vector<FrequencyChartMark> marks;
  std::string minText;  // the baseline label
  std::vector<FrequencyChartBar> bars;
};

// The most-drawn number reaches 331 pixels above the least-drawn one, and no
// bar higher, also when the scale stops at its floor of 0.1. When
// every count is the same there is no range to spread: a range of one count
// keeps the axis marked and stands every bar on the baseline.
FrequencyChartLayout frequencyChartLayout(const CumulativeFigures& figures);

}  // namespace mirrabel
