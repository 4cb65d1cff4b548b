#pragma once

#include <array>

#include "analysis/PeriodCounts.h"
#include "history/HistoryView.h"

namespace mirrabel {

// A count for every number of the archive, 1..53; index 0 unused.
using ArchiveCounts = std::array<int, kHighestStoredNumber + 1>;

// How often each number was drawn in draws 1..lastCounted; draws past the
// newest are not there to count.
ArchiveCounts cumulativeCounts(const HistoryView& history, DrawIndex lastCounted);

// The counts from the first draw to a chosen draw with their range. Only
// 1..51 set the range; 52 and 53 are counted all the same.
struct CumulativeFigures {
  ArchiveCounts counts{};
  int max = 1;  // the largest count of 1..51, at least 1
  int min = 0;  // the smallest count of 1..51
};

CumulativeFigures cumulativeFigures(const ArchiveCounts& counts);
CumulativeFigures cumulativeFigures(const HistoryView& history, DrawIndex selectedDraw);

// The counts of 1..51 alone, as the chart's bands and its spoken sentence read them.
NumberCounts chartCounts(const CumulativeFigures& figures);

}  // namespace mirrabel
