#include "app/ChanceSwitch.h"

#include "app/ScreenTable.h"
#include "platform/Window.h"

namespace mirrabel {

void showChance(AppState& state, ui::WindowSystem& system, bool shown) {
  state.chanceShown = shown;
  // The simulated figures that the open screen then shows.
  makeScreenFigures(state);
  // The skipping table's paint leaves what it does not draw as it was.
  for (ui::Window* window : system.windows()) {
    if (!window->isDialog()) window->eraseAndInvalidate();
  }
}

}  // namespace mirrabel
