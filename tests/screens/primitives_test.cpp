/*
 * Checks the line, filled rectangle and frame helpers in two ways: by the ops they write to a
 * drawing log and by the pixels they leave on a surface. Each test makes a Surface, lays a
 * DrawContext over it and draws through that context, with a null log where only pixels count.
 * Small surfaces are compared whole as character pictures, while the 640 by 480 ones are searched,
 * counted or cut down to a few pixels. The expected values also fix which edges count as inside a
 * shape, and the coordinates used by the screens depend on that.
 */
#include "screens/Primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/DrawingLog.h"
#include "platform/raster_picture.h"
#include "screens/Palette.h"

namespace mirrabel {
namespace {

using gfx::Color;
using gfx::DrawContext;
using gfx::PenStyle;
using gfx::Surface;
using gfx::testing::picture;

struct PrimitiveCase {
  const char* name;
  std::function<void(DrawContext&)> draw;
};

// The pen and brush selected beforehand differ from what the helpers draw with, so a helper that
// did not put them back would leave a visible difference.
TEST(Primitives, LeaveTheContextWithThePenAndBrushItHad) {
  const gfx::Pen pen{PenStyle::Dot, 7, {1, 2, 3}};
  const gfx::Brush brush{{4, 5, 6}};
  const std::vector<PrimitiveCase> cases = {
      {"line",
       [](DrawContext& c) {
         drawLine(c, {1, 1}, {9, 9}, PenStyle::Solid, 3, palette::red);
       }},
      {"filled rectangle",
       [](DrawContext& c) {
         drawFilledRectangle(c, {1, 1, 9, 9}, 2, palette::blue);
       }},
      {"frame",
       [](DrawContext& c) {
         drawFrame(c, {1, 1, 9, 9}, 4, palette::green);
       }},
  };
  // A new surface and context for each case keep one helper's leftovers from reaching the next.
  for (const PrimitiveCase& c : cases) {
    Surface surface(10, 10);
    DrawContext context(surface, nullptr);
    context.selectPen(pen);
    context.selectBrush(brush);
    c.draw(context);
    EXPECT_EQ(context.pen(), pen) << c.name;
    EXPECT_EQ(context.brush(), brush) << c.name;
  }
}

// The yellow brush is there to be ignored: the rectangle's fill must still come out as #c0c0c0.
// The comparison is of the whole text, so it also fixes the order of the ops. A frame is logged as
// four lines, each starting where the last one ended and the fourth closing at (1, 1).
TEST(Primitives, DrawWithTheirOwnPenAndTheLightGreyFill) {
  Surface surface(640, 480);
  gfx::DrawingLog log;
  DrawContext context(surface, &log);
  context.selectBrush({palette::yellow});
  drawLine(context, {41, 40}, {214, 40}, PenStyle::Dot, 1, palette::magenta);
  drawFilledRectangle(context, {1, 1, 637, 439}, 3, palette::red);
  drawFrame(context, {1, 1, 636, 438}, 3, palette::violet);
  EXPECT_EQ(
      log.toJsonLines(),
      R"({"op":"line","x1":41,"y1":40,"x2":214,"y2":40,"width":1,"style":"dot","color":"#ff00ff"}
{"op":"rect","left":1,"top":1,"right":637,"bottom":439,"width":3,"color":"#ff0000","fill":"#c0c0c0"}
{"op":"line","x1":1,"y1":1,"x2":636,"y2":1,"width":3,"style":"solid","color":"#7f00ff"}
{"op":"line","x1":636,"y1":1,"x2":636,"y2":438,"width":3,"style":"solid","color":"#7f00ff"}
{"op":"line","x1":636,"y1":438,"x2":1,"y2":438,"width":3,"style":"solid","color":"#7f00ff"}
{"op":"line","x1":1,"y1":438,"x2":1,"y2":1,"width":3,"style":"solid","color":"#7f00ff"}
)");
}

// Right and bottom lie outside the shape: {1, 1, 6, 5} paints columns 1 to 5 and rows 1 to 4. A
// one-pixel outline leaves 3 by 2 pixels for the grey fill, which shows against the black start.
TEST(Primitives, FilledRectangleOutlinesAndClearsItsInside) {
  Surface surface(7, 6, palette::black);
  DrawContext context(surface, nullptr);
  drawFilledRectangle(context, {1, 1, 6, 5}, 1, palette::red);
  EXPECT_EQ(picture(surface, {{palette::red, '#'}, {palette::lightGrey, '+'}}),
            ".......\n"
            ".#####.\n"
            ".#+++#.\n"
            ".#+++#.\n"
            ".#####.\n"
            ".......\n");
}

// A frame's right and bottom are where its lines run, unlike a filled rectangle's. With {2, 2, 7,
// 7} and width 3 the ink reaches one pixel beyond each, from 1 to 8, and leaves a hole of 2 by 2.
TEST(Primitives, FrameHasClosedCornersAndLeavesItsInside) {
  Surface surface(10, 10, palette::black);
  DrawContext context(surface, nullptr);
  drawFrame(context, {2, 2, 7, 7}, 3, palette::red);
  EXPECT_EQ(picture(surface, {{palette::red, '#'}}),
            "..........\n"
            ".########.\n"
            ".########.\n"
            ".########.\n"
            ".###..###.\n"
            ".###..###.\n"
            ".########.\n"
            ".########.\n"
            ".########.\n"
            "..........\n");

  // With width 1 there is no overlap to hide a gap, so a corner pixel left out by one side must
  // come from the next side, which starts there.
  Surface thin(6, 5, palette::black);
  DrawContext thinContext(thin, nullptr);
  drawFrame(thinContext, {1, 1, 4, 3}, 1, palette::red);
  EXPECT_EQ(picture(thin, {{palette::red, '#'}}),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
}

// Selection marks are removed by drawing the same frame in light grey.
TEST(Primitives, FrameDrawnAgainInLightGreyLeavesNoRed) {
  struct FrameCase {
    int x1, y1, x2, y2, width;
  };
  // The cases take in odd and even widths, corners given in reverse (73, 172 to 47, 146) and a
  // frame so flat that its top and bottom lines overlap.
  for (const FrameCase& f : std::vector<FrameCase>{{1, 1, 636, 438, 3},
                                                   {9, 19, 38, 44, 3},
                                                   {47, 146, 73, 172, 4},
                                                   {73, 172, 47, 146, 4},
                                                   {334, 185, 360, 211, 2},
                                                   {100, 100, 130, 101, 5},
                                                   {5, 5, 313, 434, 1}}) {
    Surface surface(640, 480, palette::lightGrey);
    DrawContext context(surface, nullptr);
    drawFrame(context, {f.x1, f.y1, f.x2, f.y2}, f.width, palette::red);
    // Without this count the check below would also pass for a frame that drew nothing.
    int red = 0;
    for (const Color& c : surface.pixels()) red += c == palette::red ? 1 : 0;
    ASSERT_GT(red, 0);
    drawFrame(context, {f.x1, f.y1, f.x2, f.y2}, f.width, palette::lightGrey);
    for (const Color& c : surface.pixels()) {
      ASSERT_EQ(c, palette::lightGrey) << f.x1 << "," << f.y1 << "," << f.x2 << "," << f.y2;
    }
  }
}

// The shapes the screens rely on, at their own coordinates.
TEST(Primitives, ScreenShapesComeOutAsTheScreensExpect) {
  Surface surface(640, 480, palette::lightGrey);
  DrawContext context(surface, nullptr);

  // A bar of height 0 stands one pixel above the 3-pixel axis.
  drawLine(context, {38, 357}, {630, 357}, PenStyle::Solid, 3, palette::darkGreen);
  // This has to come after the axis. The axis covers rows 356 to 358 and the bar rows 355 and 356
  // in columns 59 to 61, so it paints over the axis's top row and only row 355 stands clear.
  drawLine(context, {60, 355}, {60, 356}, PenStyle::Solid, 3, palette::darkMagenta);
  EXPECT_EQ(picture(surface, {{palette::darkGreen, '='}, {palette::darkMagenta, '#'}},
                    Rect{57, 353, 64, 360}),
            ".......\n"
            ".......\n"
            "..###..\n"
            "==###==\n"
            "=======\n"
            "=======\n"
            ".......\n");

  // A pattern mark: a one-pixel rectangle one pixel wide and five high.
  drawFilledRectangle(context, {8, 34, 9, 39}, 1, palette::yellow);
  // The cut-out is one pixel larger on each side, so any spill would show. The mark fills column
  // 8, rows 34 to 38; at this width the outline leaves no room for the fill.
  EXPECT_EQ(picture(surface, {{palette::yellow, '#'}}, Rect{7, 33, 10, 40}),
            "...\n.#.\n.#.\n.#.\n.#.\n.#.\n...\n");

  // A block of a random digit: ten one-pixel lines, twenty high.
  for (int m = -3; m <= 6; ++m)
    drawLine(context, {200 + m, 28}, {200 + m, 48}, PenStyle::Solid, 1, palette::blue);
  // A line leaves out its end point: from 28 to 48 it sets rows 28 to 47, which is 20 pixels, and
  // ten columns make 200.
  int blue = 0;
  for (const Color& c : surface.pixels()) blue += c == palette::blue ? 1 : 0;
  EXPECT_EQ(blue, 200);
  // The first and last pixels of the block, then the ones just below and just right of it.
  EXPECT_EQ(surface.pixel(197, 28), palette::blue);
  EXPECT_EQ(surface.pixel(206, 47), palette::blue);
  EXPECT_EQ(surface.pixel(206, 48), palette::lightGrey);
  EXPECT_EQ(surface.pixel(207, 28), palette::lightGrey);
}

}  // namespace
}  // namespace mirrabel
