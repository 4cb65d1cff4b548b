#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/FairDraws.h"
#include "analysis/SkipLawFit.h"

namespace mirrabel {

// The skips' chi-square over their bins: observed against expected.
double binnedChiSquare(std::span<const int> observed, std::span<const double> expected);

// Fair placements of one era's drawings given their count: k drawings on k
// of the era's n draws, every k alike, as chance places them once the count
// is known. Each placement's skips are counted in the era's bins of the fit.
class SkipPlacements {
 public:
  // `bins` are one era's, from the shortest skips on, the last open-ended.
  SkipPlacements(int draws, int drawings, std::span<const SkipBin> bins);

  // The chi-square of the skips of one new placement drawn from `fair`.
  double chiSquare(FairDraws& fair);

 private:
  int draws_ = 0;
  int drawings_ = 0;
  std::vector<std::uint16_t> binOf_;  // the bin of each skip length 0..n - k
  std::vector<double> expected_;
  std::vector<int> counts_;
  std::vector<std::uint64_t> taken_;  // one bit a draw
};

}  // namespace mirrabel
