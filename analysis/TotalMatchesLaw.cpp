#include "analysis/TotalMatchesLaw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <tuple>

namespace mirrabel {

TotalMatchesLaw::TotalMatchesLaw(TotalsLaw whole, std::shared_ptr<const TotalsLaw> tailOfRest,
                                 double mean, double variance)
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

double TotalMatchesLaw::atLeast(int s) const {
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

int TotalMatchesLaw::quantile(double q) const {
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

namespace {

// Below this many tickets each one's law is built whole: sharing the laws
// of the draws left over costs more than it saves.
constexpr std::size_t kSharedFrom = 8;
// The draws of a shared law come in whole multiples of this: fewer shared
// laws, against longer walks over the draws left over.
constexpr int kSharedStride = 2 * kRecurrenceFrom;

// The mean and variance of the total: those of each draw's law, added.
struct Moments {
  double mean = 0.0;
  double variance = 0.0;
};
Moments momentsOf(std::span<const DrawLawCount> laws) {
  Moments moments;
  for (const DrawLawCount& count : laws) {
    const std::array<double, kPickSize + 1> one = drawMatchLaw(count.drawnFrom, count.inPlay);
    double mean = 0.0;
    double square = 0.0;
    for (int m = 1; m <= kPickSize; ++m) {
      mean += m * one[static_cast<std::size_t>(m)];
      square += m * m * one[static_cast<std::size_t>(m)];
    }
    moments.mean += count.draws * mean;
    moments.variance += count.draws * (square - mean * mean);
  }
  return moments;
}

TotalsLaw wholeLawOf(std::span<const DrawLawCount> laws, DrawLawPowers& powers) {
  TotalsLaw whole;
  for (const DrawLawCount& count : laws) {
    if (count.draws > 0) whole = convolved(whole, powers.of(count));
  }
  return whole;
}

// The tail P(Y >= lowest + i) of a law.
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

// One ticket's laws, its most frequent law split off.
struct Split {
  std::size_t ticket = 0;
  DrawLawCount main;  // its leftover draws: main.draws % kSharedStride
  int shared = 0;     // the whole multiples of kSharedStride
  std::vector<DrawLawCount> others;
};

Split splitOf(std::size_t ticket, std::span<const DrawLawCount> laws) {
  Split split;
  split.ticket = ticket;
  const auto main = std::max_element(
      laws.begin(), laws.end(),
      [](const DrawLawCount& a, const DrawLawCount& b) { return a.draws < b.draws; });
  for (auto it = laws.begin(); it != laws.end(); ++it) {
    if (it != main && it->draws > 0) split.others.push_back(*it);
  }
  split.main = *main;
  split.shared = main->draws - main->draws % kSharedStride;
  split.main.draws -= split.shared;
  return split;
}

}  // namespace

std::vector<TotalMatchesLaw> totalMatchesLaws(std::span<const std::vector<DrawLawCount>> laws) {
  DrawLawPowers powers;
  std::vector<std::optional<TotalMatchesLaw>> built(laws.size());
  std::vector<Split> splits;
  for (std::size_t t = 0; t < laws.size(); ++t) {
    if (laws.size() < kSharedFrom || laws[t].empty()) {
      const Moments moments = momentsOf(laws[t]);
      built[t].emplace(wholeLawOf(laws[t], powers), nullptr, moments.mean, moments.variance);
    } else {
      splits.push_back(splitOf(t, laws[t]));
    }
  }
  // By the law left over, then by its draws, so that one walk from 0 draws
  // up serves every ticket of that law.
  std::sort(splits.begin(), splits.end(), [](const Split& a, const Split& b) {
    return std::tie(a.main.drawnFrom, a.main.inPlay, a.main.draws) <
           std::tie(b.main.drawnFrom, b.main.inPlay, b.main.draws);
  });
  std::map<std::tuple<int, int, int>, std::shared_ptr<const TotalsLaw>> tails;
  TotalsLaw walked;
  TotalsLaw single;
  DrawLawCount walking{};
  for (const Split& split : splits) {
    if (split.main.drawnFrom != walking.drawnFrom || split.main.inPlay != walking.inPlay) {
      walking = {split.main.drawnFrom, split.main.inPlay, 0};
      walked = TotalsLaw{};
      single = powers.of({walking.drawnFrom, walking.inPlay, 1});
    }
    for (; walking.draws < split.main.draws; ++walking.draws) walked = convolved(single, walked);
    std::shared_ptr<const TotalsLaw> rest;
    if (split.shared > 0) {
      std::shared_ptr<const TotalsLaw>& tail =
          tails[{split.main.drawnFrom, split.main.inPlay, split.shared}];
      if (!tail)
        tail = tailOf(drawLawPower({split.main.drawnFrom, split.main.inPlay, split.shared}));
      rest = tail;
    }
    std::vector<DrawLawCount> all = split.others;
    all.push_back({split.main.drawnFrom, split.main.inPlay, split.main.draws + split.shared});
    const Moments moments = momentsOf(all);
    built[split.ticket].emplace(convolved(wholeLawOf(split.others, powers), walked), rest,
                                moments.mean, moments.variance);
  }
  std::vector<TotalMatchesLaw> result;
  result.reserve(laws.size());
  for (std::optional<TotalMatchesLaw>& law : built) result.push_back(std::move(*law));
  return result;
}

}  // namespace mirrabel
