#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 10: the current random set in six coloured boxes.
class RandomNumbersScreen final : public AnalysisScreen {
 public:
  RandomNumbersScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
