#pragma once

#include <span>
#include <vector>

#include "analysis/ExactLaws.h"

namespace mirrabel {

// For each chance p, the band binomialQuantile(n, p, alpha / 2) ..
// binomialQuantile(n, p, 1 - alpha / 2) of binomial(n, p) for each n of
// `trials` (ascending), all in one walk over the trials up to the largest:
// adding a trial moves a quantile up by one at most, and P(X <= k) and
// P(X = k) follow from one n to the next in a few steps, so the walk costs a
// handful of operations a trial instead of a sum over the law for each n.
// The upper end is followed by P(X >= k), which keeps its precision there;
// the walks of every p go side by side, none waiting for another. A p of 0
// or 1 gives 0..0 or n..n. bands[c][i] is the band of chances[c] at
// trials[i].
std::vector<std::vector<CountBand>> binomialBands(std::span<const int> trials,
                                                  std::span<const double> chances, double alpha);

}  // namespace mirrabel
