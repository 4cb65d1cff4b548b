/*
 * Moves the main window's as-of draw: one function maps a key to the draw it leads to, the other
 * sets that draw and shows it.
 */
#include "app/AsOfSteps.h"

#include <string>

#include "app/ScreenTable.h"
#include "base/Quoted.h"
#include "core/AsOf.h"

namespace mirrabel {

Result<void> showAsOf(AppState& state, ui::WindowSystem& system, DrawIndex n) {
  ui::Window* main = system.mainWindow();
  if (main == nullptr) return Error("the program has no main window");
  if (state.screenMode != ScreenMode::Main) {
    return Error("the as-of draw is chosen on the main window; " +
                 quotedName(system.activeScreen()->caption()) + " is open over it");
  }
  // setAsOf comes before the caption and the repaint, so a refused n returns while both still show
  // the old draw.
  if (Result<void> set = setAsOf(state, n); !set) return set;
  main->setCaption(std::string(screenRow(ScreenMode::Main).caption) + asOfCaptionSuffix(state));
  main->invalidate();
  return {};
}

// It just computes the target from the state and changes nothing; the other keys give none.
std::optional<DrawIndex> asOfStepOfKey(const AppState& state, ui::Key key) {
  switch (key) {
    case ui::Key::CtrlLeft:
      return asOfAfterStep(state, -1);
    case ui::Key::CtrlRight:
      return asOfAfterStep(state, 1);
    case ui::Key::CtrlUp:
      return asOfAfterStep(state, -8);
    case ui::Key::CtrlDown:
      return asOfAfterStep(state, 8);
    case ui::Key::Home:
      return 1;
    case ui::Key::End:
      return state.store.lastDrawIndex();
    default:
      return std::nullopt;
  }
}

}  // namespace mirrabel
