/*
 * Counts how often each number comes in a stretch of table rows, and supplies the labels of the
 * look-back periods. The counting functions clear the caller's counters first, then add row by row
 * through one helper that filters the cells. The labels come from one constant table indexed by
 * period. The overloads that take a number of draws rewrite the draw count inside those labels
 * when the history is shorter than the period.
 */
#include "analysis/PeriodCounts.h"

#include <algorithm>
#include <string>

namespace mirrabel {

namespace {

struct PeriodTexts {
  std::string_view button;
  std::string_view shortText;
  std::string_view heading;
  std::string_view paddedHeading;
};

// Blanks are part of the texts: the padded headings cover a longer old label.
constexpr std::array<PeriodTexts, 7> kPeriodTexts{{
    {"", "", "", ""},
    {"2 Years", "Past 2 Years", "Past 2 Years - 208 Draws", "  Past 2 Years - 208 Draws        "},
    {"1 Year", "Past Year", "Past Year - 104 Draws", "     Past Year - 104 Draws          "},
    {"6 Months", "Past 6 Months", "Past 6 Months - 52 Draws", "  Past 6 Months - 52 Draws        "},
    {"3 Months", "Past 3 Months", "Past 3 Months - 26 Draws", "  Past 3 Months - 26 Draws        "},
    {"6 Weeks", "Past 6 Weeks", "Past 6 Weeks - 12 Draws", "  Past 6 Weeks - 12 Draws        "},
    {"", "Since October 18, 1986", "", "  Draws since October 18, 1986"},
}};

// An unknown period gets entry 0, so callers receive an empty label instead of reading outside the
// array. The views point at string literals and stay valid for the whole run.
const PeriodTexts& textsOf(AnalysisPeriod period) {
  if (period < kFirstPeriod || period > kAllDrawsPeriod) return kPeriodTexts[0];
  return kPeriodTexts[static_cast<std::size_t>(period)];
}

// Numbers 52 and 53 of the old era, and the zeros of the empty next-draw
// row, have no counter of their own.
void addRow(const TwoYearTable& table, int row, NumberCounts& counts) {
  for (int j = 1; j <= 6; ++j) {
    const int number = table.cell(row, j);
    if (number >= kLowestNumber && number <= kHighestNumber) {
      ++counts[number];
    }
  }
}

}  // namespace

void countRows(const TwoYearTable& table, int firstRow, int lastRow, NumberCounts& counts) {
  counts.fill(0);
  for (int r = firstRow; r <= lastRow; ++r) addRow(table, r, counts);
}

void periodCounts(const TwoYearTable& table, AnalysisPeriod period, NumberCounts& counts) {
  countRows(table, periodFirstRow[static_cast<std::size_t>(period)], kTableRows, counts);
}

int conjunctionCounts(const TwoYearTable& table, AnalysisPeriod period, int testedNumber,
                      NumberCounts& counts) {
  counts.fill(0);
  // The counters are already cleared here, so a tested number out of range leaves zeros, not the
  // counts of an earlier call.
  if (testedNumber < kLowestNumber || testedNumber > kHighestNumber) return 0;
  for (int r = periodFirstRow[static_cast<std::size_t>(period)]; r <= kTableRows; ++r) {
    if (table.rowContains(r, testedNumber)) addRow(table, r, counts);
  }
  // Every row added held the tested number, so its own counter has become the number of such rows:
  // three rows with 7 leave counts[7] at 3. It must be read before it is zeroed.
  const int drawn = counts[testedNumber];
  counts[testedNumber] = 0;
  return drawn;
}

std::string_view periodButtonText(AnalysisPeriod period) {
  return textsOf(period).button;
}
std::string_view periodShortText(AnalysisPeriod period) {
  return textsOf(period).shortText;
}
std::string_view periodHeadingText(AnalysisPeriod period) {
  return textsOf(period).heading;
}
std::string_view periodPaddedHeadingText(AnalysisPeriod period) {
  return textsOf(period).paddedHeading;
}

namespace {

// `heading` with the period's length of draws replaced by `drawsThere`, when
// the history holds fewer.
std::string headingOver(std::string_view heading, AnalysisPeriod period, int drawsThere) {
  if (period < kFirstPeriod || period >= kAllDrawsPeriod) return std::string(heading);
  const int length = periodLength[static_cast<std::size_t>(period)];
  if (drawsThere >= length) return std::string(heading);
  // For 100 draws, " 208 Draws" is found at position 14 of "Past 2 Years - 208 Draws" and becomes
  // " 100 Draws". The leading blank keeps a length from matching the tail of a longer number. A
  // heading without the phrase comes back unchanged, so the wording in kPeriodTexts has to agree
  // with periodLength.
  const std::string full = " " + std::to_string(length) + " Draws";
  const std::size_t at = heading.find(full);
  if (at == std::string_view::npos) return std::string(heading);
  const std::string fewer =
      " " + std::to_string(std::max(drawsThere, 0)) + (drawsThere == 1 ? " Draw" : " Draws");
  std::string text =
      std::string(heading.substr(0, at)) + fewer + std::string(heading.substr(at + full.size()));
  return text;
}

}  // namespace

std::string periodHeadingText(AnalysisPeriod period, int drawsThere) {
  return headingOver(periodHeadingText(period), period, drawsThere);
}

std::string periodPaddedHeadingText(AnalysisPeriod period, int drawsThere) {
  const std::string_view padded = periodPaddedHeadingText(period);
  std::string text = headingOver(padded, period, drawsThere);
  // Going from "208 Draws" to "1 Draw" loses three characters, which are given back as blanks at
  // the end.
  if (text.size() < padded.size()) text.append(padded.size() - text.size(), ' ');
  return text;
}

}  // namespace mirrabel
