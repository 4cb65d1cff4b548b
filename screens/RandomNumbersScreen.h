#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// Mode 10: the current random set in six coloured boxes, ascending, in a
// block font of its own.
class RandomNumbersScreen final : public AnalysisScreen {
 public:
  RandomNumbersScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

}  // namespace mirrabel
