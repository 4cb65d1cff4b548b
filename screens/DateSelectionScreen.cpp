#include "screens/DateSelectionScreen.h"

#include "history/Calendar.h"
#include "history/TwoYearTable.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr ScreenMode kFrequencyChartDates = ScreenMode::FrequencyChartDates;
constexpr ScreenMode kEntryDates = ScreenMode::EntryDates;

const char* openButtonText(ScreenMode mode) {
  switch (mode) {
    case kFrequencyChartDates:
      return "View Chart";
    case kEntryDates:
      return "Enter/Change Data";
    default:
      return "View Graph";
  }
}

}  // namespace

DateSelectionScreen::DateSelectionScreen(ui::WindowSystem& system, AppState& state,
                                         ui::Window& parent, ScreenMode mode)
    : AnalysisScreen(system, state, mode, parent) {
  addButtonAt(cmd::kViewSelection, openButtonText(mode), 318, 310, 310, 60);
  addButtonAt(cmd::kExitScreen, "Exit", 318, 370, 310, 60);
  addButtonAt(cmd::kOneDrawBack, "1 Draw Back", 10, 310, 150, 40);
  addButtonAt(cmd::kEightDrawsBack, "8 Draws Back", 10, 350, 150, 40);
  if (mode != kEntryDates)
    addButtonAt(cmd::kFirstEnteredDraw, "First Entered Draw", 10, 390, 150, 40);
  addButtonAt(cmd::kOneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40);
  addButtonAt(cmd::kEightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40);
  if (mode == kEntryDates) {
    addButtonAt(cmd::kLastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40);
  } else {
    addButtonAt(cmd::kLastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40);
  }

  if (mode == kFrequencyChartDates) {
    state.selectedDraw = state.store.lastDrawIndex();
  } else if (mode == kEntryDates) {
    state.entryRow = kTableRows;
  } else {
    state.selectedDraw = 1;
  }
}

void DateSelectionScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  refresh();
}

void DateSelectionScreen::refresh() {
  AppState& values = state();
  const DrawIndex shown =
      mode() == kEntryDates ? values.store.drawIndexOfRow(values.entryRow) : values.selectedDraw;
  values.selectedDateText = dateText(shown);
  values.selectedDateLabel = selectedDateLabel(values.selectedDateText, values.selectedDraw);
}

}  // namespace mirrabel
