/*
 * Simulates fair tables and fair periods with a seeded generator, sorts the figures they give and
 * answers look-ups by the share of them that lies beyond a value. The overdue side keeps the
 * highest score of each simulated table, the slope side the magnitude of one number's regression
 * slope in each simulated period. makeOverdue() or makeSlopes() has to run before the matching
 * look-up, which reads its map with at() and throws when the entry is absent. Both sides build
 * their keys with the same functions, so a table finds what was made for it.
 */
#include "analysis/ChanceEnvelopes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/FairDraws.h"
#include "analysis/OverdueRating.h"
#include "history/GameEras.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The slice (1..5) of each table row 1..208.
std::array<int, kTableRows + 1> slicesOfRows() {
  // Each slice ends on the row before the next period's first, so a row belongs to one slice only.
  // periodFirstRow therefore needs an entry after the last table period, to end the last slice.
  std::array<int, kTableRows + 1> slice{};
  for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
    for (int row = periodFirstRow[at(p)]; row < periodFirstRow[at(p + 1)]; ++row)
      slice[at(row)] = p;
  }
  return slice;
}

// A fair draw of the numbers in play, those of 1..51 among them.
Draw fairDraw(FairDraws& fair, int inPlay) {
  if (inPlay == 51) return fair.next();
  std::array<bool, 54> taken{};
  Draw draw{};
  for (std::size_t i = 0; i < draw.size();) {
    const int n = static_cast<int>(fair.below(static_cast<std::uint32_t>(inPlay))) + 1;
    // A number already taken is thrown again without moving i on, which leaves every set of six
    // equally likely.
    if (taken[at(n)]) continue;
    taken[at(n)] = true;
    draw[i++] = static_cast<Number>(n);
  }
  return draw;
}

// Plays one fair table row by row, each row from the numbers in play at its draw, and returns the
// best score among 1..51. Numbers 52 and 53 are counted when drawn but get no score.
double highestOverdueScore(FairDraws& fair, DrawIndex firstTableDraw,
                           const std::array<int, kTableRows + 1>& slice) {
  std::array<std::array<int, 54>, kLastTablePeriod + 1> counts{};
  for (int row = 1; row <= kTableRows; ++row) {
    for (Number n : fairDraw(fair, highestNumberDrawnIn(firstTableDraw + row - 1)))
      ++counts[at(slice[at(row)])][n];
  }
  double highest = -1e300;
  for (int n = 1; n <= 51; ++n) {
    double score = 0.0;
    for (int p = kFirstPeriod; p <= kLastTablePeriod; ++p) {
      // The minus sign makes absence raise the score: a number missing from slice p gains p *
      // expectedShare, and one drawn above its expected share loses. The weight p makes the higher
      // slices tell more.
      score -=
          p * (counts[at(p)][at(n)] / static_cast<double>(overdueDivisor[at(p)]) - expectedShare);
    }
    highest = std::max(highest, score);
  }
  return highest;
}

}  // namespace

DrawIndex ChanceEnvelopes::keyOf(DrawIndex firstTableDraw) {
  return std::min(firstTableDraw, kFirstDrawOf51);
}

void ChanceEnvelopes::makeOverdue(DrawIndex firstTableDraw) {
  const DrawIndex key = keyOf(firstTableDraw);
  if (overdue_.contains(key)) return;
  // A fresh generator for each key keeps the figures the same whatever was made before.
  FairDraws fair(kSeed);
  const auto slice = slicesOfRows();
  std::vector<double> highest;
  highest.reserve(kHistories);
  for (int h = 0; h < kHistories; ++h) highest.push_back(highestOverdueScore(fair, key, slice));
  std::sort(highest.begin(), highest.end());
  overdue_[key] = std::move(highest);
}

