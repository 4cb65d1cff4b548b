#pragma once

#include <cstdint>

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::Patterns: the last two years' draws as marks, one row per number; a click on
// a number's row makes it the tested ("indicated") number.
class PatternsScreen final : public AnalysisScreen {
 public:
  PatternsScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

  // Applies a pending click, then shows the indicated number and redraws
  // every mark, the indicated number's in yellow.
  void refreshView(gfx::DrawContext& dc, const AppState& state) const override;

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  void onLeftButtonDown(Point client) override;
};

}  // namespace mirrabel
