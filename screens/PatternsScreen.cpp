#include "screens/PatternsScreen.h"

#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

constexpr std::int16_t kNoClick = -1;
// Number n owns the six pixel rows 6n + 28 .. 6n + 33: y 34..39 for 1 up to
// 334..339 for 51, of which a click is taken at y 34..338.
constexpr int kFirstBandY = 34;
constexpr int kBandHeight = 6;
constexpr int kLastClickableY = 338;

}  // namespace

PatternsScreen::PatternsScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::Patterns, parent) {
  // Set as on every screen that opens with the two-year period.
  state.selectedPeriod = 1;
  addButtonAt(cmd::kExitScreen, "Exit", 7, 395, 625, 40);
}

void PatternsScreen::onLeftButtonDown(gfx::Point client) {
  if (client.y < kFirstBandY || client.y > kLastClickableY) return;
  lastClickY_ = static_cast<std::int16_t>(client.y);
  system().sendCommand(refreshCommand());
}

void PatternsScreen::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::violet);
  refresh();
}

void PatternsScreen::refresh() {
  if (lastClickY_ >= kFirstBandY) {
    state().testedNumber = static_cast<std::int16_t>((lastClickY_ - kFirstBandY) / kBandHeight + 1);
    lastClickY_ = kNoClick;
  }
}

}  // namespace mirrabel
