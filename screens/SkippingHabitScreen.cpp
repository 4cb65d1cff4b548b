#include "screens/SkippingHabitScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

SkippingHabitScreen::SkippingHabitScreen(ui::WindowSystem& system, AppState& state,
                                         ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::SkippingHabit, parent) {
  state.selectedPeriod = 1;
  addButtonAt(cmd::kNumberDown, "Number DN", 7, 395, 208, 40);
  addButtonAt(cmd::kNumberUp, "Number UP", 215, 395, 208, 40);
  addButtonAt(cmd::kExitScreen, "Exit", 423, 395, 209, 40);
}

void SkippingHabitScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  refresh();
}

void SkippingHabitScreen::refresh() {}

}  // namespace mirrabel
