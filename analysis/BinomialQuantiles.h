#pragma once

#include <span>
#include <vector>

namespace mirrabel {

// The q-quantile of binomial(n, p) for each n of `trials` (ascending) at
// once, in one walk over the trials up to the largest: adding a trial moves
// a quantile up by one at most, and P(X <= k) and P(X = k) follow from one
// n to the next in a few steps, so the walk costs a handful of operations a
// trial instead of a sum over the law for each n. The same quantile as
// CountLaw::quantile of the one part (n, p): for q < 0.5 the smallest k with
// P(X <= k) >= q, else the highest k with P(X >= k) > 1 - q, followed from
// the upper tail so that it keeps its precision. For p of 0 or 1 the
// count is 0 or n.
std::vector<int> binomialQuantiles(std::span<const int> trials, double p, double q);

}  // namespace mirrabel
