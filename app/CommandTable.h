#pragma once

#include <vector>

#include "app/ProgramServices.h"
#include "app/ScreenTable.h"
#include "core/AppState.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

class Handlers;

// What a handler works on: the program's handlers, their working values,
// services and window system, and the window that got the command (the
// screen whose button, menu, click or key sent it).
struct CommandContext {
  Handlers& handlers;
  AppState& state;
  ProgramServices& services;
  ui::WindowSystem& system;
  ProgramWindow& window;
};

// Looks the command up in the one table that every window shares and runs its
// handler when the row of the current mode (app/ScreenTable.h) answers
// it. Returns whether the command was taken: false for a number the table
// lacks, so that a command without a source goes on up the parent chain.
bool dispatchCommand(int command, CommandContext& context);

// The same for the command that `window` received (Handlers::command). A
// window beneath the top-most screen runs no handler: it takes the commands
// the table knows and does nothing.
bool dispatchWindowCommand(int command, ProgramWindow& window, Handlers& handlers);

// Every command the table or a row knows, by range: for the event fuzzer,
// which sends these and the numbers beside them.
std::vector<CommandRange> knownCommandRanges();

}  // namespace mirrabel
