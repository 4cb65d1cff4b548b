/*
 * Draws through a DrawContext whose origin, clip or coordinates reach past what may be painted,
 * and compares the surface with a picture in text. Callers draw in client coordinates; the context
 * adds the origin and keeps the result inside both the clip and the surface. Pen ink shows as '#'
 * and the fill of brush or text background as '+', so a picture also tells which part of a shape
 * survived.
 */
#include <gtest/gtest.h>

#include <functional>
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

// draw is a std::function because the bitmap case captures the picture it draws.
struct ClipCase {
  const char* name;
  std::function<void(DrawContext&)> draw;
  std::string expected;
};

// The client area starts at (2, 1) of the surface and only the target pixels
// (3, 2)..(7, 5) may change.
TEST(RasterClip, EveryOperationIsShiftedByTheOriginAndKeptInsideTheClip) {
  const Bitmap picture4x4{"TEST", Surface(4, 4, kInk)};
  const std::vector<ClipCase> cases = {
      {"rectangle",
       [](DrawContext& c) {
         // The outline falls outside the clip on all four sides, so only the fill is seen.
         c.rectangle({-5, -5, 50, 50});
       },
       "..........\n"
       "..........\n"
       "...+++++..\n"
       "...+++++..\n"
       "...+++++..\n"
       "...+++++..\n"
       "..........\n"
       "..........\n"},
      {"rectangle at the client corner",
       [](DrawContext& c) {
         // On the surface this covers columns 2 to 4 and rows 1 to 3. The left and top edges are
         // clipped away, leaving one pixel of fill with the right and bottom edges.
         c.rectangle({0, 0, 3, 3});
       },
       "..........\n"
       "..........\n"
       "...+#.....\n"
       "...##.....\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"},
      {"line",
       [](DrawContext& c) {
         c.moveTo({-4, 3});
         c.lineTo({30, 3});
       },
       "..........\n"
       "..........\n"
       "..........\n"
       "..........\n"
       "...#####..\n"
       "..........\n"
       "..........\n"
       "..........\n"},
      {"text",
       [](DrawContext& c) {
         // Spaces have no ink, so what appears is the text's background box alone.
         c.textOut({0, 0}, "  ");
       },
       "..........\n"
       "..........\n"
       "...+++++..\n"
       "...+++++..\n"
       "...+++++..\n"
       "...+++++..\n"
       "..........\n"
       "..........\n"},
      {"bitmap",
       [&](DrawContext& c) {
         // Shifted by the origin the bitmap starts at (6, 3). Of its four columns two lie left of
         // the clip's right edge at 8, and of its four rows three lie above the bottom at 6.
         c.drawBitmap(picture4x4, {4, 2});
       },
       "..........\n"
       "..........\n"
       "..........\n"
       "......##..\n"
       "......##..\n"
       "......##..\n"
       "..........\n"
       "..........\n"},
  };
  for (const ClipCase& c : cases) {
    Surface surface(10, 8, kWhite);
    DrawContext context(surface, {2, 1}, {3, 2, 8, 6}, nullptr);
    context.selectPen({PenStyle::Solid, 1, kInk});
    context.selectBrush({kFill});
    context.setBackgroundColor(kFill);
    // clipRect answers in client coordinates, the clip less the origin: {3 - 2, 2 - 1, 8 - 2, 6 -
    // 1}.
    EXPECT_EQ(context.clipRect(), (Rect{1, 1, 6, 5}));
    c.draw(context);
    EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}), c.expected) << c.name;
  }
}

TEST(RasterClip, DrawingBeyondTheSurfaceIsDropped) {
  Surface surface(4, 3, kWhite);
  DrawContext context(surface, {-2, -2}, {-100, -100, 100, 100}, nullptr);
  // The clip is first cut to the 4 x 3 surface and then shifted by the origin: subtracting -2
  // gives {2, 2, 6, 5}.
  EXPECT_EQ(context.clipRect(), (Rect{2, 2, 6, 5}));
  context.selectPen({PenStyle::Solid, 5, kInk});
  context.selectBrush({kFill});
  context.rectangle({-1000, -1000, 1000, 1000});
  context.textOut({-50, -50}, "WWWWWWWWWWWWWWWWWWWW");
  // The bitmap reaches from -22 to 28 on the surface and covers it whole, so the picture shows
  // this draw alone. The two before it only have to get through with their far coordinates.
  context.drawBitmap({"BIG", Surface(50, 50, kInk)}, {-20, -20});
  EXPECT_EQ(picture(surface, {{kInk, '#'}}), "####\n####\n####\n");
}

// The trend line may run far below the window; stepping is limited to what
// can be seen, so a huge segment costs no more than a short one.
TEST(RasterClip, ASegmentFarOutsideTheSurfaceIsClippedWithoutWalkingItAll) {
  Surface surface(6, 4, kWhite);
  DrawContext context(surface, nullptr);
  context.selectPen({PenStyle::Solid, 1, kInk});
  // The ends are 4,000,000,000 apart, more than a 32-bit int can hold, so the distance has to be
  // worked out in a wider type.
  context.moveTo({-2000000000, 1});
  context.lineTo({2000000000, 1});
  context.selectPen({PenStyle::Solid, 4, kInk});
  context.moveTo({3, 3});
  // The wide line starts at row 3, and only that row is on the surface. A width of 4 around x = 3
  // covers columns 1 to 4.
  context.lineTo({4, 1000000000});
  EXPECT_EQ(picture(surface, {{kInk, '#'}}),
            "......\n"
            "######\n"
            "......\n"
            ".####.\n");
}

}  // namespace
}  // namespace mirrabel::gfx
