#pragma once

#include "shell/AnalysisScreen.h"

namespace mirrabel {

// Mode 9: how many draws the tested number lets pass before it is drawn
// again, as a 10 x 10 table of skip lengths for the selected period.
class SkippingHabitScreen final : public AnalysisScreen {
 public:
  static constexpr ScreenMode kMode = 9;
  static constexpr int kRefreshCommand = 11117;
  static constexpr int kNumberDownButton = 1015;
  static constexpr int kNumberUpButton = 1016;
  static constexpr int kExitButton = 1013;

  SkippingHabitScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

  int refreshCommand() const override { return kRefreshCommand; }
  // Recounts the skips and writes the tested number, every cell and the
  // period's label over the old ones.
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
