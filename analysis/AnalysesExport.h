#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "history/DrawStore.h"

namespace mirrabel {

// Receives the text of a CSV file in pieces of some kilobytes, in order: a
// file of millions of figures is never held whole.
using CsvPieces = std::function<void(std::string_view)>;

// One analysis as a CSV file: the file's name and what writes its text, a
// header line first.
struct AnalysisCsv {
  std::string_view fileName;
  void (*write)(const DrawStore& store, const CsvPieces& out);
};

// Every analysis of a store: frequency.csv, conjunction.csv, overdue.csv,
// regression.csv, skips.csv, cumulative.csv and trend.csv, in that order.
// Figures carry full precision (%.17g); texts are quoted.
const std::array<AnalysisCsv, 7>& analysesCsv();

}  // namespace mirrabel
