#pragma once

#include <span>
#include <vector>

#include "analysis/ExactLaws.h"
#include "analysis/MatchSumLaw.h"

namespace mirrabel {

// Tries that all have one chance of success.
struct BinomialPart {
  int trials = 0;
  double chance = 0.0;
};

// The law of one part, binomial(trials, chance), over the counts within 12
// spreads and 12 counts of its mean, beyond which it holds less than 1e-30.
TotalsLaw binomialLaw(const BinomialPart& part);

// The exact law of a count that sums binomial parts of different chances, as
// one number's count over draws of eras with different numbers in play. Its
// probabilities are kept over the counts where they are not negligible.
class CountLaw {
 public:
  explicit CountLaw(std::span<const BinomialPart> parts);

  double mean() const { return mean_; }
  // The smallest k with P(X <= k) >= q, for q in (0, 1).
  int quantile(double q) const;
  // Counts quantile(alpha / 2) .. quantile(1 - alpha / 2).
  CountBand band(double alpha) const;
  // P(X < band.low or X > band.high).
  double outside(const CountBand& band) const;
  // The exact two-sided p-value of a count: the chance of every count no
  // more likely than it.
  double twoSidedP(int count) const;

 private:
  int first_ = 0;  // the count of probabilities_[0]
  std::vector<double> probabilities_;
  double mean_ = 0.0;
};

}  // namespace mirrabel
