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

 private:
  // Toggles the number under the last click, if any, then draws the slots,
  // the selection frames and the message.
  void refreshGrid(gfx::DrawContext& dc);

  EntryDraft entryDraft_;
  // The last left click in client pixels; x = kEntryNoClickX once a paint
  // has run, so that the refresh at its end toggles nothing.
  std::int16_t lastClickX_ = 0;
  std::int16_t lastClickY_ = 0;
};

}  // namespace mirrabel
