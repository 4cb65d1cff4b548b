#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::OverdueChart: the 'OVERDUE' rating of every number, 0 (hot) to 10 (cold).
class OverdueChartScreen final : public AnalysisScreen {
 public:
  OverdueChartScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

}  // namespace mirrabel
