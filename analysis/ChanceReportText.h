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

// The one sentence at the end of the report: the verdict of the fixed-sample
// tests over every draw.
std::string chanceVerdictText(const ChanceReport& report);

// The one sentence under the evidence, valid however often it is read.
std::string evidenceVerdictText(const HistoryEvidence& evidence);

// The figures as CSV files, each with a header line: chance-windows.csv,
// chance-numbers.csv, chance-pairs.csv, chance-families.csv and
// chance-evidence.csv (each family's evidence after every draw).
std::vector<AnalysisCsv> chanceReportCsv(const ChanceReport& report);

}  // namespace mirrabel
