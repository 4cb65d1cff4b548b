#include "screens/DateSelectionScreen.h"

#include "history/Calendar.h"
#include "history/TwoYearTable.h"
#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr ScreenMode kFrequencyChartDates = 5;
constexpr ScreenMode kEntryDates = 7;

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
  addButtonAt(1020, openButtonText(mode), 318, 310, 310, 60);
  addButtonAt(1013, "Exit", 318, 370, 310, 60);
  addButtonAt(1021, "1 Draw Back", 10, 310, 150, 40);
  addButtonAt(1023, "8 Draws Back", 10, 350, 150, 40);
  if (mode != kEntryDates) addButtonAt(1025, "First Entered Draw", 10, 390, 150, 40);
  addButtonAt(1022, "1 Draw Ahead", 160, 310, 150, 40);
  addButtonAt(1024, "8 Draws Ahead", 160, 350, 150, 40);
  if (mode == kEntryDates) {
    addButtonAt(1026, "Last Entered Draw", 10, 390, 300, 40);
  } else {
    addButtonAt(1026, "Last Entered Draw", 160, 390, 150, 40);
  }

  if (mode == kFrequencyChartDates) {
    state.selectedDraw = static_cast<std::int16_t>(state.store.lastDrawIndex());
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
