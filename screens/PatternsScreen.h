#pragma once

#include <cstdint>

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 6: the last two years' draws as marks, one row per number; a click on
// a number's row makes it the tested ("indicated") number.
class PatternsScreen final : public AnalysisScreen {
 public:
  static constexpr ScreenMode kMode = 6;
  static constexpr int kRefreshCommand = 11116;
  static constexpr int kExitButton = 1013;

  PatternsScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

  int refreshCommand() const override { return kRefreshCommand; }
  // Applies a pending click, then shows the indicated number and redraws
  // every mark, the indicated number's in yellow.
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;
  void onLeftButtonDown(gfx::Point client) override;

 private:
  // The y of a click on a number row that no refresh has used yet; -1: none.
  std::int16_t lastClickY_ = -1;
};

}  // namespace mirrabel
