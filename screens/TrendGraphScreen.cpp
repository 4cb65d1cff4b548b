#include "screens/TrendGraphScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

TrendGraphScreen::TrendGraphScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::TrendGraph, parent) {
  addButtonAt(cmd::kNumberDown, "Number DN", 7, 395, 208, 40);
  addButtonAt(cmd::kNumberUp, "Number UP", 215, 395, 208, 40);
  addButtonAt(cmd::kExitSecondScreen, "Exit", 423, 395, 209, 40);
}

void TrendGraphScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
