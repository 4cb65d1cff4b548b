#pragma once

#include <string>
#include <vector>

#include "history/HistoryView.h"

namespace mirrabel {

// The running balance starts at 220.0 and moves in pixels of the graph.
inline constexpr double kTrendStartValue = 220.0;
inline constexpr int kTrendMostDraws = 600;

// One step of the running balance: down 9 pixels for a draw holding the
// number, up 1.2 for one without it. At 6 of 51 the steps cancel out.
inline double nextTrendValue(double value, bool hit) {
  return hit ? value - 9.0 : value + 1.2;
}

// The Trend Graph of one number from a chosen start draw s.
struct TrendSeries {
  int remaining = 0;        // R, draws from s to the newest, both included
  DrawIndex end = 0;        // e, the last draw shown
  int drawCount = 0;        // N, at most 600
  std::string spanText;     // "600  Draws", "1 Draw", "37  Draws"
  std::string endDateText;  // "Saturday  January  2, 1993"
  double finalValue = kTrendStartValue;
  // The balance after each draw of the span, s .. e in order.
  std::vector<double> values;
};

// A start outside 1..lastDrawIndex is taken as the nearest draw.
TrendSeries trendSeries(const HistoryView& history, DrawIndex start, int testedNumber);

// The date of a draw as the Trend Graph's "To:" line writes it: two blanks
// after the weekday, where the other date texts have one.
std::string trendEndDateText(DrawIndex n);

}  // namespace mirrabel
