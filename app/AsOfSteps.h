#pragma once

#include <optional>

#include "base/Result.h"
#include "core/AppState.h"
#include "platform/Key.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Makes draw `n` the as-of draw from the main window, with no screen over
// it: the main window's caption says so and it repaints. Refused, changing
// nothing, outside 1..the newest draw or while a screen is open.
Result<void> showAsOf(AppState& state, ui::WindowSystem& system, DrawIndex n);

// The as-of draw that a key of the main window steps to: Ctrl+Left and
// Ctrl+Right one draw, Ctrl+Up and Ctrl+Down eight, Home the first draw and
// End the newest; none for any other key.
std::optional<DrawIndex> asOfStepOfKey(const AppState& state, ui::Key key);

}  // namespace mirrabel
