#pragma once

#include <memory>
#include <vector>

#include "analysis/MatchSumLaw.h"

namespace mirrabel {

// The exact law of a sum S = X + Y of two independent counts, held as X's
// law kept whole and only the tail P(Y >= t) of Y's: a Y of many terms is
// then built once and shared by every sum that has it, and P(S >= s) is one
// pass over X. A Y of nothing is 0.
class SplitSumLaw {
 public:
  SplitSumLaw(TotalsLaw whole, std::shared_ptr<const TotalsLaw> tailOfRest, double mean,
              double variance);

  double mean() const { return mean_; }
  // P(S >= s), the one-sided p-value of s; below MatchSumLaw::kSmallestTail
  // it reads 0, as MatchSumLaw's does.
  double atLeast(int s) const;
  // The smallest s with P(S <= s) >= q, for q in (0, 1).
  int quantile(double q) const;

 private:
  TotalsLaw whole_;
  std::vector<double> wholeAtLeast_;  // P(X >= lowest + i)
  // p[i] is P(Y >= lowest + i); none: Y = 0.
  std::shared_ptr<const TotalsLaw> rest_;
  double mean_ = 0.0;
  double deviation_ = 0.0;
};

// The tail of a law, P(Y >= lowest + i), as SplitSumLaw keeps it.
std::shared_ptr<const TotalsLaw> tailOf(const TotalsLaw& law);

}  // namespace mirrabel
