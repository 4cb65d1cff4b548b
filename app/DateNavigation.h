#pragma once

#include <optional>

#include "history/Draw.h"

namespace mirrabel {

// The selection after a navigation command of a date-selection screen:
// `current` is selectedDraw (the frequency-chart and trend-graph date screens,
// 1..lastDrawIndex) or entryRow (the entry date screen, 1..209). Steps stop at
// the ends of the range. Empty for a command that the screen does not offer
// (the First Entered Draw button and the Go Back and Go Forward menus are not
// on the entry date screen).
std::optional<DrawIndex> navigateSelectedDraw(int command, DrawIndex current,
                                              DrawIndex lastDrawIndex);
std::optional<int> navigateEntryRow(int command, int current);

}  // namespace mirrabel
