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
// is made once, by make...() (the handler that opens a screen showing it),
// and kept for the rest of the run, so that a paint only looks it up; a
// look-up of one not made yet is a fault of the caller. The tables' draws follow the game's
// eras: the key is the draw of the table's first row, up to draw 485 (from
// there on every table is of the 1..51 game).
class ChanceEnvelopes {
 public:
  static constexpr int kHistories = 10000;
  static constexpr std::uint64_t kSeed = 20261226;

  // Make the figures of the 'OVERDUE' rating, or of one period's regression
  // slopes, for a table whose first row is that draw; nothing when made.
  void makeOverdue(DrawIndex firstTableDraw);
  // The slopes are made for 1..49 and, where the period reaches back before
  // draw 338, apart for 50 and 51, which the first era could not draw.
  void makeSlopes(AnalysisPeriod period, DrawIndex firstTableDraw);

  // The unshifted 'OVERDUE' score that the highest of the 51 scores stays
  // below in 95 % of fair tables.
  double overdueHighest(DrawIndex firstTableDraw) const;
  // The share of fair tables whose highest score is above `score`.
  double overdueHigherShare(DrawIndex firstTableDraw, double score) const;

  // The share of fair periods whose regression slope for `number` is at
  // least as steep, either way, as `slope`: 1 for a slope of 0. Each draw of
  // a fair period comes from its own era.
  double steeperShare(AnalysisPeriod period, DrawIndex firstTableDraw, int number,
                      double slope) const;

 private:
  static DrawIndex keyOf(DrawIndex firstTableDraw);
  // The highest scores of the fair tables, sorted.
  const std::vector<double>& overdueHighestScores(DrawIndex firstTableDraw) const;

  // The highest scores of the fair tables, sorted, by key.
  std::map<DrawIndex, std::vector<double>> overdue_;
  // The slopes' key: the period, the table's key and whether the number is
  // 50 or 51 in a period that reaches before their first era.
  using SlopeKey = std::tuple<AnalysisPeriod, DrawIndex, bool>;
  static SlopeKey slopeKey(AnalysisPeriod period, DrawIndex firstTableDraw, int number);
  void makeSlopes(const SlopeKey& key);
  // Sorted magnitudes of the fair slopes, by their key.
  std::map<SlopeKey, std::vector<double>> slopes_;
};

}  // namespace mirrabel
