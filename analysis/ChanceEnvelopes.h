#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "history/Draw.h"
#include "history/PeriodTables.h"

namespace mirrabel {

// The figures of fair histories that no formula gives, found by simulation:
// 10,000 fair two-year tables from a fixed seed, the same on every run. Each
// is made the first time a screen asks for it and kept for the rest of the
// run, so that a paint only looks it up. The tables' draws follow the game's
// eras: the key is the draw of the table's first row, up to draw 485 (from
// there on every table is of the 1..51 game).
class ChanceEnvelopes {
 public:
  static constexpr int kHistories = 10000;
  static constexpr std::uint64_t kSeed = 20261226;

  // The unshifted 'OVERDUE' score that the highest of the 51 scores stays
  // below in 95 % of fair tables.
  double overdueHighest(DrawIndex firstTableDraw) const;
  // The share of fair tables whose highest score is above `score`.
  double overdueHigherShare(DrawIndex firstTableDraw, double score) const;

  // The share of fair periods whose regression slope for `number` is at
  // least as steep, either way, as `slope`: 1 for a slope of 0. Each draw of
  // a fair period comes from its own era, where 50 and 51 could not be drawn
  // before draw 338.
  double steeperShare(AnalysisPeriod period, DrawIndex firstTableDraw, int number,
                      double slope) const;

 private:
  static DrawIndex keyOf(DrawIndex firstTableDraw);
  // The highest scores of the fair tables, sorted.
  const std::vector<double>& overdueHighestScores(DrawIndex firstTableDraw) const;

  // A memo: the same figures whatever asks first, so it may fill in while
  // the screens only read.
  mutable std::map<DrawIndex, std::vector<double>> overdue_;
  // Sorted magnitudes of the fair slopes, by period, key and whether the
  // number is one of 1..49.
  mutable std::map<std::tuple<AnalysisPeriod, DrawIndex, bool>, std::vector<double>> slopes_;
};

}  // namespace mirrabel
