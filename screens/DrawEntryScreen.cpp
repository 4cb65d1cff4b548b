#include "screens/DrawEntryScreen.h"

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

DrawEntryScreen::DrawEntryScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent)
    : AnalysisScreen(system, state, 13, parent),
      entryDraft_(EntryDraft::ofRow(state.store.table(), state.entryRow)) {
  addButtonAt(1000, "Save New Data and Exit", 353, 67, 279, 80);
  addButtonAt(1012, "Exit without Saving", 353, 356, 279, 80);
}

void DrawEntryScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  refresh();
}

void DrawEntryScreen::refresh() {}

}  // namespace mirrabel
