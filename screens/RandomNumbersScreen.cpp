#include "screens/RandomNumbersScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

RandomNumbersScreen::RandomNumbersScreen(ui::WindowSystem& system, AppState& state,
                                         ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::RandomNumbers, parent) {
  addButtonAt(cmd::kGenerateRandomSet, "Generate New Random Numbers", 7, 386, 410, 50);
  addButtonAt(cmd::kExitScreen, "Exit", 417, 386, 215, 50);
}

void RandomNumbersScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::magenta);
}

}  // namespace mirrabel
