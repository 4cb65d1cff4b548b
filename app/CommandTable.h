#pragma once

#include "core/AppState.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

// What a handler works on: the working values, the window system, and the
// window that got the command (the screen whose button or menu sent it, or
// the window a routed refresh reached).
struct CommandContext {
  AppState& state;
  ui::WindowSystem& system;
  ProgramWindow& window;
};

// Looks the command up in the one table that every window shares and runs its
// handler when the row of the current mode (screens/ScreenTable.h) answers
// it. Returns whether the command was taken: false for a number the table
// lacks, so that a command without a source goes on up the parent chain.
bool dispatchCommand(int command, CommandContext& context);

// The same for the command that `window` received; start-up gives it to the
// windows as AppState::dispatchCommand. A window beneath the top-most screen
// runs no handler: it takes the commands the table knows and does nothing.
bool dispatchWindowCommand(int command, ProgramWindow& window);

}  // namespace mirrabel
