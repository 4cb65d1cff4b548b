/*
 * Builds the running balance of one number over a span of at most 600 draws, together with the
 * texts that describe the span. The start is clamped first, because the remaining count, the end
 * and the draw count all derive from it; one pass over the draws then fills the values.
 */
#include "analysis/TrendSeries.h"

#include <algorithm>

#include "history/Calendar.h"

namespace mirrabel {

namespace {

DrawIndex spanEnd(const HistoryView& history, DrawIndex start) {
  const int remaining = history.lastDrawIndex() - start + 1;
  // With 1000 draws, start 401 leaves exactly 600 and ends at 1000, while start 400 leaves 601 and
  // ends at 999.
  return remaining > kTrendMostDraws ? start + kTrendMostDraws - 1 : history.lastDrawIndex();
}

std::string spanTextOf(int remaining) {
  if (remaining > kTrendMostDraws) return std::to_string(kTrendMostDraws) + "  Draws";
  if (remaining == 1) return "1 Draw";
  return std::to_string(remaining) + "  Draws";
}

}  // namespace

std::string trendEndDateText(DrawIndex n) {
  // Two blanks after the weekday, where the other date texts have one.
  const DrawDate date = dateOfDraw(n);
  return std::string(date.weekdayName) + "  " + monthDayYearText(date);
}

TrendSeries trendSeries(const HistoryView& history, DrawIndex start, int testedNumber) {
  // std::clamp needs its upper bound to be at least 1, so the history must hold a draw.
  start = std::clamp(start, 1, history.lastDrawIndex());
  TrendSeries series;
  series.remaining = history.lastDrawIndex() - start + 1;
  series.end = spanEnd(history, start);
  series.drawCount = series.end - start + 1;
  series.spanText = spanTextOf(series.remaining);
  series.endDateText = trendEndDateText(series.end);
  series.values.reserve(static_cast<std::size_t>(series.drawCount));

  double value = kTrendStartValue;
  for (DrawIndex d = start; d <= series.end; ++d) {
    value = nextTrendValue(value, contains(history.draw(d), testedNumber));
    series.values.push_back(value);
  }
  series.finalValue = value;
  return series;
}

}  // namespace mirrabel
