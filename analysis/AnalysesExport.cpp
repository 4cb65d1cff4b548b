#include "analysis/AnalysesExport.h"

#include <algorithm>
#include <array>
#include <string_view>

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

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

void frequencyCsv(const HistoryView& history, const CsvPieces& out) {
  const TwoYearTable& table = history.table();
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
    const PeriodRegressions results = periodRegressions(table, n);
    for (AnalysisPeriod k = kFirstPeriod; k <= kLastTablePeriod; ++k) {
      const RegressionResult& result = results[at(k)];
      const RegressionTexts texts = regressionTexts(result);
      csv.field(n).field(k).figure(result.frequency).figure(result.slope);
      csv.figure(result.intercept).figure(result.lineStart).figure(result.lineEnd);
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
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const SkipHistograms histograms = skipHistograms(history, n);
    for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
      csv.field(n).field(k);
      for (int count : histograms[at(k)]) csv.field(count);
      csv.endLine();
    }
  }
}

void cumulativeCsv(const HistoryView& history, const CsvPieces& out) {
  CsvText csv(out);
  csv.header("draw").numberedHeader("number", kLowestNumber, kHighestNumber).endLine();
  ArchiveCounts counts{};
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    for (Number n : history.draw(d)) ++counts[n];
    csv.field(d);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) csv.field(counts[at(n)]);
    csv.endLine();
  }
}

void trendCsv(const HistoryView& history, const CsvPieces& out) {
  CsvText csv(out);
  csv.header("start,number,span,final").endLine();
  FigureTexts texts;
  forEveryTrendStart(history, [&](DrawIndex s, const TrendFinalValues& finals) {
    const int span = std::min(history.lastDrawIndex() - s + 1, kTrendMostDraws);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
      csv.field(s).field(n).field(span).text(texts.of(finals[at(n)])).endLine();
    }
  });
}

}  // namespace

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
