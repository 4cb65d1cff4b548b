/*
 * Paints the fixed parts of the draw entry screen: the frame, the instruction box, the date of the
 * draw being entered and the message telling whether the draft can be saved. The grid and the
 * draft itself are painted by the inherited paintGrid and paintDraft, called at the end. The two
 * buttons are added once, at construction, right of the grid, with the instruction box between
 * them.
 */
#include "screens/DrawEntryScreen.h"

#include <string_view>

#include "history/TwoYearTable.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr Rect kInstructionBox{355, 208, 630, 296};
constexpr int kInstructionBoxWidth = 5;

// The blanks pad the shorter text to about the width of the longer one, so that either message can
// cover the other in the same place.
constexpr std::string_view kValidMessage = "    Data is VALID and CAN be Saved   ";
constexpr std::string_view kInvalidMessage = "Data is INVALID and CAN'T be Saved";
// Right of the longest date text (x 80..275), on its line; nothing else is
// drawn between x 276 and the frame.
constexpr Point kFutureDateWarningAt{290, 33};
constexpr std::string_view kFutureDateWarning = "Warning: date lies beyond the next draw";

}  // namespace

DrawEntryScreen::DrawEntryScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : NumberGridScreen(system, input, ScreenMode::DrawEntry, parent) {
  addButton(cmd::kSaveEntry, "Save New Data and Exit", Rect::ofSize(353, 67, 279, 80));
  addButton(cmd::kExitSecondScreen, "Exit without Saving", Rect::ofSize(353, 356, 279, 80));
}

void DrawEntryScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder, kBorderWidth, palette::red);
  drawFilledRectangle(dc, kInstructionBox, kInstructionBoxWidth, palette::red);

  drawText(dc, {373, 224}, "Use  Left Mouse Button  to  Select  or", palette::darkBlue);
  drawText(dc, {373, 244}, "Deselect  Numbers.    Unwanted  Old", palette::darkBlue);
  drawText(dc, {373, 264}, "Numbers Should be First Deselected.", palette::darkBlue);
  drawText(dc, {41, 7}, "Enter New Data for:", palette::darkBlue);
  drawText(dc, {80, 33}, state.selectedDateText, palette::yellow);
  // A warning only: the draw can still be saved.
  if (state.entryRow == kNextDrawRow && state.entryDateBeyondNextDraw) {
    drawText(dc, kFutureDateWarningAt, kFutureDateWarning, palette::red);
  }
  // The grid goes first, so that what the draft adds inside the cells lies over it.
  paintGrid(dc);
  paintDraft(dc, state);
}

void DrawEntryScreen::paintDraftMessage(gfx::DrawContext& dc, const AppState& state) const {
  // With no draft in the state, a default EntryDraft decides which message appears.
  if (!state.entryDraft.value_or(EntryDraft{}).entryInvalid()) {
    drawText(dc, {62, 114}, kValidMessage, palette::blue);
  } else {
    drawText(dc, {65, 114}, kInvalidMessage, palette::red);
  }
}

}  // namespace mirrabel
