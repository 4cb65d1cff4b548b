#pragma once

#include "core/AppState.h"

namespace mirrabel {

// Composes selectedDateText, the date of the draw that a date-selection
// screen shows, and selectedDateLabel, that date with the count of
// selectedDraw draws, for the screen opened over it to read. Run by every
// handler that moves the selection or changes the draws beneath it.
void composeSelectedDate(AppState& state, DateSelection selects);

// The draw that a date-selection screen shows: selectedDraw, or the draw of
// table row entryRow.
DrawIndex shownDraw(const AppState& state, DateSelection selects);

}  // namespace mirrabel
