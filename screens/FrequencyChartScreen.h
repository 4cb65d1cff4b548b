#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 11, over the frequency-chart date screen: counts of every number from the first draw to
// selectedDraw.
class FrequencyChartScreen final : public AnalysisScreen {
 public:
  FrequencyChartScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
