#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/HistoryView.h"

namespace mirrabel {

// One analysis as the text of a CSV file, with the file's name.
struct AnalysisCsv {
  std::string_view fileName;
  std::string text;
};

// Every analysis of the store, each with a header line: frequency.csv,
// conjunction.csv, overdue.csv, regression.csv, skips.csv, cumulative.csv and
// trend.csv, in that order. Figures carry full precision (%.17g); texts are
// quoted.
std::vector<AnalysisCsv> analysesCsv(const HistoryView& history);

}  // namespace mirrabel
