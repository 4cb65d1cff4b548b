#include "analysis/DiscreteLaw.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mirrabel {

namespace {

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
  // The far ends first, so that a small tail keeps its precision: from
  // each end inward while the terms are no more likely than x, then any
  // such term between.
  std::size_t left = 0;
  double sum = 0.0;
  while (left < p.size() && p[left] <= limit) sum += p[left++];
  std::size_t right = p.size();
  double upper = 0.0;
  while (right > left && p[right - 1] <= limit) upper += p[--right];
  for (std::size_t i = left; i < right; ++i) {
    if (p[i] <= limit) sum += p[i];
  }
  return std::min(1.0, sum + upper);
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
  const double k = hits;
  const double m = misses;
  // r = 2h: h runs of each kind, E(h) = 2 C(k-1, h-1) C(m-1, h-1) orders,
  // and E(h + 1) / E(h) = (k - h)(m - h) / h^2. r = 2h + 1: h + 1 runs of
  // one kind, C(k-1, h) C(m-1, h-1) + C(k-1, h-1) C(m-1, h), which is
  // E(h) (k + m - 2h) / (2h). Walked from h near the mean both ways.
  const int most = std::min(hits, misses);  // the largest h of an even count
  const double mean = 1.0 + 2.0 * k * m / (k + m);
  const int start = std::clamp(static_cast<int>(mean / 2.0), 1, most);
  auto even = [&](int h) { return (k - h) * (m - h) / (double(h) * h); };
  auto odd = [&](int h) { return (k + m - 2.0 * h) / (2.0 * h); };
  // Terms by r from 2 up; r = 2h at index 2h - 2, r = 2h + 1 at 2h - 1.
  std::vector<double> terms(static_cast<std::size_t>(2 * most), 0.0);
  // With as many hits as misses, odd(most) is 0: no count of 2 most + 1.
  auto place = [&](int h, double e) {
    terms[static_cast<std::size_t>(2 * h - 2)] = e;
    terms[static_cast<std::size_t>(2 * h - 1)] = e * odd(h);
  };
  double e = 1.0;
  for (int h = start; h <= most && e >= kNegligibleShare; ++h) {
    place(h, e);
    e *= even(h);
  }
  e = 1.0;
  for (int h = start - 1; h >= 1; --h) {
    e /= even(h);
    if (!(e >= kNegligibleShare)) break;
    place(h, e);
  }
  auto kept = [](double t) { return t >= kNegligibleShare * 1e-3; };
  const auto begin = std::find_if(terms.begin(), terms.end(), kept);
  const auto end = std::find_if(terms.rbegin(), terms.rend(), kept).base();
  return normalised(2 + static_cast<int>(begin - terms.begin()), std::vector<double>(begin, end));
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
