#pragma once

#include <array>
#include <string>
#include <vector>

#include "history/DrawHistory.h"

namespace mirrabel {

// The trend line starts here; draw k of the span is at x = 7 + k.
inline constexpr int kTrendStartX = 7;
inline constexpr double kTrendStartValue = 220.0;
inline constexpr int kTrendMostDraws = 600;

// One step of the running balance: down 9 pixels for a draw holding the
// number, up 1.2 for one without it. At 6 of 51 the steps cancel out.
inline double nextTrendValue(double value, bool hit) {
  return hit ? value - 9.0 : value + 1.2;
}

struct TrendPoint {
  int x = 0;
  int y = 0;  // the value truncated toward zero
};

// The Trend Graph of one number from a chosen start draw s.
struct TrendSeries {
  int remaining = 0;        // R, draws from s to the newest, both included
  DrawIndex end = 0;        // e, the last draw shown
  int drawCount = 0;        // N, at most 600
  std::string spanText;     // "600  Draws", "1 Draw", "37  Draws"
  std::string endDateText;  // "Saturday  January  2, 1993"
  double finalValue = kTrendStartValue;
  std::vector<TrendPoint> points;  // x = 8 .. 7 + N, after the start (7, 220)
};

// A start outside 1..lastDrawIndex is taken as the nearest draw.
TrendSeries trendSeries(const DrawHistory& history, DrawIndex start, int testedNumber);

// The date of a draw as the Trend Graph's "To:" line writes it: two blanks
// after the weekday, where the other date texts have one.
std::string trendEndDateText(DrawIndex n);

// The last value of the trend from `start` for every number 1..51 (index 0
// unused), each accumulated in the same order as trendSeries.
std::array<double, 52> trendFinalValues(const DrawHistory& history, DrawIndex start);

}  // namespace mirrabel
