#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::RegressionAnalyzer: regression and correlation of the tested number over the five
// periods.
class RegressionAnalyzerScreen final : public AnalysisScreen {
 public:
  RegressionAnalyzerScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
