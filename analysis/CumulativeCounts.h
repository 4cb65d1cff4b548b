#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/BarChartScale.h"
#include "history/DrawHistory.h"

namespace mirrabel {

// A count for every number of the archive, 1..53; index 0 unused.
using ArchiveCounts = std::array<int, kHighestStoredNumber + 1>;

// How often each number was drawn in draws 1..lastCounted; draws past the
// newest are not there to count.
ArchiveCounts cumulativeCounts(const DrawHistory& history, DrawIndex lastCounted);

// The Frequency Chart from the first draw to a chosen draw. Only 1..51 are
// shown and set the scale; 52 and 53 are counted all the same.
struct CumulativeChart {
  ArchiveCounts counts{};
  int max = 1;  // at least 1
  int min = 0;
  double scale = 0.0;  // pixels per draw counted, at least 0.1
  int labelStep = 1;
  // Ticks at 355 - h, labels at (3, 347 - h), h accumulated in floating point.
  std::vector<AxisMark> marks;
  std::string minText;  // the baseline label
  std::vector<ChartBar> bars;
};

CumulativeChart cumulativeChart(const ArchiveCounts& counts);
CumulativeChart cumulativeChart(const DrawHistory& history, DrawIndex selectedDraw);

}  // namespace mirrabel
