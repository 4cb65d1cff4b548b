/*
 * Fits a straight line to whether a number was drawn, 1 or 0, against the position of the draw
 * within a period. hitIndicator reads the table once, regressionOf works on the part of that
 * record belonging to one period, and periodRegressions repeats this for the table periods.
 * regressionTexts formats a result afterwards and relies on correlationDefined to choose between a
 * figure and a placeholder.
 */
#include "analysis/Regression.h"

#include <cmath>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

namespace {

constexpr std::string_view kUndefinedCorrelation = "--.---";
constexpr std::string_view kUndefinedFactor = " ---.--";
constexpr double kFactorGuard = 10.0;

}  // namespace

HitIndicator hitIndicator(const TwoYearTable& table, int testedNumber) {
  // Indexed by table row, so entry 0 stays 0 and is not read as a draw.
  HitIndicator hits{};
  for (int row = 1; row <= kTableRows; ++row) {
    if (table.rowContains(row, testedNumber)) hits[static_cast<std::size_t>(row)] = 1;
  }
  return hits;
}

RegressionResult regressionOf(const HitIndicator& hits, AnalysisPeriod period) {
  const int n = periodLength[static_cast<std::size_t>(period)];
  const int firstRow = periodFirstRow[static_cast<std::size_t>(period)];
  auto y = [&](int m) {
    // Position m = 1 is the first row of the period, hence the - 1.
    return static_cast<double>(hits[static_cast<std::size_t>(firstRow + m - 1)]);
  };

  // Each sum is formed from m = 1 up and divided once.
  double sumX = 0.0;
  double sumY = 0.0;
  for (int m = 1; m <= n; ++m) {
    sumX += m;
    sumY += y(m);
  }
  const double meanX = sumX / n;
  const double meanY = sumY / n;

  double sxy = 0.0;
  double sxx = 0.0;
  double syy = 0.0;
  for (int m = 1; m <= n; ++m) {
    const double dx = m - meanX;
    const double dy = y(m) - meanY;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }

  RegressionResult result;
  result.draws = n;
  // Hits 0, 0, 1, 1 give sxy = 2 and sxx = 5, so a slope of 0.4 and an intercept of 0.5 - 0.4 *
  // 2.5 = -0.5.
  result.slope = sxy / sxx;
  result.intercept = meanY - result.slope * meanX;
  // The line starts at position 0, one before the first draw, and ends at n, so its rise divided
  // by n is the slope.
  result.lineStart = result.intercept;
  result.lineEnd = result.slope * n + result.intercept;
  const double cov = sxy / n;
  const double sx = std::sqrt(sxx / n);
  const double sy = std::sqrt(syy / n);
  // A number drawn in none or in all of the draws has no spread, and dividing by sy would be a
  // division by zero. The slope is still valid then, namely 0.
  if (sx != 0.0 && sy != 0.0) {
    result.correlation = (cov / sx) / sy;
    result.correlationDefined = true;
  }
  result.frequency = meanY;
  return result;
}

PeriodRegressions periodRegressions(const TwoYearTable& table, int testedNumber) {
  const HitIndicator hits = hitIndicator(table, testedNumber);
  PeriodRegressions results{};
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    results[static_cast<std::size_t>(k)] = regressionOf(hits, k);
  }
  return results;
}

RegressionTexts regressionTexts(const RegressionResult& result) {
  RegressionTexts texts;
  if (result.correlationDefined) {
    texts.correlation = fixedDecimal(result.correlation, 4, 8);
    // The square of the correlation as a percentage: 0.5 becomes 25.
    texts.correlationPercent =
        "{" + fixedDecimal(100.0 * result.correlation * result.correlation, 3, 6) + "%}";
  } else {
    texts.correlation = leftFilled(kUndefinedCorrelation, 8);
    texts.correlationPercent = "{" + leftFilled(kUndefinedCorrelation, 6) + "%}";
  }
  const double rise = result.lineEnd - result.lineStart;
  if (std::fabs(rise) / result.draws < kFactorGuard) {
    // The slope in thousandths per draw: a rise of 0.26 over 104 draws gives 2.5.
    texts.regressionFactor = fixedDecimal(1000.0 * (rise / result.draws), 2, 7);
  } else {
    texts.regressionFactor = leftFilled(kUndefinedFactor, 7);
  }
  texts.frequency = fixedDecimal(100.0 * result.frequency, 2, 5) + "%";
  return texts;
}

}  // namespace mirrabel
