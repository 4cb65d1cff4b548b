#include <gtest/gtest.h>

#include <cmath>

#include "screens/ChanceMarks.h"
#include "screens/Palette.h"

namespace mirrabel {
namespace {

// The contrast of two colours as the web's accessibility rules measure it:
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, each channel
// taken from sRGB to linear light first.
double luminance(gfx::Color c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(gfx::Color a, gfx::Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ChanceMarksTest, WordsStandOutFromTheFaceAtFourAndAHalfToOne) {
  for (const gfx::Color text :
       {chancemarks::kOneNumber, chancemarks::kAllNumbersText, chancemarks::kFairText}) {
    EXPECT_GE(contrast(text, palette::lightGrey), 4.5) << text.hex();
  }
  // The lines' own orange and dark green would not do for words: 1.39 and 2.86.
  EXPECT_NEAR(contrast(chancemarks::kAllNumbers, palette::lightGrey), 1.39, 0.01);
  EXPECT_NEAR(contrast(chancemarks::kFair, palette::lightGrey), 2.86, 0.01);
}

}  // namespace
}  // namespace mirrabel
