/*
 * Paints the state's random set as coloured boxes with block digits, over a row of two buttons
 * that make a new set or leave. The screen keeps no numbers itself: each paint reads the set from
 * the state, gets the geometry of a box from randomNumberBox and takes its colours by position.
 */
#include "screens/RandomNumbersScreen.h"

#include <array>

#include "analysis/RandomSet.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/RandomNumbersLayout.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

namespace {

struct PositionColours {
  gfx::Color box;
  gfx::Color digits;
};

// By position in ascending order, 1..6.
constexpr std::array<PositionColours, 6> kColours{{
    {palette::yellow, palette::blue},
    {palette::green, palette::orange},
    {palette::cyan, palette::magenta},
    {palette::magenta, palette::yellow},
    {palette::red, palette::green},
    {palette::blue, palette::red},
}};

constexpr int kBoxWidth = 5;

}  // namespace

RandomNumbersScreen::RandomNumbersScreen(ui::WindowSystem& system, ScreenInput& input,
                                         ui::Window& parent)
    : AnalysisScreen(system, input, ScreenMode::RandomNumbers, parent) {
  // The buttons share one row: the first runs from x = 7 to 417, where the second starts and runs
  // to 632.
  addButton(cmd::kGenerateRandomSet, "Generate New Random Numbers", Rect::ofSize(7, 386, 410, 50));
  addButton(cmd::kExitScreen, "Exit", Rect::ofSize(417, 386, 215, 50));
}

void RandomNumbersScreen::paintView(gfx::DrawContext& dc, const AppState& state) const {
  drawFrame(dc, kFramedBorder, kBorderWidth, palette::magenta);
  // Sorted when the screen opened or the set was made.
  const RandomSet& set = state.randomSet;
  // Positions count from 1 for randomNumberBox but from 0 in the set and in kColours, which has
  // six entries, so the set must not hold more than six numbers.
  for (int q = 1; q <= static_cast<int>(set.size()); ++q) {
    const RandomNumberBox layout = randomNumberBox(q, set[static_cast<std::size_t>(q - 1)]);
    const PositionColours& colours = kColours[static_cast<std::size_t>(q - 1)];
    drawFilledRectangle(dc, layout.box, kBoxWidth, colours.box);
    for (const Rect& block : layout.blocks) {
      for (int x = block.left; x < block.right; ++x) {
        drawLine(dc, {x, block.top}, {x, block.bottom}, gfx::PenStyle::Solid, 1, colours.digits);
      }
    }
  }
}

}  // namespace mirrabel
