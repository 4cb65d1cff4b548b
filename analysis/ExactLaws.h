#pragma once

namespace mirrabel {

// Exact distributions of what chance alone makes of a fair game, computed
// here from their formulas: no table is copied in. Counts are whole numbers
// 0..n; a probability p lies in (0, 1).

// P(X = k) for X ~ binomial(n, p); 0 outside 0..n.
double binomialPmf(int n, int k, double p);

// P(X <= k) for X ~ binomial(n, p).
double binomialCdf(int n, int k, double p);

// P(X >= k) for X ~ binomial(n, p), summed from the upper end so that a far
// tail keeps its precision.
double binomialUpperTail(int n, int k, double p);

// The smallest k with P(X <= k) >= q, for q in (0, 1).
int binomialQuantile(int n, double p, double q);

// The exact two-sided p-value of a count k: the probability of every count
// no more likely than k (with a relative tolerance of 1e-7 so that counts of
// equal probability are not split by rounding). 1 at the mode.
double binomialTwoSidedP(int n, int k, double p);

// The counts from binomialQuantile(alpha / 2) to binomialQuantile(1 - alpha / 2):
// they hold at least 1 - alpha of the counts of one number.
struct CountBand {
  int low = 0;
  int high = 0;
};
CountBand binomialBand(int n, double p, double alpha);

// P(K = k) for K the successes among `draws` taken without replacement from
// `population` items of which `successes` are successes; 0 outside its range.
double hypergeometricPmf(int population, int successes, int draws, int k);

// P(X >= x) for X ~ chi-square with `degrees` degrees of freedom: the
// regularized upper incomplete gamma Q(degrees / 2, x / 2).
double chiSquareUpperTail(double x, double degrees);

// The exact two-sided p-value of `runs` runs in a sequence of `hits` hits and
// `misses` misses in random order (every order equally likely), summed like
// binomialTwoSidedP; 1 when either kind is missing.
double runsTwoSidedP(int hits, int misses, int runs);

}  // namespace mirrabel
