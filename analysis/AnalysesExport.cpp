/*
 * Turns a history view into seven CSV texts, each written by its own function behind one shared
 * signature and paired with its file name in the table that analysesCsv returns. The writers keep
 * nothing between calls, so they can run in any order. Each wraps the output pieces in a CsvText,
 * writes the header line, then loops over periods, numbers or draws and ends each row with
 * endLine. The order of the fields in a loop must therefore follow the header above it.
 */
#include "analysis/AnalysesExport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/CsvText.h"
#include "analysis/CumulativeCounts.h"
#include "analysis/FigureTexts.h"
#include "analysis/OverdueRating.h"
#include "analysis/PeriodCounts.h"
#include "analysis/Regression.h"
#include "analysis/SkipHistogram.h"
#include "analysis/TrendFinalValues.h"
#include "analysis/TrendSeries.h"

namespace mirrabel {

namespace {

// Casts without a check, so the index must not be negative: -1 would become the largest
// std::size_t.
std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

void frequencyCsv(const HistoryView& history, const CsvPieces& out) {
  const TwoYearTable& table = history.table();
  // Periods are columns here but are counted one at a time, so all counts are made before the
  // first row is written. The array is indexed by the period itself, hence the + 1.
  std::array<NumberCounts, kLastTablePeriod + 1> counts{};
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    periodCounts(table, k, counts[at(k)]);
  }
  CsvText csv(out);
  csv.header("number").numberedHeader("period", kFirstPeriod, kLastTablePeriod).endLine();
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    csv.field(n);
    for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
      csv.field(counts[at(k)][at(n)]);
    }
    csv.endLine();
  }
}

// Counts afresh for each pair of period and tested number. One call to conjunctionCounts gives
// both the drawn field, as its return value, and the companion columns.
void conjunctionCsv(const HistoryView& history, const CsvPieces& out) {
  const TwoYearTable& table = history.table();
  CsvText csv(out);
  csv.header("period,tested,drawn").numberedHeader("with", kLowestNumber, kHighestNumber).endLine();
  for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
    for (int tested = kLowestNumber; tested <= kHighestNumber; ++tested) {
      NumberCounts counts;
      const int drawn = conjunctionCounts(table, k, tested, counts);
      csv.field(k).field(tested).field(drawn);
      for (int n = kLowestNumber; n <= kHighestNumber; ++n) csv.field(counts[at(n)]);
      csv.endLine();
    }
  }
}

void overdueCsv(const HistoryView& history, const CsvPieces& out) {
  const TwoYearTable& table = history.table();
  const OverdueRating rating = overdueRating(table);
  CsvText csv(out);
  csv.header("number,score,shiftedScore,height,rating").endLine();
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    csv.field(n)
        .figure(rating.unshiftedScore[at(n)])
        .figure(rating.overdueScore[at(n)])
        .field(rating.barHeight[at(n)])
        .figure(rating.rating[at(n)])
        .endLine();
  }
}

void regressionCsv(const HistoryView& history, const CsvPieces& out) {
  const TwoYearTable& table = history.table();
  CsvText csv(out);
  csv.header(
         "number,period,frequency,slope,intercept,lineStart,lineEnd,r,"
         "correlationText,correlationPercentText,regressionFactorText,frequencyText")
      .endLine();
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    // One call gives this number's results for all the table periods, so it stays outside the
    // period loop.
    const PeriodRegressions results = periodRegressions(table, n);
    for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
      const RegressionResult& result = results[at(k)];
      const RegressionTexts texts = regressionTexts(result);
      csv.field(n).field(k).figure(result.frequency).figure(result.slope);
      csv.figure(result.intercept).figure(result.lineStart).figure(result.lineEnd);
      // An undefined correlation leaves its field empty instead of dropping it, so the later
      // columns stay under their headers.
      if (result.correlationDefined) {
        csv.figure(result.correlation);
      } else {
        csv.empty();
      }
      csv.quoted(texts.correlation).quoted(texts.correlationPercent);
      csv.quoted(texts.regressionFactor).quoted(texts.frequency).endLine();
    }
  }
}

