#pragma once

#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "shell/core/AppState.h"
#include "shell/core/ScreenModes.h"

namespace mirrabel {

// Builds the screen of `mode` over `parent` and shows it; its constructor
// makes `mode` the ScreenMode and sets its starting values. The main mode
// has no screen to build: nothing happens.
void openScreen(ui::WindowSystem& system, AppState& state, ScreenMode mode, ui::Window& parent);

}  // namespace mirrabel
