#pragma once

#include "analysis/SkipHistogram.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::SkippingHabit: how many draws the tested number lets pass before it is drawn
// again, as a 10 x 10 table of skip lengths for the selected period.
class SkippingHabitScreen final : public AnalysisScreen {
 public:
  SkippingHabitScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

  int refreshCommand() const override { return cmd::kSkippingRefresh; }
  // Recounts the skips and writes the tested number, every cell and the
  // period's label over the old ones.
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;

 private:
  // Each cell's expected count beside its count, and the gap test.
  void drawChance(gfx::DrawContext& dc, const SkipHistogram& histogram) const;
};

}  // namespace mirrabel
