#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::Backtest: each pick method's mean matches a draw against the
// band that chance gives, over the two years or every draw, and the verdict.
class BacktestScreen final : public AnalysisScreen {
 public:
  BacktestScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

}  // namespace mirrabel
