#pragma once

#include <string>
#include <vector>

#include "analysis/AnalysesExport.h"
#include "analysis/ChanceReport.h"

namespace mirrabel {

// The report in plain words and tables, ending in one sentence that says
// whether anything differs from chance more than chance itself makes figures
// differ.
std::string chanceReportText(const ChanceReport& report);

// The one sentence at the end of the report.
std::string chanceVerdictText(const ChanceReport& report);

// The figures as CSV files, each with a header line: chance-windows.csv,
// chance-numbers.csv, chance-pairs.csv and chance-families.csv.
std::vector<AnalysisCsv> chanceReportCsv(const ChanceReport& report);

}  // namespace mirrabel
