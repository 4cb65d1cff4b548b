#pragma once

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

  int refreshCommand() const override { return cmd::kEntryGridRefresh; }
  void refresh() override;

 protected:
  void paint(gfx::DrawContext& dc) override;

 private:
  EntryDraft entryDraft_;
};

}  // namespace mirrabel
