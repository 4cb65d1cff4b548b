#include "screens/ConjunctionAnalyzerScreen.h"

#include "screens/ChartRepaint.h"
#include "screens/Palette.h"
#include "screens/PeriodButtons.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr std::int16_t kNoClick = 1000;
// Clicks are taken over the columns of numbers 1..51 (x 55..615, 11 pixels
// each) between the top of the chart and the button row.
constexpr int kFirstColumnX = 55;
constexpr int kLastColumnX = 615;
constexpr int kColumnWidth = 11;
constexpr int kClickTop = 31;
constexpr int kClickBottom = 392;

}  // namespace

ConjunctionAnalyzerScreen::ConjunctionAnalyzerScreen(ui::WindowSystem& system, AppState& state,
                                                     ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::ConjunctionAnalyzer, parent) {
  addPeriodButtonRow(*this);
  state.selectedPeriod = 1;
}

void ConjunctionAnalyzerScreen::onLeftButtonDown(gfx::Point client) {
  conjunctionClickX_ = static_cast<std::int16_t>(client.x);
  if (client.x >= kFirstColumnX && client.x <= kLastColumnX && client.y >= kClickTop &&
      client.y <= kClickBottom) {
    chartRepaint(*this);
  } else {
    // A refused click also drops the last accepted one.
    conjunctionClickX_ = kNoClick;
  }
}

void ConjunctionAnalyzerScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc, kFilledBorder.left, kFilledBorder.top, kFilledBorder.right,
                      kFilledBorder.bottom, kBorderWidth, palette::red);
  applyLastClick();
}

void ConjunctionAnalyzerScreen::applyLastClick() {
  // The click stays: every later paint picks the same number again.
  if (conjunctionClickX_ > kLastColumnX) return;
  state().testedNumber =
      static_cast<std::int16_t>((conjunctionClickX_ - kFirstColumnX) / kColumnWidth + 1);
}

}  // namespace mirrabel
