#pragma once

#include "screens/NumberGridScreen.h"

namespace mirrabel {

// ScreenMode::DrawEntry, over the entry date screen: the six numbers of the
// draw of entryRow (the program's entryDraft), to be changed on a grid and
// saved, or abandoned.
class DrawEntryScreen final : public NumberGridScreen {
 public:
  DrawEntryScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  // Whether the draft is a whole draw that can be saved.
  void paintDraftMessage(gfx::DrawContext& dc, const AppState& state) const override;
};

}  // namespace mirrabel
