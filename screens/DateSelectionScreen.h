#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Modes 5, 7 and 8: a month calendar on which the user steps through the
// draws to pick one, and the button (1020) that opens the analysis of that
// draw as a second screen. Screens 5 and 8 select `selectedDraw`, screen 7
// selects `entryRow`.
class DateSelectionScreen final : public AnalysisScreen {
 public:
  // `mode` is 5, 7 or 8; the selection starts at that screen's starting value.
  DateSelectionScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent,
                      ScreenMode mode);

  int refreshCommand() const override { return 11115; }
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
