#pragma once

#include "core/AppState.h"
#include "core/CommandIds.h"
#include "core/ScreenModes.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

// A screen of one analysis: 640 x 480 over the main window (or, for the second
// screens, over the date-selection screen that opened it), with the caption
// and menu of its mode and no close box: only its exit button closes it.
class AnalysisScreen : public ProgramWindow {
 public:
  AnalysisScreen(ui::WindowSystem& system, ScreenInput& input, ScreenMode mode, ui::Window& parent)
      : ProgramWindow(system, input, mode, &parent, ui::CloseBox::No) {}
};

}  // namespace mirrabel
