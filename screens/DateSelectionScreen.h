#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// The date-selection modes (FrequencyChartDates, EntryDates, TrendGraphDates):
// a month calendar on which the user steps through the draws to pick one, and
// the button (cmd::kViewSelection) that opens the analysis of that draw as a
// second screen. The frequency-chart and trend-graph date screens select
// `selectedDraw`, the entry date screen selects `entryRow`.
class DateSelectionScreen final : public AnalysisScreen {
 public:
  // `mode` is a date-selection mode; the selection starts at that screen's starting value.
  DateSelectionScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent,
                      ScreenMode mode);

  int refreshCommand() const override { return cmd::kDateRefresh; }
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;
};

}  // namespace mirrabel
