#pragma once

#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "shell/AppState.h"
#include "shell/ScreenModes.h"

namespace mirrabel {

// Builds the screen of `mode` (1..13) over `parent` and shows it; its
// constructor makes `mode` the ScreenMode and sets its starting values.
void openScreen(ui::WindowSystem& system, AppState& state, ScreenMode mode, ui::Window& parent);

}  // namespace mirrabel
