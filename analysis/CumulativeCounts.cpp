/*
 * Tallies drawn numbers up to a chosen draw, then scans the tally for its range. The history
 * overload chains both steps, and chartCounts copies the result into a narrower type.
 */
#include "analysis/CumulativeCounts.h"

#include <algorithm>

namespace mirrabel {

ArchiveCounts cumulativeCounts(const HistoryView& history, DrawIndex lastCounted) {
  ArchiveCounts counts{};
  const DrawIndex last = std::min(lastCounted, history.lastDrawIndex());
  for (DrawIndex d = 1; d <= last; ++d) {
    for (Number n : history.draw(d)) ++counts[n];
  }
  return counts;
}

CumulativeFigures cumulativeFigures(const ArchiveCounts& counts) {
  CumulativeFigures figures;
  figures.counts = counts;
  // Starting at 1 keeps max positive even when nothing was counted.
  figures.max = 1;
  // Starts from a real count: from 0, the minimum could never rise.
  figures.min = counts[kLowestNumber];
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const int count = counts[static_cast<std::size_t>(n)];
    figures.max = std::max(figures.max, count);
    figures.min = std::min(figures.min, count);
  }
  return figures;
}

CumulativeFigures cumulativeFigures(const HistoryView& history, DrawIndex selectedDraw) {
  return cumulativeFigures(cumulativeCounts(history, selectedDraw));
}

NumberCounts chartCounts(const CumulativeFigures& figures) {
  NumberCounts counts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    counts[n] = static_cast<std::int16_t>(figures.counts[static_cast<std::size_t>(n)]);
  }
  return counts;
}

}  // namespace mirrabel
