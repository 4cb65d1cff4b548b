/*
 * Draws rectangles on small white surfaces through a DrawContext without a log and compares the
 * pixels with text pictures, '#' for the pen, '+' for the brush and '.' for the rest. A
 * rectangle's right and bottom are exclusive, so its outline is centred on left, top, right - 1
 * and bottom - 1. One table varies the pen width and the shape; the other tests cover a dotted pen
 * and the current position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawContext.h"
#include "platform/raster_picture.h"

namespace mirrabel::gfx {
namespace {

using testing::kFill;
using testing::kInk;
using testing::kWhite;
using testing::picture;

struct RectCase {
  Rect rect;
  int penWidth;
  std::string expected;
};

TEST(RasterRectangle, OutlineIsCentredOnTheEdgesAndTheBrushFillsTheRest) {
  // Take {1, 1, 7, 7} with width 2: the edges lie at 1 and 6, the pen covers 0-1 and 5-6, and the
  // brush gets 2-4. Width 0 draws like width 1. In the last two cases right is less than left, or
  // top equals bottom, and nothing is drawn.
  const std::vector<RectCase> cases = {
      {{1, 1, 6, 5},
       1,
       "........\n"
       ".#####..\n"
       ".#+++#..\n"
       ".#+++#..\n"
       ".#####..\n"
       "........\n"
       "........\n"
       "........\n"},
      // An even width puts its extra pixel above or left of each edge.
      {{1, 1, 7, 7},
       2,
       "#######.\n"
       "#######.\n"
       "##+++##.\n"
       "##+++##.\n"
       "##+++##.\n"
       "#######.\n"
       "#######.\n"
       "........\n"},
      // Width 3 over corners (2, 2) and (6, 6): one pixel out, one in.
      {{2, 2, 7, 7},
       3,
       "........\n"
       ".#######\n"
       ".#######\n"
       ".#######\n"
       ".###+###\n"
       ".#######\n"
       ".#######\n"
       ".#######\n"},
      // One pixel wide with a one-pixel pen: a vertical line five high.
      {{2, 1, 3, 6},
       1,
       "........\n"
       "..#.....\n"
       "..#.....\n"
       "..#.....\n"
       "..#.....\n"
       "..#.....\n"
       "........\n"
       "........\n"},
      // A pen wider than half the rectangle leaves no inside to fill.
      {{1, 1, 5, 4},
       3,
       "######..\n"
       "######..\n"
       "######..\n"
       "######..\n"
       "######..\n"
       "........\n"
       "........\n"
       "........\n"},
      {{1, 1, 4, 4},
       0,
       "........\n"
       ".###....\n"
       ".#+#....\n"
       ".###....\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {{5, 1, 2, 4},
       1,
       "........\n........\n........\n........\n........\n........\n........\n........\n"},
      {{2, 3, 6, 3},
       1,
       "........\n........\n........\n........\n........\n........\n........\n........\n"},
  };
  for (const RectCase& c : cases) {
    // A new surface for each case keeps the ink of one rectangle out of the next picture.
    Surface surface(8, 8, kWhite);
    DrawContext context(surface, nullptr);
    context.selectPen({PenStyle::Solid, c.penWidth, kInk});
    context.selectBrush({kFill});
    context.rectangle(c.rect);
    EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}), c.expected)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom
        << " width " << c.penWidth;
  }
}

TEST(RasterRectangle, DottedPenStillDrawsASolidOutline) {
  Surface surface(5, 4, kWhite);
  DrawContext context(surface, nullptr);
  context.selectPen({PenStyle::Dot, 1, kInk});
  context.selectBrush({kFill});
  context.rectangle({0, 0, 5, 4});
  // A gap in the outline would show as '.' or '+' on the border.
  EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}), "#####\n#+++#\n#+++#\n#####\n");
}

TEST(RasterRectangle, LeavesTheCurrentPositionAlone) {
  Surface surface(4, 4, kWhite);
  DrawContext context(surface, nullptr);
  context.moveTo({3, 1});
  // Neither corner, (0, 0) or (2, 2), is the position set above, so a rectangle that moved to one
  // of them would be noticed.
  context.rectangle({0, 0, 2, 2});
  EXPECT_EQ(context.currentPosition(), (Point{3, 1}));
}

}  // namespace
}  // namespace mirrabel::gfx
