#pragma once

#include <array>
#include <span>
#include <vector>

#include "analysis/ChanceLevel.h"
#include "history/Draw.h"

namespace mirrabel {

// Evidence against chance that stays honest however often it is read. A
// bettor starts with 1 and before each draw stakes part of it on the draw
// differing from chance, at odds that are fair when chance alone draws: its
// wealth is then a nonnegative martingale, and by Ville's inequality a fair
// game lets it reach 1/alpha, at any draw at all, in at most alpha of all
// histories. The stake is set from the draws before only.

// The level that a family's evidence must reach: 20 for alpha = 0.05.
inline constexpr double kEvidenceLevel = 1.0 / kChanceLevel;

// One bettor's wealth over the draws: now, and its largest value so far
// with the draw that gave it (0 while it has never left 1).
struct EvidencePath {
  double now = 1.0;
  double largest = 1.0;
  DrawIndex largestAt = 0;
  void reach(double value, DrawIndex draw) {
    now = value;
    if (value > largest) {
      largest = value;
      largestAt = draw;
    }
  }
};

// The rates that a bettor on one event backs: the event comes r times as
// often as chance says. Backing rate r at chance p is the stake that turns 1
// into r on the event and into (1 - r p) / (1 - p) otherwise, so each factor
// is the likelihood ratio of that alternative and stays positive while
// r p < 1.
inline constexpr std::array<double, 8> kBackedRates{0.5, 2.0 / 3.0, 0.8, 0.9, 1.1, 1.25, 1.5, 2.0};

// The factors that one draw brings each bettor backing kBackedRates at
// chance p: r when the event comes, (1 - r p) / (1 - p) when it does not.
struct RateFactors {
  std::array<double, kBackedRates.size()> came{};
  std::array<double, kBackedRates.size()> missed{};
  static RateFactors at(double p);
};

// A mixture of bettors over kBackedRates, each with an equal share: the
// wealth of one number or one pair, drawn or not in each draw.
static_assert(kBackedRates.size() == 8, "wealth() sums eight bettors");
class RateMixture {
 public:
  void bet(bool came, const RateFactors& factors) {
    const auto& f = came ? factors.came : factors.missed;
    for (std::size_t j = 0; j < wealth_.size(); ++j) wealth_[j] *= f[j];
  }
  double wealth() const {
    const auto& w = wealth_;
    return (((w[0] + w[1]) + (w[2] + w[3])) + ((w[4] + w[5]) + (w[6] + w[7]))) / 8.0;
  }

 private:
  std::array<double, kBackedRates.size()> wealth_{1, 1, 1, 1, 1, 1, 1, 1};
};

// One draw of a pick: its matches and the mean matches that chance gives
// that pick in that draw's era.
struct MatchDraw {
  int matches = 0;
  double mean = 0.0;
};

// The evidence that a way of picking matches more than chance: the stake
// on draw k is f / mean_k for each f of a fixed grid, so each factor
// 1 + f (matches / mean - 1) stays above 1 - f > 0, and only more matches
// than chance's mean win. The first draw counted is `firstDraw`.
class MatchEvidence {
 public:
  static constexpr std::array<double, 5> kFractions{0.025, 0.05, 0.1, 0.2, 0.4};
  // What one draw multiplies each bettor's wealth by.
  using Factors = std::array<double, kFractions.size()>;
  static Factors factorsOf(const MatchDraw& draw);

  explicit MatchEvidence(DrawIndex firstDraw) : next_(firstDraw) {}
  void add(const MatchDraw& draw) { addFactors(factorsOf(draw)); }
  // The same with the draw's factors made before: the draws of a backtest
  // bring a few dozen different ones.
  void addFactors(const Factors& factors);
  const EvidencePath& path() const { return path_; }

 private:
  DrawIndex next_;
  std::array<double, kFractions.size()> wealth_{1.0, 1.0, 1.0, 1.0, 1.0};
  EvidencePath path_;
};

// The evidence on every draw of a sequence of picks, oldest first.
EvidencePath matchEvidence(std::span<const MatchDraw> draws, DrawIndex firstDraw);

// Draws of one mean, by how many of them had each count of matches 0..6.
struct MatchesAtMean {
  double mean = 0.0;
  std::array<int, 7> draws{};
};

// Where MatchEvidence's wealth stands after every draw of `parts`, in any
// order: each bettor's wealth is a product of one factor a draw, which the
// order of the draws does not change, so draws of one count of matches at
// one mean are one power of their factor.
double matchEvidenceNow(std::span<const MatchesAtMean> parts);

// A family's evidence is the mean of its members' (a mean of martingales is
// one); a member is named only when its own evidence has reached its share
// of the level, the family's size times kEvidenceLevel, so that a fair game
// names any member, ever, in at most alpha of all histories.
inline double memberLevel(int familySize) {
  return familySize * kEvidenceLevel;
}

}  // namespace mirrabel
