#pragma once

#include <array>
#include <vector>

#include "history/HistoryView.h"
#include "history/PeriodTables.h"

namespace mirrabel {

// Counter s (0..98) counts the skips of exactly s draws, counter 99 those of
// 99 draws or more.
inline constexpr int kSkipCounters = 100;
using SkipHistogram = std::array<int, kSkipCounters>;

// The skips of the tested number that end in the draws of the period (1..5
// the 208..12 most recent draws, 6 every draw), each with its full length
// from the previous drawing (or from the first draw), and the open skip
// after its last drawing whatever the period. The scan always starts at the
// first draw.
SkipHistogram skipHistogram(const HistoryView& history, int testedNumber, AnalysisPeriod period);

// The same for every period at once (index 0 unused), from one scan.
using SkipHistograms = std::array<SkipHistogram, kAllDrawsPeriod + 1>;
SkipHistograms skipHistograms(const HistoryView& history, int testedNumber);

// The same for every number 1..51 (index 0 unused), from one scan of the
// draws instead of one a number.
std::vector<SkipHistograms> skipHistogramsOfEveryNumber(const HistoryView& history);

}  // namespace mirrabel
