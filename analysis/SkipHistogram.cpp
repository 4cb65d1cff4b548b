#include "analysis/SkipHistogram.h"

#include <algorithm>

namespace mirrabel {

namespace {

void countSkip(SkipHistogram& histogram, int skip) {
  ++histogram[static_cast<std::size_t>(std::min(skip, kSkipCounters - 1))];
}

}  // namespace

SkipHistogram skipHistogram(const HistoryView& history, int testedNumber, AnalysisPeriod period) {
  return skipHistograms(history, testedNumber)[static_cast<std::size_t>(period)];
}

SkipHistograms skipHistograms(const HistoryView& history, int testedNumber) {
  const DrawIndex last = history.lastDrawIndex();
  // A skip ending at draw d is counted by every period that holds d.
  std::array<DrawIndex, kAllDrawsPeriod + 1> firstOfPeriod{};
  for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
    const int periodDraws = k == kAllDrawsPeriod ? last : periodLength[static_cast<std::size_t>(k)];
    firstOfPeriod[static_cast<std::size_t>(k)] = last - periodDraws + 1;
  }
  SkipHistograms histograms{};
  DrawIndex runStart = 1;
  for (DrawIndex d = 1; d <= last; ++d) {
    if (!contains(history.draw(d), testedNumber)) continue;
    const int skip = d - runStart;
    runStart = d + 1;
    for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
      if (d >= firstOfPeriod[static_cast<std::size_t>(k)]) {
        countSkip(histograms[static_cast<std::size_t>(k)], skip);
      }
    }
  }
  if (runStart <= last) {
    for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
      countSkip(histograms[static_cast<std::size_t>(k)], last - runStart + 1);
    }
  }
  return histograms;
}

}  // namespace mirrabel
