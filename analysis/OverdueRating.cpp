#include "analysis/OverdueRating.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "analysis/NumbersByCount.h"
#include "analysis/PeriodCounts.h"
#include "history/PeriodTables.h"

namespace mirrabel {

namespace {

constexpr double kRangePixels = 331.0;
constexpr double kRatingPixels = 33.0;
constexpr std::size_t kLongestSlice = 104;

// Each slice's share of a number's score for each count it can hold,
// p (c / divisor - expectedShare), worked out once: a rating is read for
// every draw of a backtest.
struct SliceTerms {
  std::array<std::array<double, kLongestSlice + 1>, kLastTablePeriod + 1> term{};
  SliceTerms() {
    for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
      const double divisor = overdueDivisor[static_cast<std::size_t>(p)];
      for (std::size_t c = 0; c <= kLongestSlice; ++c) {
        term[static_cast<std::size_t>(p)][c] =
            p * (static_cast<std::int16_t>(c) / divisor - expectedShare);
      }
    }
  }
};

const SliceTerms& sliceTerms() {
  static const SliceTerms terms;
  return terms;
}

}  // namespace

OverdueRating overdueRating(const TwoYearTable& table) {
  OverdueSliceCounts sliceCounts{};
  for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
    countRows(table, periodFirstRow[static_cast<std::size_t>(p)],
              periodFirstRow[static_cast<std::size_t>(p + 1)] - 1,
              sliceCounts[static_cast<std::size_t>(p)]);
  }
  return overdueRating(sliceCounts);
}

namespace {

double unshiftedScoreOf(const SliceTerms& terms, const OverdueSliceCounts& sliceCounts,
                        int number) {
  // Slice by slice, oldest first, as the score has always been summed.
  double score = 0.0;
  for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
    const std::int16_t count = sliceCounts[static_cast<std::size_t>(p)][number];
    assert(count >= 0 && static_cast<std::size_t>(count) <= kLongestSlice &&
           "a number comes at most once a row");
    score = score - terms.term[static_cast<std::size_t>(p)][static_cast<std::size_t>(count)];
  }
  return score;
}

// Every number's score before the shift, with the lowest (at most 0) and
// the highest of them.
struct Scores {
  NumberArray<double> unshifted{};
  double lowest = 0.0;
  double highest = -200.0;
};

// The lowest (at most 0) and the highest of the scores.
struct Extremes {
  double lowest = 0.0;
  double highest = -200.0;
};

Extremes extremesOf(const NumberArray<double>& unshifted) {
  Extremes scores;
  double lowest = scores.lowest;
  double highest = scores.highest;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const double score = unshifted[n];
    lowest = score < lowest ? score : lowest;
    highest = score > highest ? score : highest;
  }
  scores.lowest = lowest;
  scores.highest = highest;
  return scores;
}

Scores scoresOf(const OverdueSliceCounts& sliceCounts) {
  const SliceTerms& terms = sliceTerms();
  Scores scores;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    scores.unshifted[n] = unshiftedScoreOf(terms, sliceCounts, n);
  }
  const Extremes extremes = extremesOf(scores.unshifted);
  scores.lowest = extremes.lowest;
  scores.highest = extremes.highest;
  return scores;
}

// Pixels per unit of the shifted scores' range.
int scaleOf(double lowest, double highest) {
  // Equal scores cannot come from draws of six numbers 1..51 over these
  // slices; a range of 1 keeps the division defined for any table.
  const double range = highest - lowest > 0.0 ? highest - lowest : 1.0;
  const int scale = static_cast<int>(kRangePixels / range);
  return scale == 0 ? 1 : scale;
}

int barHeightAt(double shiftedScore, double factor) {
  return 4 * static_cast<int>(shiftedScore * factor);
}

}  // namespace

OverdueRating overdueRating(const OverdueSliceCounts& sliceCounts) {
  OverdueRating rating;
  const Scores scores = scoresOf(sliceCounts);
  rating.unshiftedScore = scores.unshifted;
  double lowest = scores.lowest;
  double highest = scores.highest;
  rating.unshiftedLowest = lowest;
  rating.unshiftedHighest = highest;

  rating.overdueScore = scores.unshifted;
  if (lowest < 0.0) {
    highest = highest - lowest;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      rating.overdueScore[n] -= lowest;
    }
    lowest = 0.0;
  }
  rating.lowest = lowest;
  rating.highest = highest;
  rating.scale = scaleOf(lowest, highest);
  rating.factor = rating.scale * 0.25;

  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    rating.barHeight[i] = barHeightAt(rating.overdueScore[i], rating.factor);
    rating.rating[i] = rating.barHeight[i] / kRatingPixels;
  }
  return rating;
}

void OverdueScores::rescore() {
  const SliceTerms& terms = sliceTerms();
  changed_ &= ((std::uint64_t{1} << (kHighestNumber + 1)) - 1) & ~std::uint64_t{1};
  for (; changed_ != 0; changed_ &= changed_ - 1) {
    const int n = std::countr_zero(changed_);
    unshifted_[n] = unshiftedScoreOf(terms, counts_, n);
  }
}

Draw OverdueScores::highestBars() const {
  const Extremes scores = extremesOf(unshifted_);
  const bool shifted = scores.lowest < 0.0;
  const double highest = shifted ? scores.highest - scores.lowest : scores.highest;
  const double factor = scaleOf(0.0, highest) * 0.25;
  // Bars rise in steps of 4 pixels: a step is a key.
  NumberArray<int> steps{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const double score = shifted ? unshifted_[n] - scores.lowest : unshifted_[n];
    steps[n] = barHeightAt(score, factor) / 4;
  }
  return highestSixOfSmallKeys(steps);
}

int barHeightOf(const OverdueRating& rating, double unshiftedScore) {
  const double shift = rating.unshiftedLowest < 0.0 ? rating.unshiftedLowest : 0.0;
  return barHeightAt(unshiftedScore - shift, rating.factor);
}

}  // namespace mirrabel
