#pragma once

#include <span>
#include <vector>

namespace mirrabel {

// One bin of the gap test: skips of first..last draws (last -1: first or more).
struct GapBin {
  int first = 0;
  int last = 0;
  int observed = 0;
  double expected = 0.0;
};

// The gap test of one number's skips against the geometric law of a fair
// game, where a skip of s draws has the chance (1 - p)^s * p. Each length has
// a bin of its own while it and the lengths after it each expect at least 5
// skips; the rest are lumped into the last bin. The chi-square of the bins
// has bins - 1 degrees of freedom. With fewer than two bins there is no test.
struct GapTest {
  int skips = 0;
  std::vector<GapBin> bins;
  double chiSquare = 0.0;
  int degrees = 0;
  double p = 1.0;
  bool defined() const { return bins.size() >= 2; }
};

// counts[s] skips of exactly s draws; the last counter holds those of that
// many draws or more.
GapTest gapTest(std::span<const int> counts, double p);

}  // namespace mirrabel
