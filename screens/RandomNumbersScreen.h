#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::RandomNumbers: the current random set in six coloured boxes.
class RandomNumbersScreen final : public AnalysisScreen {
 public:
  RandomNumbersScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
