#include "screens/TrendGraphScreen.h"

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

TrendGraphScreen::TrendGraphScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent)
    : AnalysisScreen(system, state, 12, parent) {
  addButtonAt(1015, "Number DN", 7, 395, 208, 40);
  addButtonAt(1016, "Number UP", 215, 395, 208, 40);
  addButtonAt(1012, "Exit", 423, 395, 209, 40);
}

void TrendGraphScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
