#include "screens/SkippingHabitScreen.h"

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

SkippingHabitScreen::SkippingHabitScreen(ui::WindowSystem& system, AppState& state,
                                         ui::Window& parent)
    : AnalysisScreen(system, state, 9, parent) {
  state.selectedPeriod = 1;
  addButtonAt(1015, "Number DN", 7, 395, 208, 40);
  addButtonAt(1016, "Number UP", 215, 395, 208, 40);
  addButtonAt(1013, "Exit", 423, 395, 209, 40);
}

void SkippingHabitScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  refresh();
}

void SkippingHabitScreen::refresh() {}

}  // namespace mirrabel
