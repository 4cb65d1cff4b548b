#include "screens/PatternsScreen.h"

#include "analysis/FixedDecimal.h"
#include "history/TwoYearTable.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

// Two-year table row k (1..208) is the column x = 3k + 5: 8 for the oldest
// draw, 629 for the newest.
constexpr int columnX(int row) {
  return 3 * row + 5;
}

// Number n owns the six pixel rows 6n + 28 .. 6n + 33 (34..39 for 1 up to
// 334..339 for 51); its marks cover the top five, the sixth is a gap.
constexpr int bandTop(int number) {
  return 6 * number + 28;
}
constexpr int kMarkHeight = 5;
// Cells 1..6 of a table row hold its numbers.
constexpr int kCellsPerRow = 6;

// A click counts at y 34..338, whatever its x, and picks the band it lies in.
constexpr bool isOnANumberBand(int y) {
  return y > 33 && y < 339;
}
constexpr int numberOfBandAt(int y) {
  return (y - 34) / 6 + 1;
}

// One tick per column below the last band.
constexpr int kAxisTop = 345;
constexpr int kAxisBottom = 351;
constexpr int kCaptionY = 360;

constexpr int kIndicatedNumberX = 604;
constexpr int kIndicatedNumberY = 5;

}  // namespace

PatternsScreen::PatternsScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::Patterns, parent) {
  addButton(cmd::kExitScreen, "Exit", Rect::ofSize(7, 395, 625, 40));
}

// A click on a band chooses its number, as the Number to Test menu of other
// screens does; the screen shows it at once (its row paints it now).
void PatternsScreen::onLeftButtonDown(Point client) {
  if (!isOnANumberBand(client.y)) return;
  sendToHandlers(cmd::numberToTestItem(numberOfBandAt(client.y)));
}

void PatternsScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  drawFrame(dc, kFramedBorder, kBorderWidth, palette::violet);
  for (int k = 1; k <= kTableRows; ++k) {
    drawLine(dc, {columnX(k), kAxisTop}, {columnX(k), kAxisBottom}, gfx::PenStyle::Solid, 1,
             palette::darkRed);
  }
  dc.setTextColor(palette::darkBlue);
  dc.textOut({7, kCaptionY}, "<-Two Years Back");
  dc.textOut({569, kCaptionY}, "Present->");
  dc.setTextColor(palette::blue);
  dc.textOut({270, kCaptionY}, "Two Year Draws");
  dc.setTextColor(palette::darkRed);
  dc.textOut({480, kIndicatedNumberY}, "Indicated Number:");
  paintChange(dc, state);
}

void PatternsScreen::paintChange(gfx::DrawContext& dc, const AppState& state) const {
  dc.setBackgroundColor(palette::lightGrey);
  dc.setTextColor(palette::blue);
  const int indicated = state.testedNumber;
  dc.textOut({kIndicatedNumberX, kIndicatedNumberY}, fixedDecimal(indicated, 0, 2) + " ");

  const HistoryView view = state.view();
  const TwoYearTable& table = view.table();
  for (int k = 1; k <= kTableRows; ++k) {
    for (int j = 1; j <= kCellsPerRow; ++j) {
      const int n = table.cell(k, j);
      // Before the first draw (as of a draw before 208) a row is empty.
      if (n == 0) continue;
      drawFilledRectangle(dc, {columnX(k), bandTop(n), columnX(k) + 1, bandTop(n) + kMarkHeight}, 1,
                          n == indicated ? palette::yellow : palette::darkMagenta);
    }
  }
}

}  // namespace mirrabel
