#pragma once

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Builds the screen of `mode` over `parent` and shows it; its constructor
// makes `mode` the ScreenMode and sets its starting values. The main mode
// has no screen to build: nothing happens.
void openScreen(ui::WindowSystem& system, AppState& state, ScreenMode mode, ui::Window& parent);

}  // namespace mirrabel
