#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::TrendGraph, over the trend-graph date screen: the tested number's running balance
// from selectedDraw.
class TrendGraphScreen final : public AnalysisScreen {
 public:
  TrendGraphScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
