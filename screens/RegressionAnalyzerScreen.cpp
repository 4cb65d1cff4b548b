#include "screens/RegressionAnalyzerScreen.h"

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

RegressionAnalyzerScreen::RegressionAnalyzerScreen(ui::WindowSystem& system, AppState& state,
                                                   ui::Window& parent)
    : AnalysisScreen(system, state, 2, parent) {
  state.selectedPeriod = 1;
  addButtonAt(1015, "Number DOWN", 7, 395, 208, 40);
  addButtonAt(1016, "Number UP", 215, 395, 208, 40);
  addButtonAt(1013, "Exit", 423, 395, 209, 40);
}

void RegressionAnalyzerScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
