#pragma once

#include <array>
#include <functional>

#include "history/HistoryView.h"

namespace mirrabel {

// The last value of the trend of every number 1..51 (index 0 unused) from one
// start draw, each bit for bit what trendSeries ends on.
using TrendFinalValues = NumberArray<double>;

// The final values from every start 1..lastDrawIndex, given to `each` in
// start order. Many starts run side by side, so that the whole history costs
// a fraction of running every start alone; memory stays small and fixed.
void forEveryTrendStart(
    const HistoryView& history,
    const std::function<void(DrawIndex start, const TrendFinalValues& finals)>& each);

}  // namespace mirrabel
