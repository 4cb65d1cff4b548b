#pragma once

#include <array>
#include <vector>

#include "analysis/ExactLaws.h"
#include "analysis/GapTest.h"
#include "analysis/PeriodCounts.h"
#include "analysis/SkipHistogram.h"
#include "history/HistoryView.h"

namespace mirrabel {

// What chance alone makes of the 51 counts of a bar chart: each number's
// expected count, the band of 95 % of its counts, and the band that holds all
// the charted numbers together in 95 % of fair histories (each at
// 0.05 / their number, Bonferroni's bound). Index 0 is unused.
struct ChartBands {
  NumberArray<double> expected{};
  NumberArray<CountBand> one{};
  NumberArray<CountBand> all{};
  // Charted numbers outside each band, and how many chance alone puts
  // outside on average.
  int outsideOne = 0;
  int outsideAll = 0;
  double chanceOutsideOne = 0.0;
  double chanceOutsideAll = 0.0;
};

// The counts of draws first..last, as the Frequency Analyzer (a period) and
// the Frequency Chart (draw 1 to the chosen date) show them: number n's count
// sums a binomial of each era's draws at 6 over the numbers then in play.
ChartBands frequencyBands(DrawIndex first, DrawIndex last, const NumberCounts& counts);

// The companions' counts on the Conjunction Analyzer: in each of the tested
// number's drawings in the period, another number is among the other five at
// 5 of the other numbers in play (5/50 in the 1..51 game). The tested number
// itself is not charted.
ChartBands companionBands(const HistoryView& history, AnalysisPeriod period, int tested,
                          const NumberCounts& counts);

// The band a fair walk of the Trend Graph stays in: after each draw of the
// span, its expected value and 1.96 standard deviations either side, in the
// graph's pixels (a hit moves the walk 9 up, a miss 1.2 down).
struct TrendBand {
  std::vector<double> expected;
  std::vector<double> low;  // the smaller value: higher on the screen
  std::vector<double> high;
  int outside = 0;  // draws whose value lies outside
};
TrendBand trendBand(DrawIndex start, int number, const std::vector<double>& values);

// The expected count of each counter of the Skipping Habit Table for
// `skips` skips at 6/51 a draw: skips * (45/51)^s * 6/51, the last counter
// (s) 99 or more) skips * (45/51)^99.
std::array<double, kSkipCounters> expectedSkipCounts(int skips);

// The gap test of the table's period: the completed skips of the number that
// end in the period's draws of the 1..51 game (period 6: all of them).
GapTest periodGapTest(const HistoryView& history, int number, AnalysisPeriod period);

}  // namespace mirrabel
