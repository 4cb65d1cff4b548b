#include "analysis/HistoryEvidence.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "history/GameEras.h"

namespace mirrabel {

namespace {

constexpr int kPairs = kHighestNumber * (kHighestNumber - 1) / 2;
constexpr std::size_t kRates = kBackedRates.size();

// The situations of a number by the draws since it last came; before its
// first drawing a number stands in the last.
constexpr int kSituations = 5;
constexpr int kNever = 1 << 30;
int situationOf(int since) {
  if (since == 0) return 0;
  if (since <= 2) return 1;
  if (since <= 6) return 2;
  return since <= 14 ? 3 : 4;
}
constexpr std::array<double, 6> kSituationRates{0.25, 0.5, 0.75, 1.5, 2.0, 3.0};
constexpr std::size_t kSituationBets = kSituationRates.size();
// The share of a situation's wealth that is held back, not bet.
constexpr double kHeldBack = 0.5;

struct SituationFactors {
  std::array<double, kSituationBets> came{};
  std::array<double, kSituationBets> missed{};
};

SituationFactors situationFactors(double p) {
  SituationFactors f;
  for (std::size_t j = 0; j < kSituationBets; ++j) {
    f.came[j] = kSituationRates[j];
    f.missed[j] = (1.0 - kSituationRates[j] * p) / (1.0 - p);
  }
  return f;
}

// Every factor an era's draw brings, for numbers and for pairs.
struct EraFactors {
  int inPlay = 0;
  RateFactors number;
  SituationFactors situation;
  RateFactors pair;
};

EraFactors eraFactors(int inPlay) {
  const double n = inPlay;
  // Two given numbers are both among the six with chance 30 / (N (N - 1)).
  return {inPlay, RateFactors::at(6.0 / n), situationFactors(6.0 / n),
          RateFactors::at(30.0 / (n * (n - 1.0)))};
}

class NumberBettor {
 public:
  // Bets on draw d and returns the wealth after it.
  double bet(bool came, const EraFactors& f) {
    weight_.bet(came, f.number);
    const auto s = static_cast<std::size_t>(situationOf(since_));
    auto& bets = situations_[s];
    const auto& factor = came ? f.situation.came : f.situation.missed;
    for (std::size_t j = 0; j < kSituationBets; ++j) bets[j] *= factor[j];
    const double sum = (bets[0] + bets[1]) + (bets[2] + bets[3]) + (bets[4] + bets[5]);
    const double now = kHeldBack + (1.0 - kHeldBack) * sum / kSituationBets;
    situationWealth_[s] = now;
    since_ = came ? 0 : std::min(since_ + 1, kNever);
    const auto& w = situationWealth_;
    return 0.5 * weight_.wealth() + 0.5 * (w[0] * w[1]) * (w[2] * w[3]) * w[4];
  }

 private:
  RateMixture weight_;
  std::array<std::array<double, kSituationBets>, kSituations> situations_ = [] {
    std::array<std::array<double, kSituationBets>, kSituations> a{};
    for (auto& row : a) row.fill(1.0);
    return a;
  }();
  std::array<double, kSituations> situationWealth_{1, 1, 1, 1, 1};
  int since_ = kNever;
};

// A pair's bettors, brought up to date only when the pair comes, at the
// start of an era and at the end: between two of its drawings each bettor's
// wealth is a power of its miss factor, and a mixture of powers is convex,
// so its largest value there lies at one end or the other.
struct PairBettor {
  std::array<double, kRates> wealth{1, 1, 1, 1, 1, 1, 1, 1};
  DrawIndex upTo = 0;  // the wealth stands after this draw
  double mean() const {
    const auto& w = wealth;
    return (((w[0] + w[1]) + (w[2] + w[3])) + ((w[4] + w[5]) + (w[6] + w[7]))) / 8.0;
  }
};

int pairIndex(int a, int b) {
  // Pairs (1, 2), (1, 3), ..., (1, 51), (2, 3), ...
  return (a - 1) * (2 * kHighestNumber - a) / 2 + (b - a - 1);
}

class PairFamily {
 public:
  PairFamily() : bettors_(kPairs) {}

  // Before the first draw of an era (and after the last draw, with `f` of
  // the era that ends): every pair brought to `upTo` and the sums made anew.
  void settle(DrawIndex upTo, const EraFactors& f, std::vector<PairEvidence>& pairs) {
    for (int a = 1; a <= kHighestNumber; ++a) {
      for (int b = a + 1; b <= kHighestNumber; ++b) {
        const auto i = static_cast<std::size_t>(pairIndex(a, b));
        if (b <= f.inPlay) bringUp(bettors_[i], upTo, f, pairs[i].path);
        bettors_[i].upTo = upTo;
      }
    }
  }

  void startEra(const EraFactors& f) {
    factors_ = f;
    powers_.assign(kRates * kPowers, 1.0);
    for (std::size_t g = 1; g < kPowers; ++g) {
      for (std::size_t j = 0; j < kRates; ++j)
        powers_[g * kRates + j] = powers_[(g - 1) * kRates + j] * f.pair.missed[j];
    }
    sums_.fill(0.0);
    resting_ = 0.0;
    for (int a = 1; a <= kHighestNumber; ++a) {
      for (int b = a + 1; b <= kHighestNumber; ++b) {
        const PairBettor& bettor = bettors_[static_cast<std::size_t>(pairIndex(a, b))];
        if (b > f.inPlay) {
          resting_ += bettor.mean();
          continue;
        }
        for (std::size_t j = 0; j < kRates; ++j) sums_[j] += bettor.wealth[j];
      }
    }
  }

