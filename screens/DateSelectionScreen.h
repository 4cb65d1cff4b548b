#pragma once

#include <string_view>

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
// second screen. What the steps move (selectedDraw or entryRow) is the row's.
class DateSelectionScreen final : public AnalysisScreen {
 public:
  DateSelectionScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent,
                      ScreenMode mode, const DateScreenLook& look);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  void refreshView(gfx::DrawContext& dc, const AppState& state) const override;

 private:
  const DateScreenLook& look_;
};

// The whole picture of a date screen: panels, calendar lines and weekday
// names, then the selection as refreshSelectedDate draws it.
void paintDateSelection(gfx::DrawContext& dc, const DateScreenLook& look, DateSelection selects,
                        const AppState& state);

// The selected draw's month, day mark, date and numbers, drawn over the old ones.
void refreshSelectedDate(gfx::DrawContext& dc, DateSelection selects, const AppState& state);

}  // namespace mirrabel
