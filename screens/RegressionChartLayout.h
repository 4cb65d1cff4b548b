#pragma once

#include "analysis/Regression.h"
#include "history/PeriodTables.h"

// Where the Regression Analyzer draws: 208 draw positions side by side, a hit
// line standing 270 pixels for y = 1, and one row of figures and one
// regression line per period.
namespace mirrabel::regression_chart {

// Row 1..208 of the two-year table, oldest first: x 9 .. 630, 3 pixels a draw.
constexpr int drawX(int row) {
  return 3 * row + 6;
}

inline constexpr int kTickTopY = 368;
inline constexpr int kTickBottomY = 371;
inline constexpr int kHitBottomY = 365;
inline constexpr int kHitPixels = 270;
inline constexpr int kHitTopY = kHitBottomY - kHitPixels;
// One pixel left of the newest draw's position.
inline constexpr int kLineRightX = 629;

// The text line of period 1..5: 18, 33, 48, 63, 78.
constexpr int periodTextY(AnalysisPeriod period) {
  return 15 * period + 3;
}

// The right end of period 1..5's line: 297, 263, 229, 195, 161.
constexpr int periodBaseY(AnalysisPeriod period) {
  return 365 - 34 * (period + 1);
}

struct RegressionLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// From above the period's first draw to kLineRightX at its base height; the
// left end lies as far below the base as the line rises over the period, both
// ends truncated towards zero to whole pixels before they are subtracted.
RegressionLine regressionLine(const RegressionResult& result, AnalysisPeriod period);

}  // namespace mirrabel::regression_chart
