#pragma once

namespace mirrabel {

// The outer border of an analysis screen, 3 pixels wide: either the filled
// rectangle, which also clears the whole inside to light grey, or the frame,
// which leaves the inside as it is.
struct BorderCorners {
  int left, top, right, bottom;
};

inline constexpr BorderCorners kFilledBorder{1, 1, 637, 439};
inline constexpr BorderCorners kFramedBorder{1, 1, 636, 438};
inline constexpr int kBorderWidth = 3;

// The chart area that chartRepaint invalidates; the button row lies below it.
inline constexpr BorderCorners kChartArea{3, 3, 637, 394};

}  // namespace mirrabel
