/*
 * Reduces a table, a histogram and a series to a few figures, each in one forward pass that keeps
 * nothing between calls.
 */
#include "analysis/ScreenSummaries.h"

#include <tuple>

namespace mirrabel {

TableHits tableHits(const TwoYearTable& table, int number) {
  TableHits hits;
  for (int row = 1; row <= kTableRows; ++row) {
    for (int cell = 1; cell <= static_cast<int>(std::tuple_size_v<Draw>); ++cell) {
      if (table.cell(row, cell) != number) continue;
      ++hits.draws;
      // A later row overwrites an earlier one, so the last hit stands: of 208 rows, row 205 gives
      // 3.
      hits.drawsAgo = kTableRows - row;
    }
  }
  return hits;
}

SkipSummary skipSummary(const SkipHistogram& histogram) {
  SkipSummary summary;
  for (int length = 0; length < kSkipCounters; ++length) {
    const int count = histogram[static_cast<std::size_t>(length)];
    if (count == 0) continue;
    summary.skips += count;
    summary.longest = length;
    // Strictly greater, so a longer length with an equal count does not displace the shorter.
    if (count > summary.commonestCount) {
      summary.commonest = length;
      summary.commonestCount = count;
    }
  }
  return summary;
}

int trendHits(const TrendSeries& series) {
  int hits = 0;
  double before = kTrendStartValue;
  for (double value : series.values) {
    if (value < before) ++hits;
    before = value;
  }
  return hits;
}

}  // namespace mirrabel
