#pragma once

#include <string_view>

#include "platform/Color.h"
#include "platform/DrawContext.h"

namespace mirrabel {

// The drawing of a bar chart of the numbers 1..51, bound to one paint's
// context; each screen calls its parts in the order its picture needs and
// draws its own marks, headings and bars through it.
class NumberBarChart {
 public:
  explicit NumberBarChart(gfx::DrawContext& dc) : dc_(dc) {}

  // The text background, the red outer border (whose fill clears the old
  // chart) and the number axis.
  void drawFrame();
  // The labels of 1..51 in `color`; `marked` (0: none) in `markedColor`.
  void drawNumberLabels(gfx::Color color, int marked = 0, gfx::Color markedColor = {});
  void drawCountAxis();

  // The bar of `number` from the baseline up to `top`.
  void drawBar(int number, int top, gfx::Color color);
  // A dotted magenta line at y from x = fromX to the bar of `number`.
  void drawGuide(int fromX, int y, int number);
  // A solid tick one pixel wide at y from `left` to `right`.
  void drawTick(int left, int right, int y, gfx::Color color);
  // Every character of `text`, its top-left corner at `at`.
  void drawText(Point at, std::string_view text, gfx::Color color);

 private:
  gfx::DrawContext& dc_;
};

}  // namespace mirrabel
