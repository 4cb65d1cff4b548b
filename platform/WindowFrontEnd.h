#pragma once

#include <string_view>

#include "platform/Surface.h"

namespace mirrabel::ui {

class WindowSystem;

// Shows the composed screen and feeds user input to the window system. The
// SDL2 front end opens a real window; the headless one has no display.
class WindowFrontEnd {
 public:
  virtual ~WindowFrontEnd() = default;

  // `title`: the caption of the active screen.
  virtual void present(const gfx::Surface& screen, std::string_view title) = 0;
  // Blocks until there is input, hands all of it to the system and returns
  // true; false when no more input will come. The user closing the window is
  // input: it goes to WindowSystem::quit, which may ask before it ends.
  virtual bool waitForInput(WindowSystem& system) = 0;
};

// The message loop: handle everything pending, show the screen, wait for
// input, until the main window is destroyed or the front end has no more
// input (the program then ends as on a quit, with no one left to ask).
void runMessageLoop(WindowSystem& system, WindowFrontEnd& frontEnd);

}  // namespace mirrabel::ui
