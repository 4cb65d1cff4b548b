#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::FrequencyChart, over the frequency-chart date screen: counts of every number from the
// first draw to selectedDraw.
class FrequencyChartScreen final : public AnalysisScreen {
 public:
  FrequencyChartScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
