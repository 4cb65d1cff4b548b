#include "screens/RegressionAnalyzerScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

RegressionAnalyzerScreen::RegressionAnalyzerScreen(ui::WindowSystem& system, AppState& state,
                                                   ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::RegressionAnalyzer, parent) {
  state.selectedPeriod = 1;
  addButtonAt(cmd::kNumberDown, "Number DOWN", 7, 395, 208, 40);
  addButtonAt(cmd::kNumberUp, "Number UP", 215, 395, 208, 40);
  addButtonAt(cmd::kExitScreen, "Exit", 423, 395, 209, 40);
}

void RegressionAnalyzerScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
