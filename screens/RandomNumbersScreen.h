#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 10: the current random set in six coloured boxes, ascending, in a
// block font of its own.
class RandomNumbersScreen final : public AnalysisScreen {
 public:
  static constexpr ScreenMode kMode = 10;
  static constexpr int kGenerateButton = 1019;
  static constexpr int kExitButton = 1013;

  RandomNumbersScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  // Sorts the program's random set in place, then draws it.
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
