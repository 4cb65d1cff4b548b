// One typical full-screen paint into a 640 x 480 surface: the bar chart of a
// frequency screen with its labels, the trend line and a calendar's 42 cells.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "screens/Palette.h"
#include "screens/Primitives.h"

namespace {

using mirrabel::drawFilledRectangle;
using mirrabel::drawFrame;
using mirrabel::drawLine;
using mirrabel::gfx::PenStyle;
namespace palette = mirrabel::palette;

void paintBarChart(mirrabel::gfx::DrawContext& context) {
  drawFilledRectangle(context, {1, 1, 637, 439}, 3, palette::red);
  drawLine(context, {38, 357}, {630, 357}, PenStyle::Solid, 3, palette::darkGreen);
  drawLine(context, {40, 5}, {40, 356}, PenStyle::Solid, 3, palette::darkGreen);
  context.setTextColor(palette::darkRed);
  // The leading space makes every label two characters, so the tens and units stack in two rows: 7
  // becomes " 7" and its digit lands in the lower row, level with the 2 of 12.
  for (int n = 1; n <= 51; ++n) {
    const std::string label = (n < 10 ? " " : "") + std::to_string(n);
    context.textOut({11 * n + 45, 363}, label.substr(0, 1));
    context.textOut({11 * n + 45, 376}, label.substr(1, 1));
  }
  context.setTextColor(palette::darkBlue);
  // Ticks stand 15 pixels apart, and k stops at 22 (330 < 335), so the counts run from 18 to 39
  // and fit three characters and the terminator.
  for (int k = 1; k * 15 < 335; ++k) {
    char count[4];
    std::snprintf(count, sizeof count, "%3d", 17 + k);
    context.textOut({8, 347 - 15 * k}, count);
    drawLine(context, {36, 355 - 15 * k}, {40, 355 - 15 * k}, PenStyle::Solid, 1,
             palette::darkMagenta);
  }
  // From right to left, so that each bar is drawn over the dotted lines that reach across it from
  // bars further right.
  for (int n = 51; n >= 1; --n) {
    // Scattered but repeatable heights: the remainder is 0 to 315, so top stays within 40 to 355;
    // n = 51 gives 307 and a top of 48.
    const int top = 355 - (n * 37) % 316;
    drawLine(context, {11 * n + 49, 355}, {11 * n + 49, top}, PenStyle::Solid, 3,
             palette::darkMagenta);
    drawLine(context, {41, top}, {11 * n + 49, top}, PenStyle::Dot, 1, palette::magenta);
  }
}

void paintTrendLine(mirrabel::gfx::DrawContext& context) {
  const auto previous = context.selectPen({PenStyle::Solid, 4, palette::red});
  // Kept as a double because the steps are fractional: eight rises of 1.2 and a drop of 9 add 0.6
  // every nine steps.
  double y = 220.0;
  context.moveTo({7, 220});
  for (int k = 1; k <= 600; ++k) {
    y += (k % 9 == 0) ? -9.0 : 1.2;
    context.lineTo({7 + k, static_cast<int>(y)});
  }
  context.selectPen(previous);
}

void paintCalendarCells(mirrabel::gfx::DrawContext& context) {
  context.setTextColor(palette::black);
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 7; ++c) {
      const int x = 5 * c - 3;
      const int y = 2 * r + 3;
      // Cells repeat every 40 pixels across and 36 down; only r = 2, c = 6 gives 20 and the red
      // frame.
      drawFrame(context, {8 * x + 9, 18 * y + 1, 8 * x + 38, 18 * y + 26}, 3,
                (r * 7 + c) == 20 ? palette::red : palette::lightGrey);
      context.textOut({8 * x + 12, 18 * y + 6}, " 12 ");
    }
  }
}

void BM_FullScreenPaint(benchmark::State& state) {
  mirrabel::gfx::Surface screen(640, 480, palette::lightGrey);
  mirrabel::gfx::DrawingLog log;
  for (auto _ : state) {
    // Emptied before each paint, so the count after the loop is one paint's calls.
    log.clear();
    mirrabel::gfx::DrawContext context(screen, {1, 20}, {1, 20, 639, 479}, &log);
    context.setBackgroundColor(palette::lightGrey);
    // The chart goes first, since its filled rectangle spans the area the other two draw in.
    paintBarChart(context);
    paintTrendLine(context);
    paintCalendarCells(context);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  state.counters["ops"] = static_cast<double>(log.ops().size());
}
BENCHMARK(BM_FullScreenPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
