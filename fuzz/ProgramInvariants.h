#pragma once

#include <string>

#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel::fuzz {

// Empty while the running program is consistent, else the first thing found
// wrong, in one line:
// - the open windows are the screens of the screen mode, each over the one
//   it lies over, and an open dialog belongs to one of them;
// - the tested number lies in 1..51, the period in 0..6, the selected draw in
//   1..lastDrawIndex and the entry row in 1..209 (each may still be 0 on a
//   screen that does not use it), the random set in 1..51, the draft of an
//   open entry screen holds distinct ascending numbers after its empty slots;
// - the store keeps every invariant of the history and its two-year table is
//   the one built from it;
// - the main window's About and help items are greyed exactly while a screen
//   is open, a date screen's Go Back, Go Forward and help items exactly while
//   its second screen is open, and nothing else is greyed.
// A program that has ended (the main window destroyed) has nothing to check.
std::string findProgramFault(const AppState& state, const ui::WindowSystem& system);

}  // namespace mirrabel::fuzz
