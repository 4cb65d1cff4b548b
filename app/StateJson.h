#pragma once

#include <string>

#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// The working values as one JSON object and a newline: the selections, the
// store's ring and size, the random set, the entry draft (null when no entry
// screen is open), the date texts, the active screen's caption, the open
// dialog's caption and template name (or null), and every open window other than dialogs,
// bottom to top, with the sorted commands greyed in its menu.
std::string stateJson(const AppState& state, const ui::WindowSystem& system);

}  // namespace mirrabel
