#include "screens/DrawEntryScreen.h"

#include <algorithm>

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

DrawEntryScreen::DrawEntryScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent)
    : AnalysisScreen(system, state, 13, parent) {
  addButtonAt(1000, "Save New Data and Exit", 353, 67, 279, 80);
  addButtonAt(1012, "Exit without Saving", 353, 356, 279, 80);
  const TwoYearTable::Row& row = state.store.table().row(state.entryRow);
  std::copy(row.begin() + 1, row.end(), entryDraft_.begin());
}

bool DrawEntryScreen::isDraftComplete() const {
  return std::find(entryDraft_.begin(), entryDraft_.end(), 0) == entryDraft_.end();
}

void DrawEntryScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  refresh();
}

void DrawEntryScreen::refresh() {}

}  // namespace mirrabel
