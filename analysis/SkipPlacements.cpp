/*
 * Scores random placements of a fixed number of drawings by the chi-square of the skips between
 * them. The constructor spreads the bins into a table from skip length to bin, so each placement
 * finds a skip's bin by one lookup. Calls reuse the same buffers, clearing them first, so one
 * object cannot serve two threads at once.
 */
#include "analysis/SkipPlacements.h"

#include <algorithm>
#include <bit>

namespace mirrabel {

double binnedChiSquare(std::span<const int> observed, std::span<const double> expected) {
  double chiSquare = 0.0;
  for (std::size_t b = 0; b < observed.size(); ++b) {
    const double d = observed[b] - expected[b];
    chiSquare += d * d / expected[b];
  }
  return chiSquare;
}

SkipPlacements::SkipPlacements(int draws, int drawings, std::span<const SkipBin> bins)
    : draws_(draws),
      drawings_(drawings),
      binOf_(static_cast<std::size_t>(draws - drawings + 1), 0),
      counts_(bins.size(), 0),
      taken_((static_cast<std::size_t>(draws) + 63) / 64, 0) {
  for (std::size_t b = 0; b < bins.size(); ++b) {
    // The longest skip possible is n - k: 10 draws with 3 drawings leave at most 7.
    const int last = bins[b].last < 0 ? draws - drawings : bins[b].last;
    for (int s = bins[b].first; s <= last; ++s)
      binOf_[static_cast<std::size_t>(s)] = static_cast<std::uint16_t>(b);
    expected_.push_back(bins[b].expected);
  }
}

double SkipPlacements::chiSquare(FairDraws& fair) {
  // Floyd's choice of k of n: for j = n - k .. n - 1 take a draw of 0..j, or
  // j itself when that one is taken already. Every k-set comes out alike.
  std::fill(taken_.begin(), taken_.end(), 0);
  for (int j = draws_ - drawings_; j < draws_; ++j) {
    auto t = fair.below(static_cast<std::uint32_t>(j) + 1);
    // Earlier rounds took positions below j, so j itself is still free.
    if ((taken_[t >> 6] >> (t & 63) & 1) != 0) t = static_cast<std::uint32_t>(j);
    taken_[t >> 6] |= std::uint64_t{1} << (t & 63);
  }
  std::fill(counts_.begin(), counts_.end(), 0);
  int previous = -1;
  for (std::size_t w = 0; w < taken_.size(); ++w) {
    // Clearing the lowest set bit each time visits positions in ascending order, as the
    // subtraction needs: 3 then 7 is a skip of 3.
    for (std::uint64_t bits = taken_[w]; bits != 0; bits &= bits - 1) {
      const int at = static_cast<int>(w * 64) + std::countr_zero(bits);
      if (previous >= 0) ++counts_[binOf_[static_cast<std::size_t>(at - previous - 1)]];
      previous = at;
    }
  }
  return binnedChiSquare(counts_, expected_);
}

}  // namespace mirrabel
