#pragma once

#include "core/AppState.h"
#include "platform/Key.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

class Handlers;

// The keys that do the same on every screen: F12 saves the whole screen as a
// picture in the user's pictures folder and says where in a message dialog;
// Ctrl+Q ends the program as closing its window does; B shows or hides what
// chance alone would show. Returns whether the key was one of them.
bool handleShortcutKey(ui::Key key, Handlers& handlers);

}  // namespace mirrabel
