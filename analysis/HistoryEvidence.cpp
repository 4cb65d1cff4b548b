#include "analysis/HistoryEvidence.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>

#include "base/Parallel.h"
#include "history/GameEras.h"

namespace mirrabel {

namespace {

constexpr int kPairs = kHighestNumber * (kHighestNumber - 1) / 2;
constexpr std::size_t kRates = kBackedRates.size();

// The situations of a number by the draws since it last came; before its
// first drawing a number stands in the last.
constexpr int kSituations = 5;
constexpr int kNever = 1 << 30;
// Looked up rather than found by comparisons, which the draws make
// unpredictable: every number moves on every draw.
constexpr std::array<std::uint8_t, 16> kSituationOf{0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4};
int situationOf(int since) {
  return kSituationOf[static_cast<std::size_t>(std::min(since, 15))];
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
    // The sums and factors in copies of their own, which no bettor's wealth
    // can be, so that they stay in registers across the draw's pairs.
    std::array<double, kRates> sums = sums_;
    const RateFactors f = factors_.pair;
    for (std::size_t j = 0; j < kRates; ++j) sums[j] *= f.missed[j];
    for (std::size_t x = 0; x < drawn.size(); ++x) {
      for (std::size_t y = x + 1; y < drawn.size(); ++y) {
        const auto i = static_cast<std::size_t>(pairIndex(drawn[x], drawn[y]));
        PairBettor& bettor = bettors_[i];
        bringUp(bettor, d - 1, factors_, pairs[i].path);
        for (std::size_t j = 0; j < kRates; ++j) {
          sums[j] += bettor.wealth[j] * (f.came[j] - f.missed[j]);
          bettor.wealth[j] *= f.came[j];
        }
        bettor.upTo = d;
        pairs[i].path.reach(bettor.mean(), d);
      }
    }
    sums_ = sums;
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

// The numbers' bettors walked in parts side by side, each part's numbers over
// every draw a stretch at a time: a bettor then waits on nothing but its own
// bets. The family's figure is the sum of the 51 wealths after each draw,
// taken in the numbers' order as it has always been; each part adds its
// numbers to the running sum of the parts before it, a stretch behind them.
class NumberWalks {
 public:
  NumberWalks(const HistoryView& history, int parts)
      : last_(history.lastDrawIndex()),
        parts_(parts),
        came_(static_cast<std::size_t>(last_)),
        running_(static_cast<std::size_t>(parts)),
        done_(std::make_unique<std::atomic<DrawIndex>[]>(static_cast<std::size_t>(parts))),
        eras_{eraFactors(highestNumberDrawnIn(1)),
              eraFactors(highestNumberDrawnIn(kLastDrawOf49 + 1)),
              eraFactors(highestNumberDrawnIn(kLastDrawOf53 + 1))} {
    for (DrawIndex d = 1; d <= last_; ++d) {
      std::uint64_t bits = 0;
      for (Number n : history.draw(d)) bits |= std::uint64_t{1} << n;
      came_[static_cast<std::size_t>(d - 1)] = bits;
    }
    for (auto& sums : running_) sums.resize(static_cast<std::size_t>(last_));
    for (int part = 0; part < parts; ++part) done_[static_cast<std::size_t>(part)] = 0;
  }

  int parts() const { return parts_; }

  // Walks the numbers of `part` over every draw, their paths into `paths`.
  void walk(int part, NumberArray<EvidencePath>& paths) {
    const int lowest = 1 + part * kHighestNumber / parts_;
    const int highest = (part + 1) * kHighestNumber / parts_;
    const auto count = static_cast<std::size_t>(highest - lowest + 1);
    std::vector<NumberBettor> bettors(count);
    std::vector<double> wealth(count, 1.0);
    // The wealth of the part's number lowest + k after draw `from` + i at k * kStretch + i.
    std::vector<double> after(count * kStretchSize);
    std::vector<double>& sums = running_[static_cast<std::size_t>(part)];
    for (DrawIndex from = 1; from <= last_; from += kStretch) {
      const DrawIndex to = std::min(last_, from + kStretch - 1);
      for (std::size_t k = 0; k < count; ++k) {
        const int n = lowest + static_cast<int>(k);
        NumberBettor bettor = bettors[k];
        EvidencePath path = paths[n];
        double now = wealth[k];
        double* wealthAfter = &after[k * kStretchSize];
        for (DrawIndex d = from; d <= to; ++d) {
          if (n <= highestNumberDrawnIn(d)) {
            now =
                bettor.bet(((came_[static_cast<std::size_t>(d - 1)] >> n) & 1) != 0, factorsOf(d));
            path.reach(now, d);
          }
          wealthAfter[d - from] = now;
        }
        bettors[k] = bettor;
        paths[n] = path;
        wealth[k] = now;
      }
      const double* before = nullptr;
      if (part > 0) {
        std::atomic<DrawIndex>& ready = done_[static_cast<std::size_t>(part - 1)];
        for (DrawIndex seen = ready.load(std::memory_order_acquire); seen < to;
             seen = ready.load(std::memory_order_acquire)) {
          ready.wait(seen, std::memory_order_acquire);
        }
        before = running_[static_cast<std::size_t>(part - 1)].data();
      }
      for (DrawIndex d = from; d <= to; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        const auto j = static_cast<std::size_t>(d - from);
        double sum = before == nullptr ? 0.0 : before[i];
        for (std::size_t k = 0; k < count; ++k) sum += after[k * kStretchSize + j];
        sums[i] = sum;
      }
      std::atomic<DrawIndex>& mine = done_[static_cast<std::size_t>(part)];
      mine.store(to, std::memory_order_release);
      mine.notify_all();
    }
  }

  // The family's figure after each draw, once every part is walked.
  EvidenceFamily family() const {
    EvidenceFamily family;
    family.size = kHighestNumber;
    family.byDraw.reserve(static_cast<std::size_t>(last_));
    const std::vector<double>& sums = running_.back();
    for (DrawIndex d = 1; d <= last_; ++d) {
      const double mean = sums[static_cast<std::size_t>(d - 1)] / kHighestNumber;
      family.path.reach(mean, d);
      family.byDraw.push_back(mean);
    }
    return family;
  }

 private:
  static constexpr DrawIndex kStretch = 1024;
  static constexpr auto kStretchSize = static_cast<std::size_t>(kStretch);

  const EraFactors& factorsOf(DrawIndex d) const {
    return eras_[d <= kLastDrawOf49 ? 0 : d <= kLastDrawOf53 ? 1 : 2];
  }

  DrawIndex last_;
  int parts_;
  std::vector<std::uint64_t> came_;                 // bit n: number n came in draw 1 + i
  std::vector<std::vector<double>> running_;        // [part][draw - 1]
  std::unique_ptr<std::atomic<DrawIndex>[]> done_;  // the draws each part has summed
  std::array<EraFactors, 3> eras_;
};

// The parts the numbers are walked in: more would mostly wait on the sums.
constexpr int kMostNumberParts = 6;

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
  evidence.pairFamily.size = kPairs;
  evidence.pairFamily.byDraw.reserve(static_cast<std::size_t>(last));
  evidence.pairs.reserve(kPairs);
  for (int a = 1; a <= kHighestNumber; ++a) {
    for (int b = a + 1; b <= kHighestNumber; ++b) evidence.pairs.push_back({a, b, {}});
  }

  // The pairs on the caller's thread, the numbers in parts beside it.
  NumberWalks numbers(history, parallelParts(kMostNumberParts));
  PairFamily pairs;
  EraFactors f;
  inParallel(numbers.parts() + 1, [&](int part) {
    if (part > 0) {
      numbers.walk(part - 1, evidence.numbers);
      return;
    }
    for (DrawIndex d = 1; d <= last; ++d) {
      const int inPlay = highestNumberDrawnIn(d);
      if (inPlay != f.inPlay) {
        if (d > 1) pairs.settle(d - 1, f, evidence.pairs);
        f = eraFactors(inPlay);
        pairs.startEra(f);
      }
      std::array<int, 6> drawn{};
      std::size_t drawnCount = 0;
      for (Number n : history.draw(d)) {
        if (n <= kHighestNumber) drawn[drawnCount++] = n;
      }
      pairs.draw(d, std::span<const int>(drawn.data(), drawnCount), evidence.pairs);
      evidence.pairFamily.path.reach(pairs.familyMean(), d);
      evidence.pairFamily.byDraw.push_back(pairs.familyMean());
    }
  });
  evidence.numberFamily = numbers.family();
  if (last >= 1) pairs.settle(last, f, evidence.pairs);
  return evidence;
}

EvidenceFamily numbersEvidence(const HistoryView& history) {
  NumberArray<EvidencePath> paths{};
  NumberWalks numbers(history, parallelParts(kMostNumberParts));
  inParallel(numbers.parts(), [&](int part) { numbers.walk(part, paths); });
  return numbers.family();
}

EvidenceFamily familyUpTo(const EvidenceFamily& family, DrawIndex last) {
  EvidenceFamily upTo;
  upTo.size = family.size;
  upTo.byDraw.assign(family.byDraw.begin(), family.byDraw.begin() + last);
  for (DrawIndex d = 1; d <= last; ++d)
    upTo.path.reach(upTo.byDraw[static_cast<std::size_t>(d - 1)], d);
  return upTo;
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
