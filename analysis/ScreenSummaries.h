#pragma once

#include <optional>

#include "analysis/SkipHistogram.h"
#include "analysis/TrendSeries.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// The few figures that the spoken screens say beside those the screens draw:
// what a listener cannot take in at a glance from a picture of marks or a
// table of counts.

// A number in the rows of the two-year table: the draws that hold it, and
// how many draws ago the newest of them was (0: the newest draw itself);
// none when no row holds it.
struct TableHits {
  int draws = 0;
  std::optional<int> drawsAgo;
};
TableHits tableHits(const TwoYearTable& table, int number);

// A Skipping Habit Table in three figures: how many skips it counts, the
// length it counts most often (the shorter of a tie) with its count, and the
// longest length it counts (99 stands for 99 or more); lengths none without
// a skip.
struct SkipSummary {
  int skips = 0;
  std::optional<int> commonest;
  int commonestCount = 0;
  std::optional<int> longest;
};
SkipSummary skipSummary(const SkipHistogram& histogram);

// The draws of a Trend Graph's span that hold its number: the steps at which
// its balance falls.
int trendHits(const TrendSeries& series);

}  // namespace mirrabel
