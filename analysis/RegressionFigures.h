#pragma once

#include <array>
#include <string>

#include "analysis/Regression.h"

namespace mirrabel {

// Everything the Regression Analyzer shows of one tested number, computed
// afresh for each paint.
struct RegressionFigures {
  std::string testedNumberText;  // two characters: " 7", "51"
  HitIndicator hits{};
  PeriodRegressions results{};
  std::array<RegressionTexts, kLastTablePeriod + 1> texts{};  // periods 1..5; 0 unused
};

RegressionFigures regressionFigures(const TwoYearTable& table, int testedNumber);

}  // namespace mirrabel
