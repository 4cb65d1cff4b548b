#pragma once

#include <cstdint>

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::Patterns: the last two years' draws as marks, one row per number; a click on
// a number's row makes it the tested ("indicated") number.
class PatternsScreen final : public AnalysisScreen {
 public:
  PatternsScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  // The indicated number and every mark, the indicated number's in yellow.
  void paintChange(gfx::DrawContext& dc, const AppState& state) const override;
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  void onLeftButtonDown(Point client) override;
};

}  // namespace mirrabel
