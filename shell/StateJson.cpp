/*
 * Writes the application state and the open windows as one line of JSON. stateJson reads the
 * state, the draw history and the window system without changing them, and builds the object in a
 * fixed order of keys. What is not open, such as a dialog or the entry screen, appears as null, so
 * a reader finds the same keys each time.
 */
#include "shell/StateJson.h"

#include <sstream>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "screens/DrawEntryScreen.h"
#include "shell/Json.h"

namespace mirrabel {

namespace {

// Joins the numbers with commas: 3 and 7 give "[3,7]", and an empty range gives "[]". The cast
// lets enum values through as well.
template <class Numbers>
std::string jsonArray(const Numbers& numbers) {
  std::string out = "[";
  bool first = true;
  for (auto n : numbers) {
    if (!first) out += ",";
    out += std::to_string(static_cast<int>(n));
    first = false;
  }
  return out + "]";
}

// Returns the first entry screen in the order of the window list, or null when none is open; the
// pointer still belongs to the window system.
const DrawEntryScreen* openEntryScreen(const ui::WindowSystem& system) {
  for (ui::Window* window : system.windows()) {
    if (const auto* entry = dynamic_cast<const DrawEntryScreen*>(window)) return entry;
  }
  return nullptr;
}

}  // namespace

std::string stateJson(const AppState& state, const ui::WindowSystem& system) {
  const DrawHistory& history = state.store.history();
  const DrawEntryScreen* entry = openEntryScreen(system);
  const ui::Window* active = system.activeScreen();
  const ui::Dialog* dialog = system.activeDialog();

  // The casts to int below make sure that a char-sized value is written as digits, not as a
  // character.
  std::ostringstream out;
  out << "{\"screenMode\":" << state.screenMode             //
      << ",\"testedNumber\":" << state.testedNumber         //
      << ",\"selectedPeriod\":" << state.selectedPeriod     //
      << ",\"selectedDraw\":" << state.selectedDraw         //
      << ",\"entryRow\":" << state.entryRow                 //
      << ",\"lastDrawIndex\":" << history.lastDrawIndex()   //
      << ",\"ringHead\":" << static_cast<int>(history.ringHead)
      << ",\"ringLaps\":" << static_cast<int>(history.ringLaps)
      << ",\"randomSet\":" << jsonArray(state.randomSet)
      << ",\"entryDraft\":" << (entry != nullptr ? jsonArray(entry->entryDraft()) : "null")
      << ",\"selectedDateText\":" << jsonString(state.selectedDateText)
      << ",\"selectedDateLabel\":" << jsonString(state.selectedDateLabel)
      << ",\"caption\":" << (active != nullptr ? jsonString(active->caption()) : "null")
      << ",\"dialog\":" << (dialog != nullptr ? jsonString(dialog->caption()) : "null")
      << ",\"dialogTemplate\":"
      << (dialog != nullptr ? jsonString(dialog->templateName()) : "null")
      << ",\"windows\":[";
  // The comma goes before each window but the first, as JSON allows none after the last.
  bool first = true;
  for (const ui::Window* window : system.windows()) {
    if (!first) out << ",";
    out << "{\"caption\":" << jsonString(window->caption())
        << ",\"greyed\":" << jsonArray(window->greyedCommands()) << "}";
    first = false;
  }
  out << "]}\n";
  return out.str();
}

}  // namespace mirrabel
