#pragma once

#include "analysis/PeriodCounts.h"

namespace mirrabel {

// The range and scale of a bar chart of counts of the numbers 1..51: the
// smallest count stands on the baseline and the largest reaches the top of
// the chart's span of pixels.
struct BarChartScale {
  int largest = 1;  // at least 1
  int smallest = 0;
  int scale = 1;      // pixels per count, at least 1
  int labelStep = 1;  // counts between two labelled marks of the count axis
};

// The Frequency Analyzer: the counts of 1..51 over a span of 331 pixels.
BarChartScale frequencyChartScale(const NumberCounts& counts);

// The Conjunction Analyzer: the companion counts of every number but the
// tested one over a span of 317 pixels.
BarChartScale conjunctionChartScale(const NumberCounts& counts, int testedNumber);

}  // namespace mirrabel
