/*
 * Works out the tested number's hit flags once and derives each period's regression from them, and
 * the texts from that regression, so that flags, figures and texts of one result agree.
 */
#include "analysis/RegressionFigures.h"

#include "analysis/FixedDecimal.h"

namespace mirrabel {

RegressionFigures regressionFigures(const TwoYearTable& table, int testedNumber) {
  RegressionFigures figures;
  figures.testedNumberText = fixedDecimal(testedNumber, 0, 2);
  figures.hits = hitIndicator(table, testedNumber);
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    const auto at = static_cast<std::size_t>(k);
    figures.results[at] = regressionOf(figures.hits, k);
    figures.texts[at] = regressionTexts(figures.results[at]);
  }
  return figures;
}

}  // namespace mirrabel
