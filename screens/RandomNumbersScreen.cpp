#include "screens/RandomNumbersScreen.h"

#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

RandomNumbersScreen::RandomNumbersScreen(ui::WindowSystem& system, AppState& state,
                                         ui::Window& parent)
    : AnalysisScreen(system, state, 10, parent) {
  addButtonAt(1019, "Generate New Random Numbers", 7, 386, 410, 50);
  addButtonAt(1013, "Exit", 417, 386, 215, 50);
}

void RandomNumbersScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::magenta);
}

}  // namespace mirrabel
