#include "screens/OverdueChartScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

OverdueChartScreen::OverdueChartScreen(ui::WindowSystem& system, AppState& state,
                                       ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::OverdueChart, parent) {
  addButtonAt(cmd::kExitScreen, "Exit", 7, 395, 625, 40);
  // Set as on every period screen, although the rating always covers two years.
  state.selectedPeriod = 1;
}

void OverdueChartScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
