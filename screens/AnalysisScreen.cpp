/*
 * Takes the window's caption and menu from the entry of the given mode and records that mode in
 * the shared state on opening.
 */
#include "screens/AnalysisScreen.h"

#include <string>

#include "resources/Menus.h"

namespace mirrabel {

AnalysisScreen::AnalysisScreen(ui::WindowSystem& system, AppState& state, ScreenMode mode,
                               ui::Window& parent)
    : ProgramWindow(system, state, std::string(screenModeEntry(mode).caption), &parent,
                    menuResource(screenModeEntry(mode).menu), ui::CloseBox::No),
      mode_(mode) {
  state.screenMode = mode;
}

}  // namespace mirrabel
