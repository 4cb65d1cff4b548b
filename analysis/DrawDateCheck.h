#pragma once

#include <chrono>
#include <functional>

#include "history/Draw.h"

namespace mirrabel {

// Reads today's date; the entry screen checks a new draw's date against it.
using DateClock = std::function<std::chrono::sys_days()>;

// The date today where the user is (the local time zone).
std::chrono::sys_days localToday();

// Whether draw `n` (2 or more) lies in the future by more than one draw
// interval, the days from draw n - 1 to it: such a draw cannot have been
// drawn yet, so it is most likely not the draw the user means to enter.
bool isBeyondNextDraw(DrawIndex n, std::chrono::sys_days today);

}  // namespace mirrabel
