#pragma once

#include <string>

#include "history/DrawStore.h"

namespace mirrabel {

// Writes every analysis of the store as CSV files into `dir`, which is made
// when missing: frequency.csv, conjunction.csv, overdue.csv, regression.csv,
// skips.csv, cumulative.csv and trend.csv, each with a header line. Figures
// carry full precision (%.17g); texts are quoted. Returns an empty text, or
// one line saying what could not be written.
std::string exportAnalyses(const DrawStore& store, const std::string& dir);

}  // namespace mirrabel
