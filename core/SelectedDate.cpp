#include "core/SelectedDate.h"

#include "history/Calendar.h"

namespace mirrabel {

DrawIndex shownDraw(const AppState& state, DateSelection selects) {
  if (selects == DateSelection::EntryRow) return state.view().drawIndexOfRow(state.entryRow);
  return state.selectedDraw;
}

void composeSelectedDate(AppState& state, DateSelection selects) {
  state.selectedDateText = dateText(shownDraw(state, selects));
  // The count is selectedDraw's on every date screen: the entry date screen
  // leaves it as the last chart or graph left it.
  state.selectedDateLabel = selectedDateLabel(state.selectedDateText, state.selectedDraw);
}

}  // namespace mirrabel
