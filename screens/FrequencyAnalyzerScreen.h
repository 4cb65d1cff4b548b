#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::FrequencyAnalyzer: how often each number was drawn in the selected period.
class FrequencyAnalyzerScreen final : public AnalysisScreen {
 public:
  FrequencyAnalyzerScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

}  // namespace mirrabel
