#pragma once

#include "base/Geometry.h"

namespace mirrabel {

// The Trend Graph: one pixel a draw from x = 7, the zero line at y = 220 and
// a grid line every 18 pixels above and below it.
inline constexpr int kTrendStartX = 7;
inline constexpr int kTrendZeroY = 220;
inline constexpr int kTrendGridStep = 18;

// Draw k (1..N) of the span at x = 7 + k; its balance truncated toward zero.
inline Point trendPoint(int k, double value) {
  return {kTrendStartX + k, static_cast<int>(value)};
}

}  // namespace mirrabel
