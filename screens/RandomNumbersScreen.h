#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// Mode 10: the current random set in six coloured boxes, ascending, in a
// block font of its own.
class RandomNumbersScreen final : public AnalysisScreen {
 public:
  RandomNumbersScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  // Sorts the program's random set in place, then draws it.
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