// The flag is set only where the period really starts in the first era. With key 300, a period
// from row 30 starts at draw 329 and gives 50 slopes of its own; one from row 60 starts at 359,
// and 50 shares those of 1..49.
ChanceEnvelopes::SlopeKey ChanceEnvelopes::slopeKey(AnalysisPeriod period, DrawIndex firstTableDraw,
                                                    int number) {
  const DrawIndex key = keyOf(firstTableDraw);
  const DrawIndex firstDraw = key + periodFirstRow[at(period)] - 1;
  return {period, key, number > 49 && firstDraw <= kLastDrawOf49};
}

void ChanceEnvelopes::makeSlopes(AnalysisPeriod period, DrawIndex firstTableDraw) {
  // Numbers 1 and kHighestNumber stand for the two groups. When their keys are equal the second
  // call finds the slopes made and returns at once.
  makeSlopes(slopeKey(period, firstTableDraw, 1));
  makeSlopes(slopeKey(period, firstTableDraw, kHighestNumber));
}

void ChanceEnvelopes::makeSlopes(const SlopeKey& slopeKey) {
  if (slopes_.contains(slopeKey)) return;
  const auto [period, key, late] = slopeKey;
  FairDraws fair(kSeed + static_cast<std::uint64_t>(period));
  const int n = periodLength[at(period)];
  const int firstRow = periodFirstRow[at(period)];
  const double meanX = (n + 1) / 2.0;
  double sxx = 0.0;
  for (int m = 1; m <= n; ++m) sxx += (m - meanX) * (m - meanX);
  std::vector<double> slopes;
  slopes.reserve(kHistories);
  for (int h = 0; h < kHistories; ++h) {
    // With x centred, the slope is the sum of (x - meanX) over the hits
    // divided by Sxx.
    double sxy = 0.0;
    for (int m = 1; m <= n; ++m) {
      // Step m is row firstRow + m - 1, and row r holds draw key + r - 1, hence the 2 taken off.
      const DrawIndex draw = key + firstRow + m - 2;
      // 50 and 51 are never drawn before draw 338; the bits are used up
      // alike, so that 1..49 keep their figures.
      const bool hit = fair.below(static_cast<std::uint32_t>(highestNumberDrawnIn(draw))) < 6;
      if (hit && !(late && draw <= kLastDrawOf49)) sxy += m - meanX;
    }
    slopes.push_back(std::fabs(sxy / sxx));
  }
  std::sort(slopes.begin(), slopes.end());
  slopes_.emplace(slopeKey, std::move(slopes));
}

const std::vector<double>& ChanceEnvelopes::overdueHighestScores(DrawIndex firstTableDraw) const {
  return overdue_.at(keyOf(firstTableDraw));
}

double ChanceEnvelopes::overdueHighest(DrawIndex firstTableDraw) const {
  // The 95 % point: 9,500 of the 10,000 highest scores lie at or below it.
  return overdueHighestScores(firstTableDraw)[kHistories * 95 / 100 - 1];
}

double ChanceEnvelopes::overdueHigherShare(DrawIndex firstTableDraw, double score) const {
  const std::vector<double>& sorted = overdueHighestScores(firstTableDraw);
  // upper_bound passes over scores equal to `score`, so only tables strictly above it count.
  const auto higher = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), score);
  return static_cast<double>(higher) / kHistories;
}

double ChanceEnvelopes::steeperShare(AnalysisPeriod period, DrawIndex firstTableDraw, int number,
                                     double slope) const {
  // Rounding may part slopes that are equal: a hair's tolerance keeps them together.
  const double steepness = std::fabs(slope) * (1.0 - 1e-9);
  const std::vector<double>& sorted = slopes_.at(slopeKey(period, firstTableDraw, number));
  // lower_bound counts equal slopes as steep enough: with 400 of the 10,000 at or beyond the
  // slope, the share is 0.04.
  const auto steeper = sorted.end() - std::lower_bound(sorted.begin(), sorted.end(), steepness);
  return static_cast<double>(steeper) / kHistories;
}

}  // namespace mirrabel
