/*
 * Checks the short text made from a skip counter at the counts where its form or its rounding
 * changes.
 */
#include <gtest/gtest.h>

#include "analysis/SkipCellText.h"

namespace mirrabel {
namespace {

TEST(SkipCellText, ThreeDigitsRightAlignedThenThousandsRoundedToNearest) {
  struct Case {
    int count;
    const char* text;
  };
  const Case cases[] = {
      {1, "  1"},     {42, " 42"},    {999, "999"},
      {1000, "1.0k"}, {1049, "1.0k"}, {1050, "1.1k"},  // halves up
      {9949, "9.9k"}, {9950, "10k"},  {10499, "10k"},  // 99.5 hundreds is 10 thousand
      {29999, "30k"}, {32767, "33k"},
  };
  // The count is streamed so that a failure names its case.
  for (const Case& c : cases) EXPECT_EQ(skipCellText(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace mirrabel
