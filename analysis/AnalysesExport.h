#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/CsvText.h"
#include "history/HistoryView.h"

namespace mirrabel {

// A CSV file made whole in memory, with its name.
struct AnalysisCsv {
  std::string_view fileName;
  std::string text;
};

// One analysis of a history view as a CSV file: the file's name and what writes its
// text in pieces, a header line first.
struct StoreCsv {
  std::string_view fileName;
  void (*write)(const HistoryView& history, const CsvPieces& out);
};

// Every analysis of a view: frequency.csv, conjunction.csv, overdue.csv,
// regression.csv, skips.csv, cumulative.csv and trend.csv, in that order.
// Figures carry full precision (%.17g); texts are quoted.
const std::array<StoreCsv, 7>& analysesCsv();

}  // namespace mirrabel
