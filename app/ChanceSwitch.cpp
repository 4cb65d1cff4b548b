#include "app/ChanceSwitch.h"

#include "screens/ProgramWindow.h"

namespace mirrabel {

void showChance(AppState& state, bool shown) {
  state.chanceShown = shown;
  // The skipping table's paint leaves what it does not draw as it was.
  for (ProgramWindow* window : state.windows) window->eraseAndInvalidate();
}

}  // namespace mirrabel
