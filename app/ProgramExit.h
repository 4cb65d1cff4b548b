#pragma once

#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Ends the program the way the user would, from whatever is open: open
// dialogs end as with Cancel, then each screen from the top down closes
// through its own exit (which restores the mode and the menu items beneath),
// and last the main window closes through Exit Program.
void exitThroughScreens(AppState& state, ui::WindowSystem& system);

}  // namespace mirrabel
