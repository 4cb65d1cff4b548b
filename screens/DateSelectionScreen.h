#pragma once

#include <chrono>
#include <optional>

#include "history/Calendar.h"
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
  // A click on a day of the calendar that holds a draw in the screen's range
  // selects that draw, as stepping there with the buttons would.
  void onLeftButtonDown(gfx::Point client) override;
  // Left and Right step one draw, Up and Down eight, as the step buttons do.
  bool onKeyDown(ui::Key key) override;
};

// The whole picture of the date screen of `mode`: panels, calendar lines and
// weekday names, then the selection as refreshSelectedDate draws it.
void paintDateSelection(gfx::DrawContext& dc, ScreenMode mode, AppState& state);

// The selected draw's month, day mark, date and numbers, drawn over the old
// ones; also composes selectedDateText and selectedDateLabel.
void refreshSelectedDate(gfx::DrawContext& dc, ScreenMode mode, AppState& state);

// The day of the calendar cell under a client point, while the screen shows
// the month of `shown`; empty beside the day cells or on a cell outside the month.
std::optional<std::chrono::sys_days> calendarDayAt(gfx::Point client, const DrawDate& shown);

}  // namespace mirrabel
