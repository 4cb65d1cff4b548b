#pragma once

#include <array>
#include <deque>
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
  friend bool operator==(const DrawLawCount&, const DrawLawCount&) = default;
};

// A law over the totals lowest .. lowest + p.size() - 1.
struct TotalsLaw {
  int lowest = 0;
  std::vector<double> p{1.0};  // the law of no draws: S = 0
};

// The law of the sum of two independent totals.
TotalsLaw convolved(const TotalsLaw& a, const TotalsLaw& b);

// From this many draws on, the law of a total over draws of one law is
// built in one pass over its totals where it can be (MatchSumLaw.cpp says
// how), instead of by squaring, whose cost grows with the square of the
// law's width.
inline constexpr int kRecurrenceFrom = 1024;

// The law of the total over `count.draws` draws of one law.
TotalsLaw drawLawPower(const DrawLawCount& count);

// The law of the total over `count.draws` draws of one law, built once for
// every law of chance that asks for it: the methods of a backtest over one
// span share most of theirs (every pick has all six numbers in play since
// the game draws from 1..51), and on a long span building them costs more
// than the rest of the law.
class DrawLawPowers {
 public:
  const TotalsLaw& of(const DrawLawCount& count);

 private:
  // A deque, so that a law handed out stays where it is.
  std::deque<std::pair<DrawLawCount, TotalsLaw>> built_;
};

// The exact law of the total matches S of independent draws: the
// convolution of every draw's law. Probabilities below kNegligible are left
// out at the ends as the law is built, so tails beyond kSmallestTail read 0.
class MatchSumLaw {
 public:
  static constexpr double kNegligible = 1e-40;
  static constexpr double kSmallestTail = 1e-30;

  explicit MatchSumLaw(std::span<const DrawLawCount> laws);
  // The same law, with the laws of its counts taken from `powers`.
  MatchSumLaw(std::span<const DrawLawCount> laws, DrawLawPowers& powers);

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

// The laws of the totals of a backtest's methods, each built once: methods
// whose picks hold as many numbers in play in every era share one (the most
// frequent of every period, for one, always pick six of the numbers drawn).
class MatchSumLaws {
 public:
  const MatchSumLaw& of(const std::vector<DrawLawCount>& laws);

 private:
  DrawLawPowers powers_;
  // A deque, so that a law handed out stays where it is.
  std::deque<std::pair<std::vector<DrawLawCount>, MatchSumLaw>> built_;
};

}  // namespace mirrabel
