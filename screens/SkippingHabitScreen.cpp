#include "screens/SkippingHabitScreen.h"

#include <string>

#include "analysis/FixedDecimal.h"
#include "analysis/PeriodCounts.h"
#include "analysis/SkipCellText.h"
#include "analysis/SkipHistogram.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

// Row r and column c (0..9) of the table hold the count of skips of 10r + c
// draws; 40 pixels a column, 30 a row.
constexpr int kGridSize = 10;
constexpr int cellX(int column) {
  return 40 * column + 147;
}
constexpr int cellTextY(int row) {
  return 30 * row + 70;
}
// What a cell's clearing rectangle covers below its text's top.
constexpr int kCellClearTop = 3;
constexpr int kCellClearBottom = 13;
constexpr int kCellClearWidth = 25;

constexpr int kColumnHeadingY = 40;
constexpr int kRowHeadingX = 111;
constexpr int kGridLineWidth = 2;
constexpr int kOutlineWidth = 5;

constexpr int kTopLineY = 7;
constexpr int kCountX = 200;
constexpr int kLabelX = 240;
constexpr int kTestedNumberX = 610;

}  // namespace

SkippingHabitScreen::SkippingHabitScreen(ui::WindowSystem& system, AppState& state,
                                         ui::Window& parent)
    : AnalysisScreen(system, state, ScreenMode::SkippingHabit, parent) {
  addButtonAt(cmd::kNumberDown, "Number DN", 7, 395, 208, 40);
  addButtonAt(cmd::kNumberUp, "Number UP", 215, 395, 208, 40);
  addButtonAt(cmd::kExitScreen, "Exit", 423, 395, 209, 40);
}

void SkippingHabitScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  dc.setTextColor(palette::black);
  drawFrame(dc, kFramedBorder.left, kFramedBorder.top, kFramedBorder.right, kFramedBorder.bottom,
            kBorderWidth, palette::red);
  for (int g = 0; g < kGridSize; ++g) {
    dc.textOut(40 * g + 156, kColumnHeadingY, std::to_string(g));
    if (g == 0) continue;  // row 0 has no heading
    dc.textOut(kRowHeadingX, 30 * g + 70, std::to_string(10 * g));
    drawLine(dc, 102, 30 * g + 63, 536, 30 * g + 63, gfx::PenStyle::Solid, kGridLineWidth,
             palette::blue);
    drawLine(dc, 40 * g + 139, 36, 40 * g + 139, 360, gfx::PenStyle::Solid, kGridLineWidth,
             palette::blue);
  }
  drawLine(dc, 98, 32, 539, 32, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, 98, 62, 539, 62, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, 98, 363, 539, 363, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, 98, 35, 98, 363, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, 138, 35, 138, 363, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  drawLine(dc, 539, 35, 539, 363, gfx::PenStyle::Solid, kOutlineWidth, palette::red);
  dc.setTextColor(palette::darkBlue);
  dc.textOut(500, kTopLineY, "Tested Number:");
  refreshView(dc, state);
}

void SkippingHabitScreen::refreshView(gfx::DrawContext& dc, const AppState& state) const {
  const AnalysisPeriod period = state.selectedPeriod;
  const HistoryView view = state.view();
  const SkipHistogram histogram = skipHistogram(view, state.testedNumber, period);

  dc.setBackgroundColor(palette::lightGrey);
  dc.setTextColor(palette::yellow);
  dc.textOut(kTestedNumberX, kTopLineY, fixedDecimal(state.testedNumber, 0, 2) + "  ");

  dc.setTextColor(palette::darkMagenta);
  for (int r = 0; r < kGridSize; ++r) {
    for (int c = 0; c < kGridSize; ++c) {
      drawFilledRectangle(dc, cellX(c), cellTextY(r) + kCellClearTop, cellX(c) + kCellClearWidth,
                          cellTextY(r) + kCellClearBottom, 1, palette::lightGrey);
      // The rectangle covers every digit's ink, so a zero count is left empty.
      const int count = histogram[static_cast<std::size_t>(kGridSize * r + c)];
      if (count > 0) dc.textOut(cellX(c), cellTextY(r), skipCellText(count));
    }
  }

  dc.setTextColor(palette::blue);
  dc.textOut(kCountX, kTopLineY, "          ");
  dc.textOut(kLabelX, kTopLineY, periodPaddedHeadingText(period));
  if (period == kAllDrawsPeriod) {
    dc.setTextColor(palette::yellow);
    dc.textOut(kCountX, kTopLineY, std::to_string(view.lastDrawIndex()));
  }
}

}  // namespace mirrabel
