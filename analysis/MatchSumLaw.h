#pragma once

#include <array>
#include <span>
#include <vector>

namespace mirrabel {

inline constexpr int kPickSize = 6;

// One fair draw of six from 1..drawnFrom against a pick of six of which
// `inPlay` can be drawn at all: P(m matches), m = 0..6, hypergeometric
// C(inPlay, m) C(drawnFrom - inPlay, 6 - m) / C(drawnFrom, 6).
std::array<double, kPickSize + 1> drawMatchLaw(int drawnFrom, int inPlay);

// How many draws of a backtest share one law of a single draw's matches.
struct DrawLawCount {
  int drawnFrom = 0;
  int inPlay = 0;
  int draws = 0;
};

// The exact law of the total matches S of independent draws: the
// convolution of every draw's law. Probabilities below kNegligible are left
// out at the ends as the law is built, so tails beyond kSmallestTail read 0.
class MatchSumLaw {
 public:
  static constexpr double kNegligible = 1e-40;
  static constexpr double kSmallestTail = 1e-30;

  explicit MatchSumLaw(std::span<const DrawLawCount> laws);

  int draws() const { return draws_; }
  double mean() const { return mean_; }
  double standardDeviation() const { return deviation_; }
  // P(S = s).
  double at(int s) const;
  // P(S >= s): the one-sided p-value of s total matches.
  double atLeast(int s) const;
  // The smallest s with P(S <= s) >= q.
  int quantile(double q) const;
  // The smallest s with P(S >= s) <= alpha.
  int criticalValue(double alpha) const;

 private:
  int draws_ = 0;
  int lowest_ = 0;            // the total that pmf_[0] gives
  std::vector<double> pmf_;   // P(S = lowest_ + i)
  std::vector<double> tail_;  // P(S >= lowest_ + i), summed from the top
  double mean_ = 0.0;
  double deviation_ = 0.0;
};

}  // namespace mirrabel
