/*
 * Checks the log that a DrawContext fills when it is given a DrawingLog. Line, rectangle, text and
 * bitmap calls each add an op with those of the selected pen, brush and text colours that it uses,
 * and the log writes each op as one line of JSON. The tests draw through a context or record ops
 * by hand, then compare the exact text, so the order of the keys counts too.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"

namespace mirrabel::gfx {
namespace {

constexpr Color kLightGrey{192, 192, 192};

TEST(RasterLog, RecordsEveryCallInOrderAsJsonLines) {
  Surface surface(640, 480);
  DrawingLog log;
  DrawContext context(surface, &log);
  context.selectPen({PenStyle::Solid, 3, {0, 127, 0}});
  context.moveTo({38, 357});
  context.lineTo({630, 357});
  context.selectPen({PenStyle::Solid, 3, {255, 0, 0}});
  context.selectBrush({kLightGrey});
  context.rectangle({1, 1, 637, 439});
  context.setTextColor({127, 0, 0});
  context.setBackgroundColor(kLightGrey);
  context.textOut({450, 5}, "Past 2 Years - 208 Draws");
  context.drawBitmap({"BITMAP_1", Surface(312, 137)}, {164, 60});
  context.selectPen({PenStyle::Dot, 1, {255, 0, 255}});
  context.moveTo({41, 40});
  context.lineTo({214, 40});
  // Starts where the lineTo before it ended, so it is logged with x1 214 and y1 40.
  context.lineTo({214, 41});

  EXPECT_EQ(
      log.toJsonLines(),
      R"({"op":"line","x1":38,"y1":357,"x2":630,"y2":357,"width":3,"style":"solid","color":"#007f00"}
{"op":"rect","left":1,"top":1,"right":637,"bottom":439,"width":3,"color":"#ff0000","fill":"#c0c0c0"}
{"op":"text","x":450,"y":5,"text":"Past 2 Years - 208 Draws","color":"#7f0000","background":"#c0c0c0"}
{"op":"bitmap","name":"BITMAP_1","x":164,"y":60}
{"op":"line","x1":41,"y1":40,"x2":214,"y2":40,"width":1,"style":"dot","color":"#ff00ff"}
{"op":"line","x1":214,"y1":40,"x2":214,"y2":41,"width":1,"style":"dot","color":"#ff00ff"}
)");
}

TEST(RasterLog, RecordsCallsThatDrawNothingButNotMoves) {
  Surface surface(10, 10);
  DrawingLog log;
  DrawContext context(surface, {0, 0}, {2, 2, 4, 4}, &log);
  // No pen, brush or text colour is selected here, so the expected lines also pin the defaults: a
  // solid black pen of width 1, a white brush, black text on white.
  context.moveTo({50, 50});
  context.lineTo({60, 50});
  context.rectangle({8, 8, 3, 3});
  context.textOut({100, 100}, "");
  context.textOut({-100, 5}, " 7");
  // Five calls give four ops, as moveTo shows only in the line's x1 and y1. The ASSERT stops the
  // test before the indexing below could run past the end.
  ASSERT_EQ(log.ops().size(), 4u);
  EXPECT_EQ(
      toJsonLine(log.ops()[0]),
      R"({"op":"line","x1":50,"y1":50,"x2":60,"y2":50,"width":1,"style":"solid","color":"#000000"})"
      "\n");
  EXPECT_EQ(
      toJsonLine(log.ops()[1]),
      R"({"op":"rect","left":8,"top":8,"right":3,"bottom":3,"width":1,"color":"#000000","fill":"#ffffff"})"
      "\n");
  EXPECT_EQ(toJsonLine(log.ops()[2]),
            R"({"op":"text","x":100,"y":100,"text":"","color":"#000000","background":"#ffffff"})"
            "\n");
  EXPECT_EQ(toJsonLine(log.ops()[3]),
            R"({"op":"text","x":-100,"y":5,"text":" 7","color":"#000000","background":"#ffffff"})"
            "\n");
  for (const Color& c : surface.pixels()) ASSERT_EQ(c, (Color{}));

  log.clear();
  EXPECT_EQ(log.toJsonLines(), "");
}

TEST(RasterLog, EscapesTextsSoEveryLineIsJson) {
  DrawingLog log;
  // The length 14 counts the bytes after the compiler has read the escapes; the last, 0xe9, must
  // come out as the code point of the same number.
  log.record(TextOp{1, 2, std::string("say \"a\\b\"\n\t\x01\x7f\xe9", 14), {}, {255, 255, 255}});
  log.record(BitmapOp{"Q\"M", -3, 0});
  EXPECT_EQ(
      log.toJsonLines(),
      R"({"op":"text","x":1,"y":2,"text":"say \"a\\b\"\n\t\u0001\u007f\u00e9","color":"#000000","background":"#ffffff"})"
      "\n"
      R"({"op":"bitmap","name":"Q\"M","x":-3,"y":0})"
      "\n");
}

}  // namespace
}  // namespace mirrabel::gfx
