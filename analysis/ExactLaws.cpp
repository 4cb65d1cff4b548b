#include "analysis/ExactLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirrabel {
namespace {

// log C(n, k) for 0 <= k <= n.
double logChoose(int n, int k) {
  return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

double logBinomialPmf(int n, int k, double p) {
  return logChoose(n, k) + k * std::log(p) + (n - k) * std::log1p(-p);
}

// Terms of a tail shrink by at least this much before the sum stops adding
// them: far below the precision of a double.
constexpr double kNegligible = 1e-18;

// The mode of binomial(n, p): the tail sums walk away from it, where the terms
// only shrink.
int binomialMode(int n, double p) {
  return std::clamp(static_cast<int>(std::floor((n + 1) * p)), 0, n);
}

// P(X <= k) summed from k down, for k at or below the mode.
double lowerSum(int n, int k, double p) {
  double term = std::exp(logBinomialPmf(n, k, p));
  double sum = 0.0;
  const double ratio = (1.0 - p) / p;  // pmf(j - 1) / pmf(j) = j / (n - j + 1) * ratio
  for (int j = k; j >= 0 && term > 0.0; --j) {
    sum += term;
    if (term < sum * kNegligible) break;
    term *= j / static_cast<double>(n - j + 1) * ratio;
  }
  return sum;
}

// P(X >= k) summed from k up, for k at or above the mode.
double upperSum(int n, int k, double p) {
  double term = std::exp(logBinomialPmf(n, k, p));
  double sum = 0.0;
  const double ratio = p / (1.0 - p);  // pmf(j + 1) / pmf(j) = (n - j) / (j + 1) * ratio
  for (int j = k; j <= n && term > 0.0; ++j) {
    sum += term;
    if (term < sum * kNegligible) break;
    term *= (n - j) / static_cast<double>(j + 1) * ratio;
  }
  return sum;
}

// Regularized lower incomplete gamma P(a, x) by its series, for x < a + 1.
double lowerGammaSeries(double a, double x) {
  double term = 1.0 / a;
  double sum = term;
  for (int i = 1; i < 10000; ++i) {
    term *= x / (a + i);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * 1e-16) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularized upper incomplete gamma Q(a, x) by its continued fraction
// (modified Lentz), for x >= a + 1.
double upperGammaFraction(double a, double x) {
  constexpr double kTiny = 1e-300;
  double b = x + 1.0 - a;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int i = 1; i < 10000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1.0) < 1e-16) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// Probability of exactly `runs` runs among `hits` hits and `misses` misses.
double runsPmf(int hits, int misses, int runs) {
  if (runs < 2 || hits < 1 || misses < 1) return 0.0;
  const double logTotal = logChoose(hits + misses, hits);
  auto choose = [](int n, int k) {
    return (k < 0 || k > n) ? -std::numeric_limits<double>::infinity() : logChoose(n, k);
  };
  const int half = runs / 2;
  if (runs % 2 == 0) {
    // The runs alternate and start with either kind: half runs of each.
    return 2.0 * std::exp(choose(hits - 1, half - 1) + choose(misses - 1, half - 1) - logTotal);
  }
  // One kind has one run more than the other.
  return std::exp(choose(hits - 1, half) + choose(misses - 1, half - 1) - logTotal) +
         std::exp(choose(hits - 1, half - 1) + choose(misses - 1, half) - logTotal);
}

}  // namespace

double binomialPmf(int n, int k, double p) {
  if (k < 0 || k > n) return 0.0;
  return std::exp(logBinomialPmf(n, k, p));
}

double binomialCdf(int n, int k, double p) {
  if (k < 0) return 0.0;
  if (k >= n) return 1.0;
  if (k <= binomialMode(n, p)) return std::min(1.0, lowerSum(n, k, p));
  return std::max(0.0, 1.0 - upperSum(n, k + 1, p));
}

double binomialUpperTail(int n, int k, double p) {
  if (k <= 0) return 1.0;
  if (k > n) return 0.0;
  if (k >= binomialMode(n, p)) return std::min(1.0, upperSum(n, k, p));
  return std::max(0.0, 1.0 - lowerSum(n, k - 1, p));
}

int binomialQuantile(int n, double p, double q) {
  // Start near the normal approximation and step to the first k that reaches q.
  const double sd = std::sqrt(n * p * (1.0 - p));
  int k = std::clamp(static_cast<int>(std::floor(n * p + sd * (q < 0.5 ? -5.0 : 5.0))), 0, n);
  if (q < 0.5) {
    while (k > 0 && binomialCdf(n, k - 1, p) >= q) --k;
    while (k < n && binomialCdf(n, k, p) < q) ++k;
  } else {
    // P(X <= k) >= q  <=>  P(X >= k + 1) <= 1 - q: compare upper tails, which
    // keep their precision where q is near 1.
    while (k > 0 && binomialUpperTail(n, k, p) <= 1.0 - q) --k;
    while (k < n && binomialUpperTail(n, k + 1, p) > 1.0 - q) ++k;
  }
  return k;
}

double binomialTwoSidedP(int n, int k, double p) {
  if (k < 0 || k > n) return 0.0;
  const double logObserved = logBinomialPmf(n, k, p);
  const double limit = logObserved + std::log1p(1e-7);
  const int mode = binomialMode(n, p);
  // The counts on the other side of the mode that are no more likely than k
  // start where the pmf, falling away from the mode, first drops to the limit.
  double p2 = 0.0;
  if (k <= mode) {
    int j = mode;
    while (j <= n && logBinomialPmf(n, j, p) > limit) ++j;
    p2 = binomialCdf(n, k, p) + (j <= n ? binomialUpperTail(n, j, p) : 0.0);
  } else {
    int j = mode;
    while (j >= 0 && logBinomialPmf(n, j, p) > limit) --j;
    p2 = binomialUpperTail(n, k, p) + (j >= 0 ? binomialCdf(n, j, p) : 0.0);
  }
  return std::min(1.0, p2);
}

CountBand binomialBand(int n, double p, double alpha) {
  return {binomialQuantile(n, p, alpha / 2.0), binomialQuantile(n, p, 1.0 - alpha / 2.0)};
}

double hypergeometricPmf(int population, int successes, int draws, int k) {
  if (k < 0 || k > successes || k > draws || draws - k > population - successes) return 0.0;
  return std::exp(logChoose(successes, k) + logChoose(population - successes, draws - k) -
                  logChoose(population, draws));
}

double chiSquareUpperTail(double x, double degrees) {
  if (x <= 0.0) return 1.0;
  const double a = degrees / 2.0;
  const double half = x / 2.0;
  if (half < a + 1.0) return std::clamp(1.0 - lowerGammaSeries(a, half), 0.0, 1.0);
  return std::clamp(upperGammaFraction(a, half), 0.0, 1.0);
}

double runsTwoSidedP(int hits, int misses, int runs) {
  if (hits < 1 || misses < 1) return 1.0;
  const double observed = runsPmf(hits, misses, runs);
  const double limit = observed * (1.0 + 1e-7);
  const int most = 2 * std::min(hits, misses) + (hits == misses ? 0 : 1);
  double sum = 0.0;
  for (int r = 2; r <= most; ++r) {
    const double pr = runsPmf(hits, misses, r);
    if (pr <= limit) sum += pr;
  }
  return std::min(1.0, sum);
}

}  // namespace mirrabel
