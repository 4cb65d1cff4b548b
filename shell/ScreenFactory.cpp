/*
 * Maps a screen mode to the screen class that shows it and asks the window system to open that
 * class over the given parent. The mode itself is handed on only where one class serves several
 * modes. Nothing is returned, so the caller is not told whether a screen was opened.
 */
#include "shell/ScreenFactory.h"

#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/DateSelectionScreen.h"
#include "screens/DrawEntryScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/OverdueChartScreen.h"
#include "screens/PatternsScreen.h"
#include "screens/RandomNumbersScreen.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "screens/SkippingHabitScreen.h"
#include "screens/TrendGraphScreen.h"

namespace mirrabel {

void openScreen(ui::WindowSystem& system, AppState& state, ScreenMode mode, ui::Window& parent) {
  switch (mode) {
    case 1:
      system.open<FrequencyAnalyzerScreen>(state, parent);
      break;
    case 2:
      system.open<RegressionAnalyzerScreen>(state, parent);
      break;
    case 3:
      system.open<ConjunctionAnalyzerScreen>(state, parent);
      break;
    case 4:
      system.open<OverdueChartScreen>(state, parent);
      break;
    // One class serves the three date-selection modes, so it is told which of them to be.
    case 5:
    case 7:
    case 8:
      system.open<DateSelectionScreen>(state, parent, mode);
      break;
    case 6:
      system.open<PatternsScreen>(state, parent);
      break;
    case 9:
      system.open<SkippingHabitScreen>(state, parent);
      break;
    case 10:
      system.open<RandomNumbersScreen>(state, parent);
      break;
    case 11:
      system.open<FrequencyChartScreen>(state, parent);
      break;
    case 12:
      system.open<TrendGraphScreen>(state, parent);
      break;
    case 13:
      system.open<DrawEntryScreen>(state, parent);
      break;
    // Mode 0 and kNoMode come here and open nothing; the lookups in ScreenModes give kNoMode when
    // no screen fits.
    default:
      break;
  }
}

}  // namespace mirrabel
