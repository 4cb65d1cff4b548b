#pragma once

#include "history/TwoYearTable.h"
#include "platform/DrawContext.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::RegressionAnalyzer: regression and correlation of the tested number over the five
// periods.
class RegressionAnalyzerScreen final : public AnalysisScreen {
 public:
  RegressionAnalyzerScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

// The whole picture for the tested number, recomputed from the table: the screen's
// paint, callable without a window.
void paintRegressionAnalyzer(gfx::DrawContext& dc, const AppState& state);

}  // namespace mirrabel
