/*
 * Counts how many draws a number stayed out between drawings. The scan starts with the 1..51 game
 * and not at `first`, so a skip may begin before the window.
 */
#include "analysis/CompletedSkips.h"

#include <algorithm>

#include "analysis/GameEras.h"

namespace mirrabel {

std::vector<int> completedSkipCounts(const HistoryView& history, int number, DrawIndex first,
                                     DrawIndex last) {
  std::vector<int> counts;
  DrawIndex previous = 0;
  for (DrawIndex d = kFirstDrawOf51; d <= last; ++d) {
    const Draw& draw = history.draw(d);
    if (std::find(draw.begin(), draw.end(), number) == draw.end()) continue;
    if (previous != 0 && d >= first) {
      // Drawings at 490 and 494 make a skip of 3.
      const auto skip = static_cast<std::size_t>(d - previous - 1);
      if (skip >= counts.size()) counts.resize(skip + 1, 0);
      ++counts[skip];
    }
    previous = d;
  }
  counts.push_back(0);
  return counts;
}

}  // namespace mirrabel
