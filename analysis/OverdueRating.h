#pragma once

#include <array>
#include <cstdint>

#include "analysis/PeriodCounts.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// The share of draws expected of a number in the rating; not 6/51.
inline constexpr double expectedShare = 1.0 / 506;

// The 'OVERDUE' rating of every number 1..51 (index 0 unused): over the five
// slices of the table, oldest first with weight 1 to newest with weight 5,
// the weighted shortfall of each number's share of the draws; shifted so the
// most drawn number scores 0, then scaled to bars of at most 331 pixels.
struct OverdueRating {
  NumberArray<double> unshiftedScore{};
  double unshiftedLowest = 0.0;
  double unshiftedHighest = 0.0;
  NumberArray<double> overdueScore{};  // after the shift
  double lowest = 0.0;
  double highest = 0.0;
  int scale = 1;  // pixels per unit of score
  double factor = 0.0;
  NumberArray<int> barHeight{};  // in steps of 4 pixels
  NumberArray<double> rating{};  // the height in units of 33 pixels, 0..10
};

OverdueRating overdueRating(const TwoYearTable& table);

// The height in pixels that an unshifted score would have on the chart of
// `rating`: shifted and scaled as its bars are.
int barHeightOf(const OverdueRating& rating, double unshiftedScore);

// The counts of each of the five slices, index 1 (oldest) to 5; index 0 unused.
using OverdueSliceCounts = std::array<NumberCounts, 6>;

// The same rating from counts made elsewhere: the backtest carries them
// forward from one draw to the next instead of building a table for each.
OverdueRating overdueRating(const OverdueSliceCounts& sliceCounts);

// The slice counts and every number's score carried from one draw to the
// next, as the backtest reads the rating for every draw: only a number whose
// counts changed is scored anew, the same way the rating scores it.
class OverdueScores {
 public:
  OverdueScores() = default;  // every count 0, not scored yet

  // The count of `number` in slice 1..5 changed by `by`.
  void count(int slice, int number, int by) {
    std::int16_t& c = counts_[static_cast<std::size_t>(slice)][number];
    c = static_cast<std::int16_t>(c + by);
    changed_ |= std::uint64_t{1} << number;
  }
  // Every number whose counts changed since the last call scored anew.
  void rescore();
  // The six numbers of the rating's highest bars, a tie going to the lower
  // number, ascending.
  Draw highestBars() const;

 private:
  OverdueSliceCounts counts_{};
  NumberArray<double> unshifted_{};
  std::uint64_t changed_ = ~std::uint64_t{0};  // bit n: number n
};

}  // namespace mirrabel
