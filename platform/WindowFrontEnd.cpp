/*
 * Repeats one round in a fixed order: pending work is handled before the screen is composed, so
 * the picture shown already reflects the input of the round before.
 */
#include "platform/WindowFrontEnd.h"

#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui {

void runMessageLoop(WindowSystem& system, WindowFrontEnd& frontEnd) {
  for (;;) {
    system.processPending();
    if (system.hasQuit()) return;
    const Window* active = system.activeScreen();
    frontEnd.present(system.compose(), active != nullptr ? active->caption() : std::string());
    if (!frontEnd.waitForInput(system)) {
      system.quit();
      system.processPending();
      return;
    }
  }
}

}  // namespace mirrabel::ui
