#include "app/ProgramExit.h"

#include "app/CommandTable.h"
#include "core/ScreenModes.h"
#include "platform/Dialog.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

void exitThroughScreens(AppState& state, ui::WindowSystem& system) {
  while (ui::Dialog* dialog = system.activeDialog()) dialog->close();
  while (!system.hasQuit()) {
    auto* screen = dynamic_cast<ProgramWindow*>(system.activeScreen());
    if (screen == nullptr) return;
    CommandContext context{state, system, *screen};
    dispatchCommand(screenModeEntry(state.screenMode).closedBy, context);
    // An exit that left its screen open would be tried for ever; the caller
    // closes what is left.
    if (screen->isOpen()) return;
  }
}

}  // namespace mirrabel
