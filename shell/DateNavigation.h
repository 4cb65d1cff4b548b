#pragma once

#include <optional>

namespace mirrabel {

// The selection after a navigation command of a date-selection screen:
// `current` is selectedDraw (screens 5 and 8, 1..lastDrawIndex) or entryRow
// (screen 7, 1..209). Steps stop at the ends of the range. Empty for a
// command that the screen does not offer (the First Entered Draw button and
// the Go Back and Go Forward menus are not on screen 7).
std::optional<int> navigateSelectedDraw(int command, int current, int lastDrawIndex);
std::optional<int> navigateEntryRow(int command, int current);

}  // namespace mirrabel
