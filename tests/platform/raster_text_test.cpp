#include <gtest/gtest.h>

#include <string_view>

#include "platform/DrawContext.h"
#include "platform/Font.h"
#include "platform/raster_picture.h"

namespace mirrabel::gfx {
namespace {

using testing::kFill;
using testing::kInk;
using testing::kWhite;
using testing::picture;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlack{0, 0, 0};

TEST(RasterText, DrawsAnOpaqueSevenByFourteenCellAtTheTopLeftCorner) {
  Surface surface(9, 16, kWhite);
  DrawContext context(surface, nullptr);
  context.setTextColor(kInk);
  context.setBackgroundColor(kFill);
  context.textOut(1, 1, "A");
  EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}),
            ".........\n"
            ".+++++++.\n"
            ".+++++++.\n"
            ".++##+++.\n"
            ".+#++#++.\n"
            ".+#++#++.\n"
            ".#++++#+.\n"
            ".#++++#+.\n"
            ".######+.\n"
            ".#++++#+.\n"
            ".#++++#+.\n"
            ".#++++#+.\n"
            ".#++++#+.\n"
            ".+++++++.\n"
            ".+++++++.\n"
            ".........\n");
}

TEST(RasterText, EveryCharacterOfTheCountGetsACellBlanksAndStrayBytesIncluded) {
  Surface surface(4 * kGlyphWidth + 2, kGlyphHeight, kRed);
  DrawContext context(surface, nullptr);
  context.setTextColor(kBlack);
  context.setBackgroundColor(kFill);
  context.textOut(0, 0, std::string_view("- \0\x7f", 4));

  const Rect cells{0, 0, 4 * kGlyphWidth, kGlyphHeight};
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      EXPECT_EQ(surface.pixel(x, y) == kRed, !cells.contains({x, y})) << x << "," << y;
    }
  }
  const std::string blank =
      "+++++++\n+++++++\n+++++++\n+++++++\n+++++++\n+++++++\n+++++++\n"
      "+++++++\n+++++++\n+++++++\n+++++++\n+++++++\n+++++++\n+++++++\n";
  const std::string box =
      "+++++++\n"
      "+++++++\n"
      "+#####+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#+++#+\n"
      "+#####+\n"
      "+++++++\n"
      "+++++++\n";
  const auto cell = [&](int index) {
    return picture(surface, {{kBlack, '#'}, {kFill, '+'}},
                   {index * kGlyphWidth, 0, (index + 1) * kGlyphWidth, kGlyphHeight});
  };
  EXPECT_EQ(cell(1), blank);
  EXPECT_EQ(cell(2), box);
  EXPECT_EQ(cell(3), box);
}

TEST(RasterText, StackedDigitsThirteenPixelsApartKeepBothWhole) {
  Surface surface(kGlyphWidth, 27, kWhite);
  DrawContext context(surface, nullptr);
  context.setTextColor(kInk);
  context.setBackgroundColor(kFill);
  context.textOut(0, 0, "1");
  context.textOut(0, 13, "7");
  EXPECT_EQ(picture(surface, {{kInk, '#'}, {kFill, '+'}}),
            "+++++++\n"
            "+++++++\n"
            "+++#+++\n"
            "++##+++\n"
            "+#+#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+#####+\n"
            "+++++++\n"
            "+++++++\n"
            "+++++++\n"
            "######+\n"
            "+++++#+\n"
            "+++++#+\n"
            "++++#++\n"
            "++++#++\n"
            "++++#++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++#+++\n"
            "+++++++\n"
            "+++++++\n");
}

}  // namespace
}  // namespace mirrabel::gfx
