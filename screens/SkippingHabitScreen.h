#pragma once

#include "analysis/SkipHistogram.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::SkippingHabit: how many draws the tested number lets pass before it is drawn
// again, as a 10 x 10 table of skip lengths for the selected period.
class SkippingHabitScreen final : public AnalysisScreen {
 public:
  SkippingHabitScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

  // Recounts the skips and writes the tested number, every cell and the
  // period's label over the old ones.
  void paintChange(gfx::DrawContext& dc, const AppState& state) const override;

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;

 private:
  // Each cell's expected count beside its count, and the gap test.
  static void drawChance(gfx::DrawContext& dc, const AppState& state,
                         const SkipHistogram& histogram);
};

}  // namespace mirrabel
