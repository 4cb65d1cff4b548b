#pragma once

#include <cstdint>

#include "analysis/EntryDraft.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::DrawEntry, over the entry date screen: the six numbers of the draw of
// entryRow, to be changed on a grid and saved, or abandoned.
class DrawEntryScreen final : public AnalysisScreen {
 public:
  DrawEntryScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

  // Six slots in ascending order, 0 for an empty slot (all 0 for the next draw).
  const EntryDraft& entryDraft() const { return entryDraft_; }
  const EntryDraft* draftBeingEntered() const override { return &entryDraft_; }

  int refreshCommand() const override;
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;
  void onLeftButtonDown(gfx::Point client) override;
  // The arrows move the focus cell over the numbers (the first arrow shows
  // it); Space and Enter press its number as a click on its cell does.
  bool onKeyDown(ui::Key key) override;
  void onButtonFocusChanged() override;

 private:
  // Toggles the number under the last click, if any, then draws the slots,
  // the selection frames, the message and the focus cell.
  void refreshGrid(gfx::DrawContext& dc);
  // The focus cell shows while the numbers, not a button, take the keys.
  bool numbersHaveTheKeyboard() const;
  // The outline of the focus cell in its own colour, or back in the grid's.
  void drawFocusCell(gfx::DrawContext& dc);

  EntryDraft entryDraft_;
  // The last left click in client pixels; x = kEntryNoClickX once a paint
  // has run, so that the refresh at its end toggles nothing.
  std::int16_t lastClickX_ = 0;
  std::int16_t lastClickY_ = 0;
  // The number under the keyboard's focus cell; hidden until an arrow is pressed.
  int focusCell_ = kLowestNumber;
  bool focusCellShown_ = false;
};

}  // namespace mirrabel
