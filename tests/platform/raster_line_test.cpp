/*
 * Draws line segments on small white surfaces and compares them pixel by pixel with pictures in
 * text. One-pixel lines leave out their end point, while wide ones include both ends and are
 * centred on the line. Consecutive lineTo calls form a connected path, and a moveTo between them
 * breaks it, which shows in the corners of wide lines. Dots are counted anew for each segment. The
 * helpers paint() and line() create a fresh surface and context for each picture, so no pen or
 * position carries over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/DrawContext.h"
#include "platform/raster_picture.h"

namespace mirrabel::gfx {
namespace {

using testing::kInk;
using testing::kWhite;
using testing::picture;

// draw gets a context with no pen, brush or position set by this helper, and must select what its
// picture depends on.
Surface paint(int width, int height, const std::function<void(DrawContext&)>& draw) {
  Surface surface(width, height, kWhite);
  DrawContext context(surface, nullptr);
  draw(context);
  return surface;
}

Surface line(int width, int height, Point from, Point to, Pen pen) {
  return paint(width, height, [&](DrawContext& context) {
    context.selectPen(pen);
    context.moveTo(from);
    context.lineTo(to);
  });
}

struct LineCase {
  const char* name;
  Point from;
  Point to;
  std::string expected;
};

TEST(RasterLine, OnePixelLineStopsBeforeItsEndInEveryDirection) {
  // A line paints as many pixels as it has steps along its longer axis. In the shallow case y is x
  // / 2, and the halves at x = 1, 3 and 5 go to the lower row: 0.5 becomes row 1. The reversed
  // case rounds the same way, so only the end left out differs. Zero length paints nothing.
  const std::vector<LineCase> cases = {
      // clang-format off
      {"right", {1, 3}, {5, 3},
       ".......\n"
       ".......\n"
       ".......\n"
       ".####..\n"
       ".......\n"
       ".......\n"
       ".......\n"},
      {"left", {5, 3}, {1, 3},
       ".......\n"
       ".......\n"
       ".......\n"
       "..####.\n"
       ".......\n"
       ".......\n"
       ".......\n"},
      {"down", {3, 1}, {3, 5},
       ".......\n"
       "...#...\n"
       "...#...\n"
       "...#...\n"
       "...#...\n"
       ".......\n"
       ".......\n"},
      {"up", {3, 5}, {3, 1},
       ".......\n"
       ".......\n"
       "...#...\n"
       "...#...\n"
       "...#...\n"
       "...#...\n"
       ".......\n"},
      {"down right", {1, 1}, {5, 5},
       ".......\n"
       ".#.....\n"
       "..#....\n"
       "...#...\n"
       "....#..\n"
       ".......\n"
       ".......\n"},
      {"up left", {5, 5}, {1, 1},
       ".......\n"
       ".......\n"
       "..#....\n"
       "...#...\n"
       "....#..\n"
       ".....#.\n"
       ".......\n"},
      {"up right", {1, 5}, {5, 1},
       ".......\n"
       ".......\n"
       "....#..\n"
       "...#...\n"
       "..#....\n"
       ".#.....\n"
       ".......\n"},
      {"shallow", {0, 0}, {6, 3},
       "#......\n"
       ".##....\n"
       "...##..\n"
       ".....#.\n"
       ".......\n"
       ".......\n"
       ".......\n"},
      {"shallow reversed", {6, 3}, {0, 0},
       ".......\n"
       ".##....\n"
       "...##..\n"
       ".....##\n"
       ".......\n"
       ".......\n"
       ".......\n"},
      {"steep", {1, 0}, {3, 6},
       ".#.....\n"
       ".#.....\n"
       "..#....\n"
       "..#....\n"
       "..#....\n"
       "...#...\n"
       ".......\n"},
      {"zero length", {3, 3}, {3, 3},
       ".......\n"
       ".......\n"
       ".......\n"
       ".......\n"
       ".......\n"
       ".......\n"
       ".......\n"},
      // clang-format on
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(picture(line(7, 7, c.from, c.to, {PenStyle::Solid, 1, kInk}), {{kInk, '#'}}),
              c.expected)
        << c.name;
  }
}

// Drawing a segment backwards must cover the same pixels, only the excluded
// end swapped: otherwise redrawing a line in the background colour leaves specks.
TEST(RasterLine, EveryOnePixelSegmentCoversTheSamePixelsBothWays) {
  constexpr int kSize = 6;
  const Pen pen{PenStyle::Solid, 1, kInk};
  // Each number stands for one of the 36 points, so all 36 * 36 = 1296 ordered pairs are drawn,
  // including those where both ends are the same.
  for (int a = 0; a < kSize * kSize; ++a) {
    for (int b = 0; b < kSize * kSize; ++b) {
      const Point from{a % kSize, a / kSize};
      const Point to{b % kSize, b / kSize};
      Surface forward = line(kSize, kSize, from, to, pen);
      Surface backward = line(kSize, kSize, to, from, pen);
      // One pixel is painted per step along the longer axis, the end excluded: from (0, 0) to (5,
      // 2) that makes 5.
      const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
      int inked = 0;
      for (const Color& c : forward.pixels()) inked += c == kInk ? 1 : 0;
      ASSERT_EQ(inked, steps) << from.x << "," << from.y << " -> " << to.x << "," << to.y;
      ASSERT_FALSE(forward.pixel(to.x, to.y) == kInk);
      // Each direction leaves out its own end. Once both ends are filled in, the two surfaces must
      // be equal; this fails if ties are rounded according to the direction of travel.
      forward.setPixel(to.x, to.y, kInk);
      backward.setPixel(from.x, from.y, kInk);
      ASSERT_EQ(forward.pixels(), backward.pixels())
          << from.x << "," << from.y << " -> " << to.x << "," << to.y;
    }
  }
}

struct WideCase {
  Point from;
  Point to;
  int width;
  std::string expected;
};

TEST(RasterLine, WidePenPaintsACentredBandFromStartToEndInclusive) {
  // A pen of width w begins w / 2 pixels before the line, rounded down: around row 4, width 2
  // takes rows 3 and 4, width 3 rows 3 to 5, width 4 rows 2 to 5. The extra row or column of an
  // even width lies above or to the left whichever way the line runs. The diagonal is made of
  // vertical strips, three pixels high in each column from 1 to 5. A segment of zero length still
  // paints a full square, unlike a one-pixel line.
  const std::vector<WideCase> cases = {
      // clang-format off
      {{2, 4}, {6, 4}, 2,
       ".........\n"
       ".........\n"
       ".........\n"
       "..#####..\n"
       "..#####..\n"
       ".........\n"
       ".........\n"
       ".........\n"
       ".........\n"},
      {{2, 4}, {6, 4}, 3,
       ".........\n"
       ".........\n"
       ".........\n"
       "..#####..\n"
       "..#####..\n"
       "..#####..\n"
       ".........\n"
       ".........\n"
       ".........\n"},
      {{6, 4}, {2, 4}, 4,
       ".........\n"
       ".........\n"
       "..#####..\n"
       "..#####..\n"
       "..#####..\n"
       "..#####..\n"
       ".........\n"
       ".........\n"
       ".........\n"},
      {{2, 4}, {6, 4}, 5,
       ".........\n"
       ".........\n"
       "..#####..\n"
       "..#####..\n"
       "..#####..\n"
       "..#####..\n"
       "..#####..\n"
       ".........\n"
       ".........\n"},
      {{4, 2}, {4, 6}, 2,
       ".........\n"
       ".........\n"
       "...##....\n"
       "...##....\n"
       "...##....\n"
       "...##....\n"
       "...##....\n"
       ".........\n"
       ".........\n"},
      {{4, 6}, {4, 2}, 4,
       ".........\n"
       ".........\n"
       "..####...\n"
       "..####...\n"
       "..####...\n"
       "..####...\n"
       "..####...\n"
       ".........\n"
       ".........\n"},
      {{1, 1}, {5, 5}, 3,
       ".#.......\n"
       ".##......\n"
       ".###.....\n"
       "..###....\n"
       "...###...\n"
       "....##...\n"
       ".....#...\n"
       ".........\n"
       ".........\n"},
      {{4, 4}, {4, 4}, 3,
       ".........\n"
       ".........\n"
       ".........\n"
       "...###...\n"
       "...###...\n"
       "...###...\n"
       ".........\n"
       ".........\n"
       ".........\n"},
      // A bar of height 0 from the baseline down one pixel: a stub two rows high.
      {{4, 4}, {4, 5}, 3,
       ".........\n"
       ".........\n"
       ".........\n"
       ".........\n"
       "...###...\n"
       "...###...\n"
       ".........\n"
       ".........\n"
       ".........\n"},
      // clang-format on
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(picture(line(9, 9, c.from, c.to, {PenStyle::Solid, c.width, kInk}), {{kInk, '#'}}),
              c.expected)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " width " << c.width;
  }
}

TEST(RasterLine, WidthsBelowOneDrawAsOnePixel) {
  // These widths also follow the one-pixel rule at the end: column 4 stays white, where a wide pen
  // would have painted it.
  for (int width : {0, -3}) {
    EXPECT_EQ(picture(line(5, 1, {0, 0}, {4, 0}, {PenStyle::Solid, width, kInk}), {{kInk, '#'}}),
              "####.\n")
        << width;
  }
}

TEST(RasterLine, ConnectedWideSegmentsHaveClosedCorners) {
  const Pen pen{PenStyle::Solid, 3, kInk};
  // The horizontal band ends at column 5 and the vertical one starts at row 2, so neither covers
  // (6, 1). That pixel appears because the second lineTo continues the first.
  const Surface joined = paint(8, 8, [&](DrawContext& c) {
    c.selectPen(pen);
    c.moveTo({1, 2});
    c.lineTo({5, 2});
    c.lineTo({5, 6});
  });
  EXPECT_EQ(picture(joined, {{kInk, '#'}}),
            "........\n"
            ".######.\n"
            ".######.\n"
            ".######.\n"
            "....###.\n"
            "....###.\n"
            "....###.\n"
            "........\n");

  // The same two segments with a moveTo to the point already reached. This breaks the path though
  // the position doesn't change, and the corner pixel (6, 1) stays white.
  const Surface separate = paint(8, 8, [&](DrawContext& c) {
    c.selectPen(pen);
    c.moveTo({1, 2});
    c.lineTo({5, 2});
    c.moveTo({5, 2});
    c.lineTo({5, 6});
  });
  EXPECT_EQ(picture(separate, {{kInk, '#'}}),
            "........\n"
            ".#####..\n"
            ".######.\n"
            ".######.\n"
            "....###.\n"
            "....###.\n"
            "....###.\n"
            "........\n");

  // The path returns to its start, and the first corner is closed too: (0, 0) is painted though it
  // belongs to neither band meeting there. The bands take rows and columns 0 to 2 and 4 to 6,
  // which leaves a single hole at (3, 3).
  const Surface closed = paint(7, 7, [&](DrawContext& c) {
    c.selectPen(pen);
    c.moveTo({1, 1});
    c.lineTo({5, 1});
    c.lineTo({5, 5});
    c.lineTo({1, 5});
    c.lineTo({1, 1});
  });
  EXPECT_EQ(picture(closed, {{kInk, '#'}}),
            "#######\n"
            "#######\n"
            "#######\n"
            "###.###\n"
            "#######\n"
            "#######\n"
            "#######\n");
}

TEST(RasterLine, DottedPenAlternatesFromTheStartOfEverySegment) {
  // Even steps from the start are painted and odd ones left out, so the direction decides which
  // pixels are dots: from 0 to 8 they are 0, 2, 4 and 6, and from 8 to 0 they are 8, 6, 4 and 2.
  const Pen dotted{PenStyle::Dot, 1, kInk};
  EXPECT_EQ(picture(line(10, 1, {0, 0}, {8, 0}, dotted), {{kInk, '#'}}), "#.#.#.#...\n");
  EXPECT_EQ(picture(line(10, 1, {8, 0}, {0, 0}, dotted), {{kInk, '#'}}), "..#.#.#.#.\n");
  EXPECT_EQ(picture(line(1, 6, {0, 0}, {0, 5}, dotted), {{kInk, '#'}}), "#\n.\n#\n.\n#\n.\n");
  // Begun or ended outside the surface, the dots still count from the start.
  EXPECT_EQ(picture(line(10, 1, {-5, 0}, {8, 0}, dotted), {{kInk, '#'}}), ".#.#.#.#..\n");
  // The first visible pixel, x = 9, is step 12 - 9 = 3 and stays white; x = 8 is step 4 and is
  // painted. Clipping must therefore keep the number of steps skipped, or at least whether it was
  // odd.
  EXPECT_EQ(picture(line(10, 1, {12, 0}, {-3, 0}, dotted), {{kInk, '#'}}), "#.#.#.#.#.\n");
  EXPECT_EQ(picture(line(1, 5, {0, -4}, {0, 9}, dotted), {{kInk, '#'}}), "#\n.\n#\n.\n#\n");

  // The count starts again at x = 3, so the dots at 2 and 3 touch. Carried on, step 3 would have
  // been a gap.
  const Surface polyline = paint(10, 1, [&](DrawContext& c) {
    c.selectPen(dotted);
    c.moveTo({0, 0});
    c.lineTo({3, 0});
    c.lineTo({6, 0});
  });
  EXPECT_EQ(picture(polyline, {{kInk, '#'}}), "#.##.#....\n");

  // A wide dotted pen gives bars one pixel long and three high, and as with a solid wide pen the
  // end is included: column 4 is painted.
  EXPECT_EQ(picture(line(6, 3, {0, 1}, {4, 1}, {PenStyle::Dot, 3, kInk}), {{kInk, '#'}}),
            "#.#.#.\n#.#.#.\n#.#.#.\n");
}

TEST(RasterLine, LineToMovesTheCurrentPosition) {
  Surface surface(4, 4, kWhite);
  DrawContext context(surface, nullptr);
  context.moveTo({1, 2});
  EXPECT_EQ(context.currentPosition(), (Point{1, 2}));
  context.lineTo({3, 0});
  // The position becomes the end point itself, although a one-pixel line doesn't paint it, so the
  // next segment starts with exactly the pixel this one left out.
  EXPECT_EQ(context.currentPosition(), (Point{3, 0}));
}

}  // namespace
}  // namespace mirrabel::gfx
