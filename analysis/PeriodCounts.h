#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "history/PeriodTables.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// Counter n belongs to number n; counter 0 is never used and stays 0.
using NumberCounts = NumberArray<std::int16_t>;

// Counts every number 1..51 of rows first..last inclusive; nothing when
// first > last. Other cell values (52, 53, the zeros of row 209) are skipped.
void countRows(const TwoYearTable& table, int firstRow, int lastRow, NumberCounts& counts);

// Draws of the period that hold each number; period 6 covers no table row.
void periodCounts(const TwoYearTable& table, AnalysisPeriod period, NumberCounts& counts);

// Counter n := draws of the period holding both n and the tested number; the
// tested number's own counter is 0. Returns the draws holding the tested number,
// 0 for a tested number outside 1..51.
int conjunctionCounts(const TwoYearTable& table, AnalysisPeriod period, int testedNumber,
                      NumberCounts& counts);

// The texts that name a period, exactly as the screens draw them.
std::string_view periodButtonText(AnalysisPeriod period);   // "2 Years"; 1..5
std::string_view periodShortText(AnalysisPeriod period);    // "Past 2 Years"; 1..6
std::string_view periodHeadingText(AnalysisPeriod period);  // "Past 2 Years - 208 Draws"; 1..5
std::string_view periodPaddedHeadingText(AnalysisPeriod period);  // skipping table label; 1..6

// The same headings over a history of only `drawsThere` draws (as of an
// early draw): a period longer than the history holds only those draws and
// says so ("Past 2 Years - 100 Draws", "Past 2 Years - 1 Draw"); a padded
// heading keeps at least its length, so it still covers the longest label.
std::string periodHeadingText(AnalysisPeriod period, int drawsThere);
std::string periodPaddedHeadingText(AnalysisPeriod period, int drawsThere);

}  // namespace mirrabel
