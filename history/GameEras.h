#pragma once

#include <algorithm>
#include <vector>

#include "history/Draw.h"

namespace mirrabel {

// The game drew six of 1..49 up to draw 337, six of 1..53 in draws 338..484
// and six of 1..51 from draw 485 on. A fair draw is a chance six of its own
// era's range.
inline constexpr DrawIndex kLastDrawOf49 = 337;
inline constexpr DrawIndex kLastDrawOf53 = 484;
inline constexpr DrawIndex kFirstDrawOf51 = kLastDrawOf53 + 1;

constexpr int highestNumberDrawnIn(DrawIndex draw) {
  if (draw <= kLastDrawOf49) return 49;
  if (draw <= kLastDrawOf53) return 53;
  return kHighestNumber;
}

// The draws of first..last that one era drew, all from 1..inPlay.
struct EraSpan {
  DrawIndex first = 0;
  DrawIndex last = 0;
  int inPlay = 0;
  int draws() const { return last - first + 1; }
};

// The eras' parts of first..last, oldest first; none when last < first.
inline std::vector<EraSpan> eraSpans(DrawIndex first, DrawIndex last) {
  const EraSpan eras[] = {{1, kLastDrawOf49, 49},
                          {kLastDrawOf49 + 1, kLastDrawOf53, 53},
                          {kFirstDrawOf51, last, kHighestNumber}};
  std::vector<EraSpan> spans;
  for (const EraSpan& era : eras) {
    const EraSpan part{std::max(first, era.first), std::min(last, era.last), era.inPlay};
    if (part.first <= part.last) spans.push_back(part);
  }
  return spans;
}

}  // namespace mirrabel
