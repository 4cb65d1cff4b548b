#pragma once

#include "platform/DrawContext.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// Mode 11, over the frequency-chart date screen: counts of every number from the first draw to
// selectedDraw.
class FrequencyChartScreen final : public AnalysisScreen {
 public:
  FrequencyChartScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

// The whole chart of draws 1..selectedDraw, counted afresh.
void paintFrequencyChart(gfx::DrawContext& dc, const AppState& state);

}  // namespace mirrabel
