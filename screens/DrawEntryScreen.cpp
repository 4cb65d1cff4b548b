#include "screens/DrawEntryScreen.h"

#include <optional>
#include <string_view>

#include "analysis/FixedDecimal.h"
#include "history/TwoYearTable.h"
#include "screens/EntryGridGeometry.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr Rect kInstructionBox{355, 208, 630, 296};
constexpr int kInstructionBoxWidth = 5;
constexpr int kSlotBoxWidth = 3;
constexpr int kCellOutlineWidth = 3;
constexpr int kSelectionFrameWidth = 4;
// The keyboard's focus cell: its outline in a colour no other part of the
// screen has.
constexpr gfx::Color kFocusCellColor = palette::magenta;

constexpr std::string_view kValidMessage = "    Data is VALID and CAN be Saved   ";
constexpr std::string_view kInvalidMessage = "Data is INVALID and CAN'T be Saved";
// Right of the longest date text (x 80..275), on its line; nothing else is
// drawn between x 276 and the frame.
constexpr Point kFutureDateWarningAt{290, 33};
constexpr std::string_view kFutureDateWarning = "Warning: date lies beyond the next draw";

}  // namespace

DrawEntryScreen::DrawEntryScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::DrawEntry, parent) {
  addButton(cmd::kSaveEntry, "Save New Data and Exit", Rect::ofSize(353, 67, 279, 80));
  addButton(cmd::kExitSecondScreen, "Exit without Saving", Rect::ofSize(353, 356, 279, 80));
}

// A press on a number's cell asks the handlers to toggle it in the draft.
void DrawEntryScreen::onLeftButtonDown(Point client) {
  if (!entryClickAccepted(client.x, client.y)) return;
  if (const std::optional<int> number = entryCellNumber(client.x, client.y)) {
    sendToHandlers(cmd::entryNumberCommand(*number));
  }
}

bool DrawEntryScreen::onKeyDown(ui::Key key) {
  if (key == ui::Key::Space || key == ui::Key::Enter) {
    if (!focusCellShown_) return false;
    sendToHandlers(cmd::entryNumberCommand(focusCell_));
    return true;
  }
  std::optional<EntryStep> step;
  if (key == ui::Key::Left) step = EntryStep::Left;
  if (key == ui::Key::Right) step = EntryStep::Right;
  if (key == ui::Key::Up) step = EntryStep::Up;
  if (key == ui::Key::Down) step = EntryStep::Down;
  if (!step) return false;

  gfx::DrawContext dc = drawingContext();
  if (focusCellShown_) {
    drawFrame(dc, entryCellOutline(focusCell_), kCellOutlineWidth, palette::darkBlue);
    focusCell_ = entryCellNextTo(focusCell_, *step);
  }
  focusCellShown_ = true;
  drawFrame(dc, entryCellOutline(focusCell_), kCellOutlineWidth, kFocusCellColor);
  return true;
}

void DrawEntryScreen::onButtonFocusChanged() {
  if (!focusCellShown_) return;
  gfx::DrawContext dc = drawingContext();
  drawFocusCell(dc);
}

std::string DrawEntryScreen::focusText() const {
  if (!numbersHaveTheKeyboard()) return AnalysisScreen::focusText();
  const std::optional<EntryDraft>& draft = state().entryDraft;
  const bool chosen = draft && draft->holds(focusCell_);
  return "Number " + std::to_string(focusCell_) + (chosen ? ", chosen" : "");
}

bool DrawEntryScreen::numbersHaveTheKeyboard() const {
  return focusCellShown_ && focusedButton() == nullptr;
}

void DrawEntryScreen::drawFocusCell(gfx::DrawContext& dc) const {
  drawFrame(dc, entryCellOutline(focusCell_), kCellOutlineWidth,
            numbersHaveTheKeyboard() ? kFocusCellColor : palette::darkBlue);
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

  for (int slot = 1; slot <= 6; ++slot) {
    drawFilledRectangle(dc, entrySlotBox(slot), kSlotBoxWidth, palette::red);
  }
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    drawFrame(dc, entryCellOutline(number), kCellOutlineWidth, palette::darkBlue);
    drawText(dc, entryCellTextAt(number), fixedDecimal(number, 0, 2), palette::darkBlue);
  }
  paintDraft(dc, state);
}

// The toggle took a held number out (deselect), put another into the lowest
// empty slot (select), or ignored a seventh: its frame goes first, then the
// slots as they are now.
void DrawEntryScreen::paintChange(gfx::DrawContext& dc, const AppState& state) const {
  if (const std::optional<EntryToggle>& toggle = state.entryToggle) {
    switch (toggle->result) {
      case EntryDraft::Toggle::Deselected:
        drawFrame(dc, entrySelectionFrame(toggle->number), kSelectionFrameWidth,
                  palette::lightGrey);
        break;
      case EntryDraft::Toggle::Selected:
        drawFrame(dc, entrySelectionFrame(toggle->number), kSelectionFrameWidth, palette::red);
        break;
      case EntryDraft::Toggle::Ignored:
        break;
    }
  }
  paintDraft(dc, state);
}

void DrawEntryScreen::paintDraft(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  const EntryDraft draft = state.entryDraft.value_or(EntryDraft{});
  for (int slot = 1; slot <= 6; ++slot) {
    drawText(dc, entrySlotTextAt(slot), entrySlotText(draft.slot(slot)), palette::blue);
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const Number number = draft.slot(slot);
    if (number != 0) {
      drawFrame(dc, entrySelectionFrame(number), kSelectionFrameWidth, palette::red);
    }
  }
  if (!draft.entryInvalid()) {
    drawText(dc, {62, 114}, kValidMessage, palette::blue);
  } else {
    drawText(dc, {65, 114}, kInvalidMessage, palette::red);
  }
  if (numbersHaveTheKeyboard()) drawFocusCell(dc);
}

}  // namespace mirrabel
