#include "analysis/SkipHistogram.h"

#include <algorithm>
#include <cstdint>

namespace mirrabel {

namespace {

void countSkip(SkipHistogram& histogram, int skip) {
  ++histogram[static_cast<std::size_t>(std::min(skip, kSkipCounters - 1))];
}

// The skips of one number as the draws come, oldest first: a skip ending at
// draw d is counted by every period that holds d.
class SkipCounter {
 public:
  explicit SkipCounter(DrawIndex last) : last_(last) {
    for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
      const int periodDraws =
          k == kAllDrawsPeriod ? last : periodLength[static_cast<std::size_t>(k)];
      firstOfPeriod_[static_cast<std::size_t>(k)] = last - periodDraws + 1;
    }
  }

  // The number is drawn in draw d.
  void drawn(DrawIndex d) {
    const int skip = d - runStart_;
    runStart_ = d + 1;
    for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
      if (d >= firstOfPeriod_[static_cast<std::size_t>(k)]) {
        countSkip(histograms_[static_cast<std::size_t>(k)], skip);
      }
    }
  }

  // With the open skip after the last drawing.
  const SkipHistograms& histograms() {
    if (runStart_ <= last_) {
      for (AnalysisPeriod k = kFirstPeriod; k <= kAllDrawsPeriod; ++k) {
        countSkip(histograms_[static_cast<std::size_t>(k)], last_ - runStart_ + 1);
      }
      runStart_ = last_ + 1;
    }
    return histograms_;
  }

 private:
  DrawIndex last_;
  std::array<DrawIndex, kAllDrawsPeriod + 1> firstOfPeriod_{};
  SkipHistograms histograms_{};
  DrawIndex runStart_ = 1;
};

}  // namespace

SkipHistogram skipHistogram(const HistoryView& history, int testedNumber, AnalysisPeriod period) {
  return skipHistograms(history, testedNumber)[static_cast<std::size_t>(period)];
}

SkipHistograms skipHistograms(const HistoryView& history, int testedNumber) {
  SkipCounter counter(history.lastDrawIndex());
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    if (contains(history.draw(d), testedNumber)) counter.drawn(d);
  }
  return counter.histograms();
}

std::vector<SkipHistograms> skipHistogramsOfEveryNumber(const HistoryView& history) {
  std::vector<SkipCounter> counters(kHighestNumber + 1, SkipCounter(history.lastDrawIndex()));
  for (DrawIndex d = 1; d <= history.lastDrawIndex(); ++d) {
    // Each number once, as contains() sees it, however often the draw holds it.
    std::uint64_t seen = 0;
    for (Number v : history.draw(d)) {
      if (v < kLowestNumber || v > kHighestNumber) continue;
      const std::uint64_t bit = std::uint64_t{1} << v;
      if ((seen & bit) != 0) continue;
      seen |= bit;
      counters[static_cast<std::size_t>(v)].drawn(d);
    }
  }
  std::vector<SkipHistograms> histograms;
  histograms.reserve(counters.size());
  for (SkipCounter& counter : counters) histograms.push_back(counter.histograms());
  return histograms;
}

}  // namespace mirrabel
