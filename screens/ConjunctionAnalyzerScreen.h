#pragma once

#include <cstdint>

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::ConjunctionAnalyzer: how often each number was drawn together with the tested number.
// A left click over a number's column makes it the tested number.
class ConjunctionAnalyzerScreen final : public AnalysisScreen {
 public:
  ConjunctionAnalyzerScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  void onLeftButtonDown(Point client) override;
};

}  // namespace mirrabel
