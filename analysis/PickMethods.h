#pragma once

#include <array>
#include <optional>
#include <random>
#include <span>
#include <string_view>

#include "analysis/NumbersByCount.h"
#include "analysis/OverdueRating.h"
#include "analysis/PeriodCounts.h"
#include "analysis/RandomSet.h"
#include "history/Draw.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// The ways of picking six numbers for a draw from the draws before it, each
// as a screen of the program would show them.
enum class PickMethod {
  Frequent2Years,  // the six most frequent of each look-back period,
  Frequent1Year,   // ties to the lower number
  Frequent6Months,
  Frequent3Months,
  Frequent6Weeks,
  Least2Years,   // the six least frequent in the two years
  Overdue,       // the six highest 'OVERDUE' ratings
  LongestSkips,  // the six longest current skips
  SameAgain,     // the six of the draw before
  Random,        // the random numbers generator
};

inline constexpr std::array kAllPickMethods{
    PickMethod::Frequent2Years,  PickMethod::Frequent1Year,  PickMethod::Frequent6Months,
    PickMethod::Frequent3Months, PickMethod::Frequent6Weeks, PickMethod::Least2Years,
    PickMethod::Overdue,         PickMethod::LongestSkips,   PickMethod::SameAgain,
    PickMethod::Random,
};

// The name that --methods and the CSV use: "frequent-2y".
std::string_view pickMethodName(PickMethod method);
std::optional<PickMethod> pickMethodNamed(std::string_view name);
// What the method picks, in words: "the six most frequent of the past 2 years".
std::string_view pickMethodTitle(PickMethod method);

// The first draw with a full two-year table before it.
inline constexpr DrawIndex kFirstPickedDraw = kTableRows + 1;

// Six numbers, ascending.
using Pick = Draw;

// The random picks for one draw after another: the generator's sets in
// turn, from the seed, one a draw.
class RandomPicks {
 public:
  explicit RandomPicks(const TimeOfDay& seed);
  const Pick& pick() const { return pick_; }
  // The set of the next draw.
  void next();

 private:
  std::mt19937 generator_;
  Pick pick_{};
};

// Walks the history oldest first and picks for one draw at a time from the
// draws before it only. The counts of each draw's picks are carried forward
// from the draw before: one step adds the newest draw and drops the one
// that leaves each window, so a run over K draws costs K steps, not K
// recounts of the table. So is each method's order of the numbers: one step
// moves at most twelve counts of a period by one, and the numbers of the
// draw just taken in to the back of the skips' order.
class PickWalker {
 public:
  // Ready to pick for draw `first` (kFirstPickedDraw .. draws.size() + 1)
  // from draws 1..first - 1; `seed` seeds the random picks, one set a draw.
  PickWalker(std::span<const Draw> draws, DrawIndex first, const TimeOfDay& seed);
  // The same without the random picks, which depend on every draw picked
  // for before: such a walker may start at any draw.
  PickWalker(std::span<const Draw> draws, DrawIndex first);

  DrawIndex drawPicked() const { return next_; }
  Pick pick(PickMethod method) const;
  // Takes in draw drawPicked(), then picks for the draw after it.
  void advance();

 private:
  // Draws next_ - oldestBack .. next_ - newestBack.
  struct Reach {
    int oldestBack = 0;
    int newestBack = 0;
  };
  static constexpr int kPeriods = 5;

  const Draw& draw(DrawIndex n) const { return draws_[static_cast<std::size_t>(n - 1)]; }
  void countPeriod(std::size_t p, DrawIndex n, bool in);
  void countSlice(std::size_t p, DrawIndex n, int by);
  // The numbers of draw n, taken in, go to the back of the skips' order.
  void drawn(DrawIndex n);

  std::span<const Draw> draws_;
  DrawIndex next_;
  std::array<Reach, kPeriods> periodReach_;  // look-back period p at index p - 1
  std::array<Reach, kPeriods> sliceReach_;   // 'OVERDUE' slice p at index p - 1
  std::array<NumbersByCount, kPeriods> periods_;
  OverdueScores overdue_;
  // The numbers by their last drawing, longest ago first (never drawn
  // before all), a tie going to the lower number: a list linked both ways
  // through the numbers, 0 standing for its two ends.
  NumberArray<Number> later_{};
  NumberArray<Number> earlier_{};
  std::optional<RandomPicks> random_;
};

}  // namespace mirrabel
