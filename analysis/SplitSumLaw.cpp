#include "analysis/SplitSumLaw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirrabel {

SplitSumLaw::SplitSumLaw(TotalsLaw whole, std::shared_ptr<const TotalsLaw> tailOfRest, double mean,
                         double variance)
    : whole_(std::move(whole)),
      rest_(std::move(tailOfRest)),
      mean_(mean),
      deviation_(std::sqrt(variance)) {
  wholeAtLeast_.resize(whole_.p.size());
  double above = 0.0;
  for (std::size_t i = whole_.p.size(); i-- > 0;) {
    above += whole_.p[i];
    wholeAtLeast_[i] = above;
  }
}

double SplitSumLaw::atLeast(int s) const {
  // P(S >= s) = sum over x of P(X = x) P(Y >= s - x): 1 for the x from
  // s - lowest(Y) up, whose sum is kept, 0 for the x at or below
  // s - lowest(Y) - size(Y), and P(Y >= s - x) between.
  const long size = static_cast<long>(whole_.p.size());
  const long restSize = rest_ ? static_cast<long>(rest_->p.size()) : 1;
  const long fromOne = static_cast<long>(s) - whole_.lowest - (rest_ ? rest_->lowest : 0);
  double p = fromOne < size ? wholeAtLeast_[static_cast<std::size_t>(std::max(0L, fromOne))] : 0.0;
  const long end = std::min(size, fromOne);
  for (long i = std::max(0L, fromOne - restSize + 1); i < end; ++i) {
    p += whole_.p[static_cast<std::size_t>(i)] * rest_->p[static_cast<std::size_t>(fromOne - i)];
  }
  p = std::min(1.0, p);
  return p < MatchSumLaw::kSmallestTail ? 0.0 : p;
}

namespace {

// The point of the standard normal law below which q of it lies, by
// Newton's steps on its distribution function: a first guess of a quantile.
double normalQuantile(double q) {
  double z = 0.0;
  for (int i = 0; i < 8; ++i) {
    const double below = 0.5 * std::erfc(-z / std::sqrt(2.0));
    const double density = std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
    z -= (below - q) / density;
  }
  return z;
}

}  // namespace

int SplitSumLaw::quantile(double q) const {
  const int lowest = whole_.lowest + (rest_ ? rest_->lowest : 0);
  const int highest = lowest + static_cast<int>(whole_.p.size()) - 1 +
                      (rest_ ? static_cast<int>(rest_->p.size()) - 1 : 0);
  // P(S <= s) = 1 - P(S >= s + 1) grows with s: the first s that reaches q,
  // bracketed in steps that double from the normal law's guess, then halved.
  const auto reaches = [&](int s) { return s >= highest || 1.0 - atLeast(s + 1) >= q; };
  const int guess = static_cast<int>(std::lround(mean_ + normalQuantile(q) * deviation_));
  int low = std::clamp(guess, lowest, highest);
  int high = low;
  for (int step = 1; !reaches(high); step *= 2) {
    low = high + 1;
    high = std::min(highest, high + step);
  }
  for (int step = 1; low > lowest && reaches(low - 1); step *= 2) {
    high = low - 1;
    low = std::max(lowest, low - step);
  }
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (reaches(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

std::shared_ptr<const TotalsLaw> tailOf(const TotalsLaw& law) {
  auto tail = std::make_shared<TotalsLaw>();
  tail->lowest = law.lowest;
  tail->p.resize(law.p.size());
  double above = 0.0;
  for (std::size_t i = law.p.size(); i-- > 0;) {
    above += law.p[i];
    tail->p[i] = above;
  }
  return tail;
}

}  // namespace mirrabel
