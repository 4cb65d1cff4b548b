/*
 * Converts a period's fitted start and end values into the pixel ends of its line on the chart.
 */
#include "screens/RegressionChartLayout.h"

namespace mirrabel::regression_chart {

RegressionLine regressionLine(const RegressionResult& result, AnalysisPeriod period) {
  const int base = periodBaseY(period);
  // With lineStart 0.25 and lineEnd 0.5, t0 is 67 and t1 is 135; in period 1 (base 297) the left
  // end is at 297 + 135 - 67 = 365, lower on the screen than the right end, so the line rises.
  const int t0 = static_cast<int>(kHitPixels * result.lineStart);
  const int t1 = static_cast<int>(kHitPixels * result.lineEnd);
  return {drawX(periodFirstRow[static_cast<std::size_t>(period)]), base + t1 - t0, kLineRightX,
          base};
}

}  // namespace mirrabel::regression_chart
