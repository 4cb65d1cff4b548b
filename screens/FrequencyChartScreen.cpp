#include "screens/FrequencyChartScreen.h"

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

FrequencyChartScreen::FrequencyChartScreen(ui::WindowSystem& system, AppState& state,
                                           ui::Window& parent)
    : AnalysisScreen(system, state, 11, parent) {
  addButtonAt(1012, "Exit", 433, 396, 200, 40);
}

void FrequencyChartScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
