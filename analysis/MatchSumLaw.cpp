#include "analysis/MatchSumLaw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/ExactLaws.h"

namespace mirrabel {

namespace {

using Law = TotalsLaw;

// Drops the negligible ends, so a law over thousands of draws keeps only
// the few hundred totals that carry its weight.
void trim(Law& law) {
  // Both loops stop while one entry is left, so p does not become empty; convolve relies on that
  // when it takes the sizes minus 1.
  std::size_t first = 0;
  std::size_t end = law.p.size();
  while (first + 1 < end && law.p[first] < MatchSumLaw::kNegligible) ++first;
  while (end - 1 > first && law.p[end - 1] < MatchSumLaw::kNegligible) --end;
  law.p = std::vector<double>(law.p.begin() + static_cast<std::ptrdiff_t>(first),
                              law.p.begin() + static_cast<std::ptrdiff_t>(end));
  // p[0] must go on standing for the total `lowest`, so the start moves up by the entries dropped.
  law.lowest += static_cast<int>(first);
}

Law convolve(const Law& a, const Law& b) {
  Law sum;
  sum.lowest = a.lowest + b.lowest;
  sum.p.assign(a.p.size() + b.p.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.p.size(); ++i) {
    const double ai = a.p[i];
    // out[j] is the entry for offset i + j, since the totals of the two parts add.
    double* out = sum.p.data() + i;
    for (std::size_t j = 0; j < b.p.size(); ++j) out[j] += ai * b.p[j];
  }
  trim(sum);
  return sum;
}

// The law of `times` draws of one law, by squaring: a law over K draws costs
// about (width of K draws)^2 instead of K times its width.
Law squaredPower(const Law& one, int times) {
  Law result;
  Law square = one;
  while (times > 0) {
    if (times & 1) result = convolve(result, square);
    times >>= 1;
    if (times > 0) square = convolve(square, square);
  }
  return result;
}

// Values of the recurrence below are kept between these: scaled down by
// kRescale before they overflow, and a value that falls below kDropped
// afterwards is so far below the law's peak that it is left out.
constexpr double kRescaleAbove = 1e280;
constexpr double kRescale = 1e-280;
constexpr double kDropped = 1e-290;

// The law of `times` draws of one law g by the recurrence that the
// coefficients a_k of a power P = G^n of a polynomial obey: P' G = n G' P
// gives a_k = sum_{j=1..6} ((n + 1) j - k) g_j a_{k-j} / (k g_0), one pass
// over the totals instead of the convolutions of squaring. Every term is
// positive while k <= n, so no rounding error is ever magnified; past that
// (over a few hundred draws the whole law lies below it) nothing is
// returned. The walk starts at a_0 = 1 instead of g_0^n, which no double
// holds for long spans, scales the values down as they grow, and ends once
// past the peak they fall below the negligible; the law is then the kept
// values over their sum.
std::optional<Law> recurrencePower(const std::array<double, kPickSize + 1>& g, int times) {
  if (g[0] <= 0.0) return std::nullopt;
  double mean = 0.0;
  for (int j = 1; j <= kPickSize; ++j) mean += j * g[static_cast<std::size_t>(j)];
  mean *= times;
  const double n1 = times + 1.0;
  std::vector<double> a{1.0};
  a.reserve(static_cast<std::size_t>(mean) * 2 + 64);
  std::size_t live = 0;  // a[0..live) are zero, dropped below the peak
  double peak = 1.0;
  // The last six values, a_{k-1} .. a_{k-6}, kept at hand (0 before a_0).
  std::array<double, kPickSize> last{1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (int k = 1;; ++k) {
    if (k > times) return std::nullopt;
    // The term of a_{k-1}, the value just made, comes last, so that the
    // others are summed while it is made.
    double sum = 0.0;
    for (std::size_t j = kPickSize; j >= 2; --j) {
      sum += (n1 * static_cast<double>(j) - k) * g[j] * last[j - 1];
    }
    const double value = (sum + (n1 - k) * g[1] * last[0]) * (1.0 / (k * g[0]));
    for (std::size_t j = kPickSize - 1; j > 0; --j) last[j] = last[j - 1];
    last[0] = value;
    a.push_back(value);
    if (value > peak) peak = value;
    if (k > mean && value < peak * MatchSumLaw::kNegligible * 1e-2) break;
    if (value > kRescaleAbove) {
      for (std::size_t i = live; i < a.size(); ++i) {
        a[i] *= kRescale;
        if (a[i] < kDropped && i == live) {
          a[i] = 0.0;
          ++live;
        }
      }
      for (double& v : last) v *= kRescale;
      peak *= kRescale;
    }
  }
  double total = 0.0;
  for (std::size_t i = live; i < a.size(); ++i) total += a[i];
  Law law;
  law.lowest = static_cast<int>(live);
  law.p.assign(a.begin() + static_cast<std::ptrdiff_t>(live), a.end());
  for (double& p : law.p) p /= total;
  trim(law);
  return law;
}

}  // namespace

TotalsLaw convolved(const TotalsLaw& a, const TotalsLaw& b) {
  return convolve(a, b);
}

TotalsLaw drawLawPower(const DrawLawCount& count) {
  const std::array<double, kPickSize + 1> one = drawMatchLaw(count.drawnFrom, count.inPlay);
  if (count.draws >= kRecurrenceFrom) {
    if (std::optional<Law> law = recurrencePower(one, count.draws)) return std::move(*law);
  }
  Law single;
  single.p.assign(one.begin(), one.end());
  trim(single);
  return squaredPower(single, count.draws);
}

std::array<double, kPickSize + 1> drawMatchLaw(int drawnFrom, int inPlay) {
  std::array<double, kPickSize + 1> law{};
  double total = 0.0;
  for (int m = 0; m <= kPickSize; ++m) {
    law[static_cast<std::size_t>(m)] = hypergeometricPmf(drawnFrom, inPlay, kPickSize, m);
    total += law[static_cast<std::size_t>(m)];
  }
  // The shared law is right to about 1e-14 of each value; a sum of exactly 1
  // keeps that from growing into the law of thousands of draws.
  for (double& p : law) p /= total;
  return law;
}

const TotalsLaw& DrawLawPowers::of(const DrawLawCount& count) {
  for (const auto& [built, law] : built_) {
    if (built == count) return law;
  }
  return built_.emplace_back(count, drawLawPower(count)).second;
}

const MatchSumLaw& MatchSumLaws::of(const std::vector<DrawLawCount>& laws) {
  for (const auto& [built, law] : built_) {
    if (built == laws) return law;
  }
  return built_.emplace_back(laws, MatchSumLaw(laws, powers_)).second;
}

MatchSumLaw::MatchSumLaw(std::span<const DrawLawCount> laws) {
  DrawLawPowers powers;
  *this = MatchSumLaw(laws, powers);
}

MatchSumLaw::MatchSumLaw(std::span<const DrawLawCount> laws, DrawLawPowers& powers) {
  Law total;
  double variance = 0.0;
  for (const DrawLawCount& count : laws) {
    if (count.draws <= 0) continue;
    const std::array<double, kPickSize + 1> one = drawMatchLaw(count.drawnFrom, count.inPlay);
    double mean = 0.0;
    double square = 0.0;
    for (int m = 0; m <= kPickSize; ++m) {
      mean += m * one[static_cast<std::size_t>(m)];
      square += m * m * one[static_cast<std::size_t>(m)];
    }
    draws_ += count.draws;
    mean_ += count.draws * mean;
    variance += count.draws * (square - mean * mean);
    total = convolve(total, powers.of(count));
  }
  deviation_ = std::sqrt(variance);
  lowest_ = total.lowest;
  pmf_ = std::move(total.p);
  tail_.assign(pmf_.size(), 0.0);
  double above = 0.0;
  // Summing from the top adds the tiniest probabilities first, so they are not lost against larger
  // ones.
  for (std::size_t i = pmf_.size(); i-- > 0;) {
    above += pmf_[i];
    tail_[i] = above;
  }
}

double MatchSumLaw::at(int s) const {
  const long i = static_cast<long>(s) - lowest_;
  if (i < 0 || i >= static_cast<long>(pmf_.size())) return 0.0;
  return pmf_[static_cast<std::size_t>(i)];
}

double MatchSumLaw::atLeast(int s) const {
  const long i = static_cast<long>(s) - lowest_;
  // At or below the lowest kept total the answer is exactly 1, whatever rounding left in the sum.
  if (i <= 0) return 1.0;
  if (i >= static_cast<long>(tail_.size())) return 0.0;
  const double p = std::min(1.0, tail_[static_cast<std::size_t>(i)]);
  return p < kSmallestTail ? 0.0 : p;
}

int MatchSumLaw::quantile(double q) const {
  double below = 0.0;
  for (std::size_t i = 0; i < pmf_.size(); ++i) {
    below += pmf_[i];
    if (below >= q) return lowest_ + static_cast<int>(i);
  }
  // Reached when rounding keeps the sum below q; the highest kept total is the answer then.
  return lowest_ + static_cast<int>(pmf_.size()) - 1;
}

int MatchSumLaw::criticalValue(double alpha) const {
  for (std::size_t i = 0; i < tail_.size(); ++i) {
    if (tail_[i] <= alpha) return lowest_ + static_cast<int>(i);
  }
  // When no kept total is rare enough, the answer is one past the highest, where atLeast gives 0.
  return lowest_ + static_cast<int>(tail_.size());
}

}  // namespace mirrabel
