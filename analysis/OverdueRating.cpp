/*
 * Turns how often the numbers were drawn in five slices of the table into scores, and the scores
 * into bar heights and ratings. The table overload only counts the slices and hands them to the
 * other overload, so both give the same result for the same counts. The result keeps the scores
 * before the shift too, with the factor, so that barHeightOf can place another score on the same
 * chart.
 */
#include "analysis/OverdueRating.h"

#include "analysis/PeriodCounts.h"
#include "history/PeriodTables.h"

namespace mirrabel {

namespace {

constexpr double kRangePixels = 331.0;
constexpr double kRatingPixels = 33.0;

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

OverdueRating overdueRating(const OverdueSliceCounts& sliceCounts) {
  OverdueRating rating;
  NumberArray<double>& score = rating.unshiftedScore;
  for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
    const NumberCounts& counts = sliceCounts[static_cast<std::size_t>(p)];
    const double divisor = overdueDivisor[static_cast<std::size_t>(p)];
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      // Draws lower the score: a number missing from slice 5 gains 5/506, about 0.0099.
      score[n] = score[n] - p * (counts[n] / divisor - expectedShare);
    }
  }

  // Starting at 0 means that nothing is shifted when no score is negative.
  double lowest = 0.0;
  double highest = -200.0;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const double s = score[n];
    if (s < lowest) lowest = s;
    if (s > highest) highest = s;
  }
  rating.unshiftedLowest = lowest;
  rating.unshiftedHighest = highest;

  rating.overdueScore = score;
  if (lowest < 0.0) {
    // The highest score must move while `lowest` still holds the shift.
    highest = highest - lowest;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      rating.overdueScore[n] -= lowest;
    }
    lowest = 0.0;
  }
  rating.lowest = lowest;
  rating.highest = highest;

  // Equal scores cannot come from draws of six numbers 1..51 over these
  // slices; a range of 1 keeps the division defined for any table.
  const double range = highest - lowest > 0.0 ? highest - lowest : 1.0;
  // Truncation keeps the top bar within the limit: a range of 2.5 gives scale 132 and factor 33,
  // and 2.5 * 33 = 82.5 becomes 4 * 82 = 328.
  rating.scale = static_cast<int>(kRangePixels / range);
  if (rating.scale == 0) rating.scale = 1;
  rating.factor = rating.scale * 0.25;

  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    rating.barHeight[i] = 4 * static_cast<int>(rating.overdueScore[i] * rating.factor);
    rating.rating[i] = rating.barHeight[i] / kRatingPixels;
  }
  return rating;
}

int barHeightOf(const OverdueRating& rating, double unshiftedScore) {
  const double shift = rating.unshiftedLowest < 0.0 ? rating.unshiftedLowest : 0.0;
  return 4 * static_cast<int>((unshiftedScore - shift) * rating.factor);
}

}  // namespace mirrabel
