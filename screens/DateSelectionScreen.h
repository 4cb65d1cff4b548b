#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "history/Calendar.h"
#include "platform/DrawContext.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// What tells the three date-selection screens apart beyond their rows.
struct DateScreenLook {
  std::string_view openButton;  // the text of cmd::kViewSelection
  int promptX;
  std::string_view prompt;
  bool firstDrawButton;  // "First Entered Draw", with "Last Entered Draw" beside it
};

// The date-selection modes (FrequencyChartDates, EntryDates, TrendGraphDates):
// a month calendar on which the user steps through the draws to pick one, and
// the button (cmd::kViewSelection) that opens the analysis of that draw as a
// second screen. What the steps move (selectedDraw or entryRow) is the row's,
// given when it opens.
class DateSelectionScreen final : public AnalysisScreen {
 public:
  DateSelectionScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent,
                      ScreenMode mode, const DateScreenLook& look, DateSelection selects);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  void paintChange(gfx::DrawContext& dc, const AppState& state) const override;
  // A click on a day of the calendar that holds a draw in the screen's range
  // selects that draw, as stepping there with the buttons would.
  void onLeftButtonDown(Point client) override;
  // Left and Right step one draw, Up and Down eight, as the step buttons do.
  bool onKeyDown(ui::Key key) override;

 private:
  const DateScreenLook& look_;
  // What its steps move: its row's.
  DateSelection selects_;
};

// The whole picture of a date screen: panels, calendar lines and weekday
// names, then the selection as refreshSelectedDate draws it.
void paintDateSelection(gfx::DrawContext& dc, const DateScreenLook& look, DateSelection selects,
                        const AppState& state);

// The selected draw's month, day mark, date and numbers, drawn over the old ones.
void refreshSelectedDate(gfx::DrawContext& dc, DateSelection selects, const AppState& state);

// The day of the calendar cell under a client point, while the screen shows
// the month of `shown`; empty beside the day cells or on a cell outside the month.
std::optional<std::chrono::sys_days> calendarDayAt(Point client, const DrawDate& shown);

}  // namespace mirrabel