  // Draw d with the numbers `drawn` (those of 1..51), all in play.
  void draw(DrawIndex d, std::span<const int> drawn, std::vector<PairEvidence>& pairs) {
    for (std::size_t j = 0; j < kRates; ++j) sums_[j] *= factors_.pair.missed[j];
    for (std::size_t x = 0; x < drawn.size(); ++x) {
      for (std::size_t y = x + 1; y < drawn.size(); ++y) {
        const auto i = static_cast<std::size_t>(pairIndex(drawn[x], drawn[y]));
        PairBettor& bettor = bettors_[i];
        bringUp(bettor, d - 1, factors_, pairs[i].path);
        for (std::size_t j = 0; j < kRates; ++j) {
          sums_[j] += bettor.wealth[j] * (factors_.pair.came[j] - factors_.pair.missed[j]);
          bettor.wealth[j] *= factors_.pair.came[j];
        }
        bettor.upTo = d;
        pairs[i].path.reach(bettor.mean(), d);
      }
    }
  }

  double familyMean() const {
    return (std::accumulate(sums_.begin(), sums_.end(), 0.0) / kRates + resting_) / kPairs;
  }

 private:
  static constexpr std::size_t kPowers = 4096;

  void bringUp(PairBettor& bettor, DrawIndex upTo, const EraFactors& f, EvidencePath& path) const {
    const int misses = upTo - bettor.upTo;
    if (misses <= 0) return;
    const auto g = static_cast<std::size_t>(misses);
    if (g < kPowers && f.inPlay == factors_.inPlay) {
      const double* power = &powers_[g * kRates];
      for (std::size_t j = 0; j < kRates; ++j) bettor.wealth[j] *= power[j];
    } else {
      for (std::size_t j = 0; j < kRates; ++j)
        bettor.wealth[j] *= std::pow(f.pair.missed[j], misses);
    }
    bettor.upTo = upTo;
    path.reach(bettor.mean(), upTo);
  }

  std::vector<PairBettor> bettors_;
  EraFactors factors_;
  std::vector<double> powers_;  // at g * kRates + j: bettor j's miss factor to the power g
  std::array<double, kRates> sums_{};
  double resting_ = 0.0;  // the wealth of the pairs that the era cannot draw
};

std::vector<NamedMember> named(std::vector<NamedMember> members, int familySize) {
  std::erase_if(members,
                [&](const NamedMember& m) { return m.path.largest < memberLevel(familySize); });
  std::stable_sort(members.begin(), members.end(), [](const NamedMember& a, const NamedMember& b) {
    return a.path.largest > b.path.largest;
  });
  return members;
}

}  // namespace

HistoryEvidence historyEvidence(const HistoryView& history) {
  HistoryEvidence evidence;
  const DrawIndex last = history.lastDrawIndex();
  evidence.lastDraw = last;
  evidence.numberFamily.size = kHighestNumber;
  evidence.pairFamily.size = kPairs;
  evidence.numberFamily.byDraw.reserve(static_cast<std::size_t>(last));
  evidence.pairFamily.byDraw.reserve(static_cast<std::size_t>(last));
  evidence.pairs.reserve(kPairs);
  for (int a = 1; a <= kHighestNumber; ++a) {
    for (int b = a + 1; b <= kHighestNumber; ++b) evidence.pairs.push_back({a, b, {}});
  }

  NumberArray<NumberBettor> bettors{};
  NumberArray<double> wealth{};
  std::fill(wealth.begin(), wealth.end(), 1.0);
  PairFamily pairs;
  EraFactors f;
  for (DrawIndex d = 1; d <= last; ++d) {
    const int inPlay = highestNumberDrawnIn(d);
    if (inPlay != f.inPlay) {
      if (d > 1) pairs.settle(d - 1, f, evidence.pairs);
      f = eraFactors(inPlay);
      pairs.startEra(f);
    }
    NumberArray<bool> came{};
    std::array<int, 6> drawn{};
    std::size_t drawnCount = 0;
    for (Number n : history.draw(d)) {
      if (n > kHighestNumber) continue;
      came[n] = true;
      drawn[drawnCount++] = n;
    }
    double sum = 0.0;
    for (int n = 1; n <= kHighestNumber; ++n) {
      if (n <= inPlay) {
        wealth[n] = bettors[n].bet(came[n], f);
        evidence.numbers[n].reach(wealth[n], d);
      }
      sum += wealth[n];
    }
    evidence.numberFamily.path.reach(sum / kHighestNumber, d);
    evidence.numberFamily.byDraw.push_back(sum / kHighestNumber);
    pairs.draw(d, std::span<const int>(drawn.data(), drawnCount), evidence.pairs);
    evidence.pairFamily.path.reach(pairs.familyMean(), d);
    evidence.pairFamily.byDraw.push_back(pairs.familyMean());
  }
  if (last >= 1) pairs.settle(last, f, evidence.pairs);
  return evidence;
}

std::vector<NamedMember> namedNumbers(const HistoryEvidence& evidence) {
  std::vector<NamedMember> members;
  for (int n = 1; n <= kHighestNumber; ++n) members.push_back({n, 0, evidence.numbers[n]});
  return named(std::move(members), kHighestNumber);
}

std::vector<NamedMember> namedPairs(const HistoryEvidence& evidence) {
  // A pair that holds a number named on its own comes together more often
  // only as far as that number comes more often: it is not named as well.
  NumberArray<bool> namedNumber{};
  for (const NamedMember& m : namedNumbers(evidence)) namedNumber[m.first] = true;
  std::vector<NamedMember> members;
  for (const PairEvidence& p : evidence.pairs) {
    if (!namedNumber[p.first] && !namedNumber[p.second])
      members.push_back({p.first, p.second, p.path});
  }
  return named(std::move(members), kPairs);
}

}  // namespace mirrabel
