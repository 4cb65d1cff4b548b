#pragma once

#include <memory>
#include <span>
#include <vector>

#include "analysis/MatchSumLaw.h"

namespace mirrabel {

// The exact law of the total matches S of one ticket over the draws it was
// played for, held as S = X + Y: X a law kept whole, Y the total of many
// draws of one law, of which only the tail P(Y >= t) is kept, shared by
// every ticket with as many such draws. A book of tickets shares most of its
// draws' laws that way; a ticket alone has no Y.
class TotalMatchesLaw {
 public:
  TotalMatchesLaw(TotalsLaw whole, std::shared_ptr<const TotalsLaw> tailOfRest, double mean,
                  double variance);

  double mean() const { return mean_; }
  // P(S >= s), the one-sided p-value of s total matches; below
  // MatchSumLaw::kSmallestTail it reads 0, as MatchSumLaw's does.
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

// The law of the total over the draws of each list of laws (one list a
// ticket): each list's most frequent law is split into whole multiples of
// a stride of draws, built once for every ticket that needs them, and
// the draws left over, whose laws of 0, 1, 2 ... draws are built one from
// the other for every ticket in turn.
std::vector<TotalMatchesLaw> totalMatchesLaws(std::span<const std::vector<DrawLawCount>> laws);

}  // namespace mirrabel