void skipsCsv(const HistoryView& history, const CsvPieces& out) {
  CsvText csv(out);
  csv.header("number,period").numberedHeader("skip", 0, kSkipCounters - 1).endLine();
  const std::vector<SkipHistograms> everyNumber = skipHistogramsOfEveryNumber(history);
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const SkipHistograms& histograms = everyNumber[at(n)];
    // Goes on to kAllDrawsPeriod where the other period loops stop at kLastTablePeriod: the
    // histograms are made from the whole history, not from the two-year table.
    for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
      csv.field(n).field(k);
      for (int count : histograms[at(k)]) csv.field(count);
      csv.endLine();
    }
  }
}

// The texts of the numbers 1..51 (index 0 unused).
NumberArray<ShortText> numberTexts() {
  NumberArray<ShortText> texts{};
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) texts[at(n)] = shortText(n);
  return texts;
}

void cumulativeCsv(const HistoryView& history, const CsvPieces& out) {
  CsvText csv(out);
  csv.header("draw").numberedHeader("number", kLowestNumber, kHighestNumber).endLine();
  ArchiveCounts counts{};
  // Each count's text, written again only when a draw changes it.
  std::array<ShortText, kHighestStoredNumber + 1> countTexts{};
  // A number not drawn yet must print as 0, and an untouched ShortText is empty.
  countTexts.fill(shortText(0));
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    // The count rises before its text is made, so the row of a draw already includes that draw:
    // the first drawing of 7 turns its text from 0 to 1.
    for (Number n : history.draw(d)) countTexts[n] = shortText(++counts[n]);
    // The second argument of subspan is a length, not an end: 51 entries from index 1 finish at
    // number 51.
    csv.field(d).texts(std::span(countTexts).subspan(kLowestNumber, kHighestNumber)).endLine();
  }
}

void trendCsv(const HistoryView& history, const CsvPieces& out) {
  CsvText csv(out);
  csv.header("start,number,span,final").endLine();
  FigureTexts texts;
  const NumberArray<ShortText> numbers = numberTexts();
  // Each number's last final value and its text: from one start to the next
  // the window of a trend gains one draw and loses one, and four times in
  // five both steps are the same and so is the final value.
  NumberArray<std::uint64_t> lastBits{};
  NumberArray<ShortText> lastTexts{};
  forEveryTrendStart(history, [&](DrawIndex s, const TrendFinalValues& finals) {
    const ShortText start = shortText(s);
    // Counts the draws from s to the newest, both included, up to the cap: a start at the newest
    // draw has a span of 1.
    const ShortText span = shortText(std::min(history.lastDrawIndex() - s + 1, kTrendMostDraws));
    // Hands the changed values to texts before the next loop asks for the first of them. This pass
    // decides nothing; the next one makes its own test of what to format again.
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      if (std::bit_cast<std::uint64_t>(finals[at(n)]) != lastBits[at(n)]) {
        texts.prefetch(finals[at(n)]);
      }
    }
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      const auto bits = std::bit_cast<std::uint64_t>(finals[at(n)]);
      // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN equal itself. lastBits starts as
      // zero, which is also the pattern of 0.0, so only the test for an empty text gives a number
      // whose first value is 0.0 its text.
      if (bits != lastBits[at(n)] || lastTexts[at(n)].length == 0) {
        lastBits[at(n)] = bits;
        lastTexts[at(n)] = texts.of(finals[at(n)]);
      }
      csv.texts(start, numbers[at(n)], span, lastTexts[at(n)]).endLine();
    }
  });
}

}  // namespace

// The table is static, so the reference stays valid for the whole run. Its size and its entries
// must change together: a size larger than the list compiles and leaves entries whose write
// pointer is null.
const std::array<StoreCsv, 7>& analysesCsv() {
  static constexpr std::array<StoreCsv, 7> kFiles{{
      {"frequency.csv", frequencyCsv},
      {"conjunction.csv", conjunctionCsv},
      {"overdue.csv", overdueCsv},
      {"regression.csv", regressionCsv},
      {"skips.csv", skipsCsv},
      {"cumulative.csv", cumulativeCsv},
      {"trend.csv", trendCsv},
  }};
  return kFiles;
}

}  // namespace mirrabel
