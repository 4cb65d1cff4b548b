#pragma once

#include "platform/DrawContext.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// Mode 12, over the trend-graph date screen: the tested number's running balance from selectedDraw.
class TrendGraphScreen final : public AnalysisScreen {
 public:
  TrendGraphScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
};

// The whole graph of testedNumber over up to 600 draws from selectedDraw.
void paintTrendGraph(gfx::DrawContext& dc, const AppState& state);

}  // namespace mirrabel
