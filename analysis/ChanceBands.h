#pragma once

#include <array>
#include <vector>

#include "analysis/ExactLaws.h"
#include "analysis/PeriodCounts.h"
#include "analysis/SkipHistogram.h"
#include "analysis/SkipLawFit.h"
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

// The band that a fair walk of the Trend Graph stays inside at every draw
// of its span 95 times in 100: after each draw, its expected value and
// `reach` standard deviations either side, in the graph's pixels (a hit
// moves the walk 9 up, a miss 1.2 down). The walk is inside while its count
// of hits is, so the chance of staying inside throughout is found exactly,
// draw by draw over the counts still inside, and `reach` is the narrowest
// that keeps it at 95 % or more.
struct TrendBand {
  std::vector<double> expected;
  std::vector<double> low;  // the smaller value: higher on the screen
  std::vector<double> high;
  double reach = 0.0;
  double stayInside = 1.0;  // the chance that a fair walk stays inside throughout
  int outside = 0;          // draws whose value lies outside
};
TrendBand trendBand(DrawIndex start, int number, const std::vector<double>& values);

// The expected count of each counter of the Skipping Habit Table for
// `skips` skips at 6/51 a draw: skips * (45/51)^s * 6/51, the last counter
// (s) 99 or more) skips * (45/51)^99.
std::array<double, kSkipCounters> expectedSkipCounts(int skips);

// The fit of the number's skips within the table's period (period 6: every
// draw), each era's skips given the number's count in it.
SkipLawFit periodSkipLawFit(const HistoryView& history, int number, AnalysisPeriod period);

}  // namespace mirrabel
