#include "analysis/DiscreteLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace mirrabel {

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

double logChoose(int n, int k) {
  return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// A law from unnormalised terms at first..: scaled to a sum of 1.
DiscreteLaw normalised(int first, std::vector<double> terms) {
  const double sum = std::accumulate(terms.begin(), terms.end(), 0.0);
  for (double& t : terms) t /= sum;
  return {first, std::move(terms)};
}

// Terms t(x) of a unimodal law walked both ways from its mode `mode` in
// lo..hi, by the ratio t(x + 1) / t(x), until they fall below
// kNegligibleShare of the mode's term.
template <class Ratio>
DiscreteLaw fromMode(int lo, int hi, int mode, Ratio ratio) {
  std::vector<double> below;  // t(mode - 1), t(mode - 2), ...
  double t = 1.0;
  for (int x = mode - 1; x >= lo; --x) {
    t /= ratio(x);
    if (!(t >= kNegligibleShare)) break;
    below.push_back(t);
  }
  std::vector<double> terms(below.rbegin(), below.rend());
  const int first = mode - static_cast<int>(below.size());
  terms.push_back(1.0);
  t = 1.0;
  for (int x = mode; x < hi; ++x) {
    t *= ratio(x);
    if (!(t >= kNegligibleShare)) break;
    terms.push_back(t);
  }
  return normalised(first, std::move(terms));
}

// Climbs from `start` to the mode of a unimodal law in lo..hi.
template <class Ratio>
int modeFrom(int lo, int hi, int start, Ratio ratio) {
  int x = std::clamp(start, lo, hi);
  while (x < hi && ratio(x) > 1.0) ++x;
  while (x > lo && ratio(x - 1) < 1.0) --x;
  return x;
}

}  // namespace

double DiscreteLaw::at(int x) const {
  if (x < first || x > last()) return 0.0;
  return p[static_cast<std::size_t>(x - first)];
}

double DiscreteLaw::mean() const {
  double m = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) m += (first + static_cast<double>(i)) * p[i];
  return m;
}

double DiscreteLaw::twoSidedP(int x) const {
  const double limit = at(x) * (1.0 + 1e-7);
  // Summed from the smallest terms up, so that a far tail keeps its precision.
  std::vector<double> kept;
  for (double q : p) {
    if (q <= limit) kept.push_back(q);
  }
  std::sort(kept.begin(), kept.end());
  return std::min(1.0, std::accumulate(kept.begin(), kept.end(), 0.0));
}

double DiscreteLaw::atLeast(int x) const {
  double sum = 0.0;
  for (int y = last(); y >= std::max(x, first); --y) sum += p[static_cast<std::size_t>(y - first)];
  return std::min(1.0, sum);
}

double DiscreteLaw::atMost(int x) const {
  double sum = 0.0;
  for (int y = first; y <= std::min(x, last()); ++y) sum += p[static_cast<std::size_t>(y - first)];
  return std::min(1.0, sum);
}

DiscreteLaw convolved(const DiscreteLaw& a, const DiscreteLaw& b) {
  std::vector<double> c(a.p.size() + b.p.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.p.size(); ++i) {
    for (std::size_t j = 0; j < b.p.size(); ++j) c[i + j] += a.p[i] * b.p[j];
  }
  return {a.first + b.first, std::move(c)};
}

DiscreteLaw runsLaw(int hits, int misses) {
  if (hits + misses == 0) return {0, {1.0}};
  if (hits == 0 || misses == 0) return {1, {1.0}};
  const int k = hits;
  const int m = misses;
  const int n = k + m;
  // r = 2h: h runs of each kind, 2 C(k-1, h-1) C(m-1, h-1) orders;
  // r = 2h + 1: h + 1 runs of one kind, C(k-1, h) C(m-1, h-1) + C(k-1, h-1) C(m-1, h).
  auto logTerm = [&](int r) {
    const int h = r / 2;
    auto c = [](int a, int b) { return b < 0 || b > a ? kMinusInfinity : logChoose(a, b); };
    if (r % 2 == 0) return std::log(2.0) + c(k - 1, h - 1) + c(m - 1, h - 1);
    const double one = c(k - 1, h) + c(m - 1, h - 1);
    const double other = c(k - 1, h - 1) + c(m - 1, h);
    const double top = std::max(one, other);
    return top + std::log(std::exp(one - top) + std::exp(other - top));
  };
  const int most = 2 * std::min(k, m) + (k == m ? 0 : 1);
  const double mean = 1.0 + 2.0 * k * m / n;
  const double variance =
      n > 1 ? 2.0 * k * m * (2.0 * k * m - n) / (double(n) * n * (n - 1.0)) : 0.0;
  // Beyond 14 standard deviations the law holds less than kNegligibleShare.
  const double reach = 14.0 * std::sqrt(std::max(variance, 0.0)) + 10.0;
  const int lo = std::max(2, static_cast<int>(std::floor(mean - reach)));
  const int hi = std::min(most, static_cast<int>(std::ceil(mean + reach)));
  std::vector<double> terms;
  double top = kMinusInfinity;
  for (int r = lo; r <= hi; ++r) {
    terms.push_back(logTerm(r));
    top = std::max(top, terms.back());
  }
  for (double& t : terms) t = std::exp(t - top);
  // The figures between the first and the last that are not negligible.
  auto kept = [](double t) { return t >= kNegligibleShare; };
  const auto begin = std::find_if(terms.begin(), terms.end(), kept);
  const auto end = std::find_if(terms.rbegin(), terms.rend(), kept).base();
  const int first = lo + static_cast<int>(begin - terms.begin());
  return normalised(first, std::vector<double>(begin, end));
}

DiscreteLaw fisherNoncentralLaw(int draws, int first, int second, double odds) {
  const int lo = std::max(0, first + second - draws);
  const int hi = std::min(first, second);
  if (lo >= hi) return {lo, {1.0}};
  auto ratio = [&](int x) {
    return double(first - x) * double(second - x) * odds /
           (double(x + 1) * double(draws - first - second + x + 1));
  };
  const int start = static_cast<int>(double(first) * second / draws);
  return fromMode(lo, hi, modeFrom(lo, hi, start, ratio), ratio);
}

}  // namespace mirrabel
