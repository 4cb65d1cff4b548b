#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 12, over the trend-graph date screen: the tested number's running balance from selectedDraw.
class TrendGraphScreen final : public AnalysisScreen {
 public:
  TrendGraphScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
