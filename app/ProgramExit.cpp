#include "app/ProgramExit.h"

#include "app/ScreenTable.h"
#include "platform/Dialog.h"

namespace mirrabel {

void exitThroughScreens(AppState& state, ui::WindowSystem& system) {
  while (ui::Dialog* dialog = system.activeDialog()) dialog->close();
  while (!system.hasQuit()) {
    ui::Window* screen = system.activeScreen();
    if (screen == nullptr) return;
    system.sendCommandTo(*screen, screenRow(state.screenMode).closedBy);
    // An exit that left its screen open would be tried for ever; the caller
    // closes what is left.
    if (screen->isOpen()) return;
  }
}

}  // namespace mirrabel
