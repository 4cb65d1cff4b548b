/*
 * Writes the program's working values as one line of JSON built by hand. stateJson turns each
 * value into finished JSON text first, then joins names and values with commas, and adds two
 * optional fields at the end only when they apply.
 */
#include "app/StateJson.h"

#include <optional>
#include <string>
#include <utility>

#include "analysis/EntryDraft.h"
#include "platform/Dialog.h"
#include "platform/JsonString.h"
#include "platform/Window.h"

namespace mirrabel {

namespace {

// The cast lets any element type that converts to int print as a plain number. An empty range
// gives "[]".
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

}  // namespace

std::string stateJson(const AppState& state, const ui::WindowSystem& system) {
  const DrawHistory& history = state.store.history();
  const std::optional<EntryDraft>& draft = state.entryDraft;
  const ui::Window* active = system.activeScreen();
  const ui::Dialog* dialog = system.activeDialog();

  auto number = [](int value) { return std::to_string(value); };
  // Takes a pointer so that a missing window or dialog becomes a bare null, distinct from an empty
  // caption, which becomes a quoted empty string.
  auto textOrNull = [](const std::string* text) { return text ? jsonString(*text) : "null"; };

  std::string windows = "[";
  for (const ui::Window* window : system.windows()) {
    // Longer than the opening bracket means a window is already written, so a comma is due.
    if (windows.size() > 1) windows += ",";
    windows += "{\"caption\":" + jsonString(window->caption()) +
               ",\"greyed\":" + jsonArray(window->greyedCommands()) + "}";
  }
  windows += "]";

  // The values are JSON already and go out unescaped, so a new text field has to pass through
  // jsonString here. The order of this table is the order in the output.
  const std::pair<const char*, std::string> fields[] = {
      {"screenMode", number(modeNumber(state.screenMode))},
      {"testedNumber", number(state.testedNumber)},
      {"selectedPeriod", number(state.selectedPeriod)},
      {"selectedDraw", number(state.selectedDraw)},
      {"entryRow", number(state.entryRow)},
      {"chance", state.chanceShown ? "true" : "false"},
      {"lastDrawIndex", number(history.lastDrawIndex())},
      {"ringHead", number(history.ringHead)},
      {"ringLaps", number(history.ringLaps)},
      {"randomSet", jsonArray(state.randomSet)},
      {"entryDraft", draft ? jsonArray(draft->slots()) : "null"},
      {"selectedDateText", jsonString(state.selectedDateText)},
      {"selectedDateLabel", jsonString(state.selectedDateLabel)},
      {"caption", textOrNull(active != nullptr ? &active->caption() : nullptr)},
      {"dialog", textOrNull(dialog != nullptr ? &dialog->caption() : nullptr)},
      {"dialogTemplate", textOrNull(dialog != nullptr ? &dialog->templateName() : nullptr)},
      {"windows", windows},
  };
  std::string out = "{";
  for (const auto& [name, value] : fields) {
    // The same length test as for the windows: only the first field finds nothing but the brace.
    if (out.size() > 1) out += ",";
    out += jsonString(name) + ":" + value;
  }
  // Only while the program looks back from an earlier draw, so that a state
  // with every draw shown reads as it always has.
  if (state.asOf) out += ",\"asOfDraw\":" + number(*state.asOf);
  // Only while the My Tickets screen shows a ticket, for the same reason.
  if (state.ticketBook && !state.selectedTicket.empty()) {
    out += ",\"selectedTicket\":" + jsonString(state.selectedTicket);
  }
  return out + "}\n";
}

}  // namespace mirrabel
