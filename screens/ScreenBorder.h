#pragma once

#include "base/Geometry.h"

namespace mirrabel {

// The outer border of an analysis screen, 3 pixels wide: either the filled
// rectangle, which also clears the whole inside to light grey, or the frame,
// which leaves the inside as it is.
inline constexpr Rect kFilledBorder{1, 1, 637, 439};
inline constexpr Rect kFramedBorder{1, 1, 636, 438};
inline constexpr int kBorderWidth = 3;

// The chart area that chartRepaint invalidates; the button row lies below it.
inline constexpr Rect kChartArea{3, 3, 637, 394};

}  // namespace mirrabel
