#include "screens/FrequencyChartScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

FrequencyChartScreen::FrequencyChartScreen(ui::WindowSystem& system, AppState& state,
                                           ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::FrequencyChart, parent) {
  addButtonAt(cmd::kExitSecondScreen, "Exit", 433, 396, 200, 40);
}

void FrequencyChartScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
