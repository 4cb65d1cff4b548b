#include "screens/FrequencyAnalyzerScreen.h"

#include "screens/Palette.h"
#include "screens/PeriodButtons.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

FrequencyAnalyzerScreen::FrequencyAnalyzerScreen(ui::WindowSystem& system, AppState& state,
                                                 ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::FrequencyAnalyzer, parent) {
  addPeriodButtonRow(*this);
  state.selectedPeriod = 1;
}

void FrequencyAnalyzerScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
}

}  // namespace mirrabel
