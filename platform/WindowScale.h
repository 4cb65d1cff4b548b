#pragma once

namespace mirrabel::ui {

// The largest whole number N for which the 640 x 480 screen drawn N times as
// large fits an area of usableWidth x usableHeight pixels (the display without
// its panels); 1 when not even that fits.
int largestScaleThatFits(int usableWidth, int usableHeight);

}  // namespace mirrabel::ui
