/*
 * Turns clicks and keys on the number grid into toggle commands, and paints the grid and the
 * draft. The draft itself is never changed here: the handlers get the command, and the result
 * comes back through AppState for paintChange or paintDraft. Only the keyboard's focus cell is
 * state of the screen, and onKeyDown draws its moves at once.
 */
#include "screens/NumberGridScreen.h"

#include <optional>

#include "analysis/FixedDecimal.h"
#include "screens/EntryGridGeometry.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"

namespace mirrabel {

namespace {

constexpr int kSlotBoxWidth = 3;
constexpr int kCellOutlineWidth = 3;
constexpr int kSelectionFrameWidth = 4;
// The keyboard's focus cell: its outline in a colour no other part of the
// screen has.
constexpr gfx::Color kFocusCellColor = palette::magenta;

}  // namespace

// A press on a number's cell asks the handlers to toggle it in the draft.
void NumberGridScreen::onLeftButtonDown(Point client) {
  // An accepted click may still hit no cell; then entryCellNumber is empty and nothing is sent.
  if (!entryClickAccepted(client.x, client.y)) return;
  if (const std::optional<int> number = entryCellNumber(client.x, client.y)) {
    sendToHandlers(cmd::entryNumberCommand(*number));
  }
}

bool NumberGridScreen::onKeyDown(ui::Key key) {
  if (key == ui::Key::Space || key == ui::Key::Enter) {
    // Until an arrow has shown the focus cell, these keys are declined; otherwise they would
    // toggle number 1 with nothing on the screen to tell the user.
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
    // The old cell gets the grid's colour back before focusCell_ changes, since the outline's
    // place is computed from it. The first arrow skips this step and the move: it only shows the
    // cell where it stands, at 1 to begin with.
    drawFrame(dc, entryCellOutline(focusCell_), kCellOutlineWidth, palette::darkBlue);
    focusCell_ = entryCellNextTo(focusCell_, *step);
  }
  focusCellShown_ = true;
  drawFrame(dc, entryCellOutline(focusCell_), kCellOutlineWidth, kFocusCellColor);
  return true;
}

void NumberGridScreen::onButtonFocusChanged() {
  // The focus cell changes colour as the keyboard passes between the buttons and the numbers; its
  // position is kept.
  if (!focusCellShown_) return;
  gfx::DrawContext dc = drawingContext();
  drawFocusCell(dc);
}

std::string NumberGridScreen::focusText() const {
  if (!numbersHaveTheKeyboard()) return AnalysisScreen::focusText();
  const std::optional<EntryDraft>& draft = state().entryDraft;
  const bool chosen = draft && draft->holds(focusCell_);
  return "Number " + std::to_string(focusCell_) + (chosen ? ", chosen" : "");
}

bool NumberGridScreen::numbersHaveTheKeyboard() const {
  return focusCellShown_ && focusedButton() == nullptr;
}

void NumberGridScreen::drawFocusCell(gfx::DrawContext& dc) const {
  drawFrame(dc, entryCellOutline(focusCell_), kCellOutlineWidth,
            numbersHaveTheKeyboard() ? kFocusCellColor : palette::darkBlue);
}

void NumberGridScreen::paintGrid(gfx::DrawContext& dc) const {
  for (int slot = 1; slot <= 6; ++slot) {
    // The filled box clears its slot, so any slot text has to be written after this.
    drawFilledRectangle(dc, entrySlotBox(slot), kSlotBoxWidth, palette::red);
  }
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    drawFrame(dc, entryCellOutline(number), kCellOutlineWidth, palette::darkBlue);
    drawText(dc, entryCellTextAt(number), fixedDecimal(number, 0, 2), palette::darkBlue);
  }
}

// The toggle took a held number out (deselect), put another into the lowest
// empty slot (select), or ignored a seventh: its frame goes first, then the
// slots as they are now.
void NumberGridScreen::paintChange(gfx::DrawContext& dc, const AppState& state) const {
  if (const std::optional<EntryToggle>& toggle = state.entryToggle) {
    switch (toggle->result) {
      case EntryDraft::Toggle::Deselected:
        // The frame is painted over in the background colour. paintDraft frames only held numbers
        // and would leave the old frame standing.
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

void NumberGridScreen::paintDraft(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  const EntryDraft draft = state.entryDraft.value_or(EntryDraft{});
  for (int slot = 1; slot <= 6; ++slot) {
    drawText(dc, entrySlotTextAt(slot), entrySlotText(draft.slot(slot)), palette::blue);
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const Number number = draft.slot(slot);
    // 0 marks an empty slot, which has no cell to frame.
    if (number != 0) {
      drawFrame(dc, entrySelectionFrame(number), kSelectionFrameWidth, palette::red);
    }
  }
  paintDraftMessage(dc, state);
  // The focus cell comes last, so that no slot text, selection frame or message is drawn over it.
  if (numbersHaveTheKeyboard()) drawFocusCell(dc);
}

}  // namespace mirrabel
