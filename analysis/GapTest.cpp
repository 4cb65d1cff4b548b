/*
 * Tests skip counts against the geometric law: skips get bins of their own while enough are
 * expected, the rest share one open tail bin, and chi-square over the bins gives the p-value.
 */
#include "analysis/GapTest.h"

#include <cmath>
#include <numeric>

#include "analysis/ExactLaws.h"

namespace mirrabel {

namespace {
constexpr double kLeastExpected = 5.0;
}

GapTest gapTest(std::span<const int> counts, double p) {
  GapTest test;
  if (counts.empty()) return test;
  test.skips = std::accumulate(counts.begin(), counts.end(), 0);
  const double m = test.skips;
  const int lastCounter = static_cast<int>(counts.size()) - 1;
  // Chance of a skip of exactly s, and of s or more, step by step.
  double exactly = p;
  double atLeast = 1.0;
  int s = 0;
  // Both the bin and the tail left after it must expect at least 5. With p = 0.5, 40 skips and ten
  // counters, the bins expect 20, 10 and 5, and the tail 5.
  while (s < lastCounter && m * exactly >= kLeastExpected &&
         m * (atLeast - exactly) >= kLeastExpected) {
    test.bins.push_back({s, s, counts[static_cast<std::size_t>(s)], m * exactly});
    atLeast *= 1.0 - p;
    exactly *= 1.0 - p;
    ++s;
  }
  if (test.bins.empty()) return test;
  const int tail = std::accumulate(counts.begin() + s, counts.end(), 0);
  test.bins.push_back({s, -1, tail, m * atLeast});
  for (const GapBin& bin : test.bins) {
    const double d = bin.observed - bin.expected;
    test.chiSquare += d * d / bin.expected;
  }
  // The expected counts add up to the number of skips, which costs one degree.
  test.degrees = static_cast<int>(test.bins.size()) - 1;
  test.p = chiSquareUpperTail(test.chiSquare, test.degrees);
  return test;
}

}  // namespace mirrabel
