#include "screens/FrequencyAnalyzerScreen.h"

#include "screens/PeriodButtons.h"
#include "shell/Palette.h"
#include "shell/Primitives.h"
#include "shell/ScreenBorder.h"

namespace mirrabel {

FrequencyAnalyzerScreen::FrequencyAnalyzerScreen(ui::WindowSystem& system, AppState& state,
                                                 ui::Window& parent)
    : AnalysisScreen(system, state, 1, parent) {
  addPeriodButtonRow(*this);
  state.selectedPeriod = 1;
}

void FrequencyAnalyzerScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
