/*
 * Draws the parts of a number bar chart straight into the context given at construction, at the
 * positions of NumberBarChartGeometry.h. It keeps no picture of its own, so the order of calls
 * decides what covers what, and drawFrame has to come first because its fill erases the area
 * inside the border.
 */
#include "screens/NumberBarChart.h"

#include <string>

#include "analysis/FixedDecimal.h"
#include "history/Draw.h"
#include "screens/NumberBarChartGeometry.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"
#include "screens/ScreenBorder.h"

namespace mirrabel {

using namespace barchart;

void NumberBarChart::drawFrame() {
  dc_.setBackgroundColor(palette::lightGrey);
  drawFilledRectangle(dc_, kFilledBorder, kBorderWidth, palette::red);
  drawLine(dc_, {kNumberAxisLeft, kNumberAxisY}, {kNumberAxisRight, kNumberAxisY},
           gfx::PenStyle::Solid, kAxisWidth, palette::darkGreen);
}

void NumberBarChart::drawNumberLabels(gfx::Color color, int marked, gfx::Color markedColor) {
  // Number 34 gets its "3" at y 363 and its "4" at y 376, both at x 419. The loop starts at 1, so
  // a `marked` of 0 matches no label.
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    const std::string label = fixedDecimal(n, 0, 2);
    const gfx::Color c = n == marked ? markedColor : color;
    drawText({labelX(n), kTensY}, std::string_view(label).substr(0, 1), c);
    drawText({labelX(n), kUnitsY}, std::string_view(label).substr(1, 1), c);
  }
}

void NumberBarChart::drawCountAxis() {
  drawLine(dc_, {kCountAxisX, kCountAxisTop}, {kCountAxisX, kCountAxisBottom}, gfx::PenStyle::Solid,
           kAxisWidth, palette::darkGreen);
}

void NumberBarChart::drawBar(int number, int top, gfx::Color color) {
  // A `top` of 356, which barTop gives for height 0, lies below the baseline and so draws the
  // short stub downward.
  drawLine(dc_, {barX(number), kBaselineY}, {barX(number), top}, gfx::PenStyle::Solid, kBarWidth,
           color);
}

void NumberBarChart::drawGuide(int fromX, int y, int number) {
  drawLine(dc_, {fromX, y}, {barX(number), y}, gfx::PenStyle::Dot, 1, palette::magenta);
}

void NumberBarChart::drawTick(int left, int right, int y, gfx::Color color) {
  drawLine(dc_, {left, y}, {right, y}, gfx::PenStyle::Solid, 1, color);
}

void NumberBarChart::drawText(Point at, std::string_view text, gfx::Color color) {
  dc_.setTextColor(color);
  dc_.textOut(at, text);
}

}  // namespace mirrabel
