#pragma once

#include <array>

#include "history/DrawHistory.h"

namespace mirrabel {

// The chart's count axis at x = 40, its baseline at y = 355, the bar of
// number n at x = 11n + 49.
inline constexpr int kChartBaseline = 355;
inline constexpr int kChartStubTop = 356;  // a bar of height 0 is a one-pixel stub

inline constexpr int barX(int number) {
  return 11 * number + 49;
}

// The top of a bar `height` pixels high; 0 gives the stub.
inline constexpr int barTop(int height) {
  return height == 0 ? kChartStubTop : kChartBaseline - height;
}

// A mark of the count axis: its tick at y; a labelled mark writes `text`
// 8 pixels above the tick.
struct AxisMark {
  int y = 0;
  int count = 0;
  bool labelled = false;
  std::string text;  // empty for an unlabelled mark
};

// One bar, in the order the bars are drawn (51 down to 1, so a number's
// dotted guide is covered by the bars of the lower numbers it crosses).
struct ChartBar {
  int number = 0;
  int x = 0;
  int top = 0;
  bool hasGuide = false;  // a dotted line from the count axis at guideY
  int guideY = 0;
};

// A count for every number of the archive, 1..53; index 0 unused.
using ArchiveCounts = std::array<int, kHighestStoredNumber + 1>;

// How often each number was drawn in draws 1..lastCounted; draws past the
// newest are not there to count.
ArchiveCounts cumulativeCounts(const DrawHistory& history, DrawIndex lastCounted);

// The counts from the first draw to a chosen draw with their range. Only
// 1..51 set the range; 52 and 53 are counted all the same.
struct CumulativeFigures {
  ArchiveCounts counts{};
  int max = 1;  // the largest count of 1..51, at least 1
  int min = 0;  // the smallest count of 1..51
};

CumulativeFigures cumulativeFigures(const ArchiveCounts& counts);
CumulativeFigures cumulativeFigures(const DrawHistory& history, DrawIndex selectedDraw);

}  // namespace mirrabel
