#include "screens/DrawEntryScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

DrawEntryScreen::DrawEntryScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::DrawEntry, parent),
      entryDraft_(EntryDraft::ofRow(state.store.table(), state.entryRow)) {
  addButtonAt(cmd::kSaveEntry, "Save New Data and Exit", 353, 67, 279, 80);
  addButtonAt(cmd::kExitSecondScreen, "Exit without Saving", 353, 356, 279, 80);
}

void DrawEntryScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  refresh();
}

void DrawEntryScreen::refresh() {}

}  // namespace mirrabel
