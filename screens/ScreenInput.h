#pragma once

#include <string>

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/MenuResource.h"

namespace mirrabel {

class ProgramWindow;

// What a screen may ask of the program above it (app/Handlers.h answers):
// the working values to draw from, read only; its caption and menu bar;
// and the one set of handlers that its input goes to. A screen never
// changes the state itself: its clicks and keys become commands.
class ScreenInput {
 public:
  virtual const AppState& state() const = 0;
  // The caption of a screen of `mode`, with the as-of draw when there is one.
  virtual std::string captionOf(ScreenMode mode) const = 0;
  virtual const ui::MenuResource& menuOf(ScreenMode mode) const = 0;
  // Runs the handler of `command` for `window`; returns whether it was taken.
  virtual bool command(int command, ProgramWindow& window) = 0;

 protected:
  ~ScreenInput() = default;
};

}  // namespace mirrabel
