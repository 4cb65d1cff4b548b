#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "history/PeriodTables.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// One flag per table row 0..208: 1 when the row's draw holds the tested
// number. Row 0 stays 0.
using HitIndicator = std::array<std::uint8_t, kTableRows + 1>;

HitIndicator hitIndicator(const TwoYearTable& table, int testedNumber);

// The least-squares line of y (1 for a hit, 0 otherwise) over x = 1..n, the
// draws of one period oldest first.
struct RegressionResult {
  int draws = 0;           // n
  double frequency = 0.0;  // mean of y
  double slope = 0.0;
  double intercept = 0.0;
  double lineStart = 0.0;  // the line at x = 0
  double lineEnd = 0.0;    // the line at x = n
  double correlation = 0.0;
  bool correlationDefined = false;  // false when y has no spread
};

// Period 1..5.
RegressionResult regressionOf(const HitIndicator& hits, AnalysisPeriod period);

// Indexed by period 1..5; element 0 is unused.
using PeriodRegressions = std::array<RegressionResult, kLastTablePeriod + 1>;

PeriodRegressions periodRegressions(const TwoYearTable& table, int testedNumber);

// The figures as the Regression Analyzer writes them, blanks included.
struct RegressionTexts {
  std::string correlation;         // "  0.6478", or "  --.---"
  std::string correlationPercent;  // "{41.958%}", or "{--.---%}"
  std::string regressionFactor;    // "  69.93"
  std::string frequency;           // "16.67%"
};

RegressionTexts regressionTexts(const RegressionResult& result);

// 6 of 51 numbers in percent, the same for every period and number.
inline constexpr std::string_view kExpectedFrequencyText = "{11.76%}";

}  // namespace mirrabel
