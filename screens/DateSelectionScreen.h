#pragma once

#include "platform/DrawContext.h"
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

// The whole picture of the date screen of `mode`: panels, calendar lines and
// weekday names, then the selection as refreshSelectedDate draws it.
void paintDateSelection(gfx::DrawContext& dc, ScreenMode mode, AppState& state);

// The selected draw's month, day mark, date and numbers, drawn over the old
// ones; also composes selectedDateText and selectedDateLabel.
void refreshSelectedDate(gfx::DrawContext& dc, ScreenMode mode, AppState& state);

}  // namespace mirrabel
