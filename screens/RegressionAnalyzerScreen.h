#pragma once

#include "history/TwoYearTable.h"
#include "platform/DrawContext.h"
#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 2: regression and correlation of the tested number over the five periods.
class RegressionAnalyzerScreen final : public AnalysisScreen {
 public:
  static constexpr ScreenMode kMode = 2;
  static constexpr int kNumberDownButton = 1015;
  static constexpr int kNumberUpButton = 1016;
  static constexpr int kExitButton = 1013;

  RegressionAnalyzerScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

// The whole picture for `testedNumber`, recomputed from `table`: the screen's
// paint, callable without a window.
void paintRegressionAnalyzer(gfx::DrawContext& dc, const TwoYearTable& table, int testedNumber);

}  // namespace mirrabel
