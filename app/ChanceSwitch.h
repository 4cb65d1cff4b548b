#pragma once

#include "core/AppState.h"

namespace mirrabel {

// Shows or hides what chance alone would show on every screen, and repaints
// every window of the program with it.
void showChance(AppState& state, bool shown);

}  // namespace mirrabel
