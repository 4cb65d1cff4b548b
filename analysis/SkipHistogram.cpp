#include "analysis/SkipHistogram.h"

#include <algorithm>

namespace mirrabel {

namespace {

void countSkip(SkipHistogram& histogram, int skip) {
  ++histogram[static_cast<std::size_t>(std::min(skip, kSkipCounters - 1))];
}

}  // namespace

SkipHistogram skipHistogram(const HistoryView& history, int testedNumber, AnalysisPeriod period) {
  const DrawIndex last = history.lastDrawIndex();
  const int periodDraws =
      period == kAllDrawsPeriod ? last : periodLength[static_cast<std::size_t>(period)];
  SkipHistogram histogram{};
  DrawIndex runStart = 1;
  for (DrawIndex d = 1; d <= last; ++d) {
    if (!contains(history.draw(d), testedNumber)) continue;
    const int skip = d - runStart;
    runStart = d + 1;
    if (d > last - periodDraws) countSkip(histogram, skip);
  }
  if (runStart <= last) countSkip(histogram, last - runStart + 1);
  return histogram;
}

}  // namespace mirrabel
