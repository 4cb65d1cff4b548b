#pragma once

#include <span>
#include <vector>

namespace mirrabel {

// How well one number's skips fit what chance makes of them once its count
// is known. Given that a number came k times in an era's n draws, a fair
// game puts those k drawings on every k of the n draws alike, so a skip
// between two drawings is s draws long with chance
// C(n - s - 1, k - 1) / C(n, k): the count alone says nothing more about the
// skips, and a number drawn too often or too rarely fits as well as any.

// Where one number came in the draws of one era: the number of draws, and
// the positions 0..draws - 1 of its drawings, ascending.
struct EraDrawings {
  int draws = 0;
  std::vector<int> at;
};

// One bin of skips first..last draws long (last -1: first or more) within
// one era.
struct SkipBin {
  int era = 0;  // the index of its part in the eras given
  int first = 0;
  int last = 0;
  int observed = 0;
  double expected = 0.0;
};

// Each era's skips (those between two drawings in that era) are binned from
// the shortest on, each bin closed once it expects kLeastExpected and the
// lengths after it still expect as much, the rest lumped into a last bin.
// Their chi-square, summed over the eras, is compared with the chi-square
// law of its degrees of freedom: per era the bins less two, one for the
// skips' number and one, less what the bins cannot see of it, for their
// total, which the count fixes. An era with fewer than three bins adds
// nothing; with no era left there is no test.
struct SkipLawFit {
  static constexpr double kLeastExpected = 10.0;
  int skips = 0;
  std::vector<SkipBin> bins;
  double chiSquare = 0.0;
  double degrees = 0.0;
  double p = 1.0;
  bool defined() const { return degrees > 0.0; }
};

SkipLawFit skipLawFit(std::span<const EraDrawings> eras);

// P(a skip is s draws long) for s = 0..n - k, given k >= 2 drawings in n draws.
std::vector<double> skipLaw(int draws, int drawings);

}  // namespace mirrabel
