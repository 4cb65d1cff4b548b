#pragma once

#include "platform/DrawContext.h"
#include "shell/AnalysisScreen.h"

namespace mirrabel {

inline constexpr ScreenMode kFrequencyChartDatesMode = 5;
inline constexpr ScreenMode kEntryDatesMode = 7;
inline constexpr ScreenMode kTrendGraphDatesMode = 8;
inline constexpr int kDateSelectionRefresh = 11115;

// Modes 5, 7 and 8: a month calendar on which the user steps through the
// draws to pick one, and the button (1020) that opens the analysis of that
// draw as a second screen. Screens 5 and 8 select `selectedDraw`, screen 7
// selects `entryRow`.
class DateSelectionScreen final : public AnalysisScreen {
 public:
  // `mode` is 5, 7 or 8; the selection starts at that screen's starting value.
  DateSelectionScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent,
                      ScreenMode mode);

  int refreshCommand() const override { return kDateSelectionRefresh; }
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
