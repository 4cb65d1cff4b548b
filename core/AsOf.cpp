/*
 * Sets the draw the program looks back from and words the texts that depend on it. An empty
 * state.asOf means that every draw is shown, and both text functions then return an empty string.
 */
#include "core/AsOf.h"

#include <algorithm>

#include "history/Calendar.h"

namespace mirrabel {

Result<void> setAsOf(AppState& state, DrawIndex n) {
  const DrawIndex newest = state.store.lastDrawIndex();
  if (n < 1 || n > newest) {
    return Error("as-of draw " + std::to_string(n) + " is outside 1.." + std::to_string(newest));
  }
  // The newest draw is kept as no value: its number would hold view() there after another draw is
  // saved.
  if (n == newest) {
    state.asOf.reset();
  } else {
    state.asOf = n;
  }
  return {};
}

DrawIndex asOfAfterStep(const AppState& state, int draws) {
  const DrawIndex newest = state.store.lastDrawIndex();
  // With 1014 draws and no as-of draw, a step of 1 gives 1015, cut to 1014; from draw 3, -7 gives
  // -4, raised to 1.
  return std::clamp(state.asOf.value_or(newest) + draws, 1, newest);
}

std::string asOfCaptionSuffix(const AppState& state) {
  if (!state.asOf) return {};
  const DrawDate date = dateOfDraw(*state.asOf);
  return " - as of " + std::string(date.weekdayName) + " " + std::string(monthName(date.month)) +
         " " + std::to_string(date.day) + ", " + std::to_string(date.year) + " (draw " +
         std::to_string(*state.asOf) + ")";
}

std::string needsEveryDrawProblem(const AppState& state, std::string_view what) {
  if (!state.asOf) return {};
  return std::string(what) + " needs every draw, and the program shows the draws as of draw " +
         std::to_string(*state.asOf) + " of " + std::to_string(state.store.lastDrawIndex()) +
         ": press End on the main window to show them all first";
}

}  // namespace mirrabel
