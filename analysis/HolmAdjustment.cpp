/*
 * Ranks positions instead of values, so an adjusted figure can go back to the place its p-value
 * came from.
 */
#include "analysis/HolmAdjustment.h"

#include <algorithm>
#include <numeric>

namespace mirrabel {

std::vector<double> holmAdjusted(std::span<const double> pValues) {
  const std::size_t m = pValues.size();
  std::vector<std::size_t> order(m);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
  std::vector<double> adjusted(m);
  double running = 0.0;
  for (std::size_t i = 0; i < m; ++i) {
    // With {0.03, 0.02}, 0.02 becomes 0.04, and 0.03 is raised to 0.04.
    const double scaled = static_cast<double>(m - i) * pValues[order[i]];
    running = std::max(running, std::min(1.0, scaled));
    adjusted[order[i]] = running;
  }
  return adjusted;
}

}  // namespace mirrabel
