#pragma once

#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Shows or hides what chance alone would show on every screen, and repaints
// every window of the program with it.
void showChance(AppState& state, ui::WindowSystem& system, bool shown);

}  // namespace mirrabel
