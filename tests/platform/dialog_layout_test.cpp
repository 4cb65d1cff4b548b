#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/Font.h"
#include "platform/WindowLook.h"

namespace mirrabel::ui {
namespace {

using Kind = DialogControl::Kind;

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The font's letters average 8 pixels and its line is 15 pixels high: a
// dialog unit is a quarter of the one across (2 pixels) and an eighth of the
// other down (15/8 pixels, truncated).
TEST(DialogLayout, ConvertsEachEdgeAtTwoPixelsAcrossAndFifteenEighthsDown) {
  struct Case {
    DialogUnitRect du;
    Rect px;
  };
  const Case cases[] = {
      {{0, 0, 4, 1}, {0, 0, 8, 1}},
      {{1, 1, 1, 1}, {2, 1, 4, 3}},
      {{6, 3, 157, 18}, {12, 5, 326, 39}},
      {{22, 14, 274, 151}, {44, 26, 592, 309}},
      // Touching in dialog units, touching in pixels: 62 + 40 = 102.
      {{62, 23, 40, 18}, {124, 43, 204, 76}},
      {{102, 23, 10, 18}, {204, 43, 224, 76}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogUnitsToPixels(c.du), c.px) << describe(c.px);
  }
}

TEST(DialogLayout, WrapsWholeWordsGreedilyByTheGlyphsAdvances) {
  struct Case {
    std::string text;
    int widthPx;
    std::vector<std::string> lines;
  };
  // Advances: a b c d e 7, blank 4; "Up/Dn" 36, "Buttons," 51, "or" 12.
  const Case cases[] = {
      {"abc de", 39, {"abc de"}},          // exactly 3 * 7 + 4 + 2 * 7
      {"abc de", 38, {"abc", "de"}},       // one pixel short
      {"  one   two  ", 70, {"one two"}},  // blanks collapse
      {"a verylongword b", 35, {"a", "verylongword", "b"}},
      {"", 70, {}},
      {"Up/Dn Buttons, or choose", 70, {"Up/Dn", "Buttons, or", "choose"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapWords(c.text, c.widthPx), c.lines) << c.text << " in " << c.widthPx;
  }
}

// A word wider than its line keeps its two ends, the end first when only
// one more character fits: "..." is 12 pixels, a b c d g h 7, f 5.
TEST(DialogLayout, ShortensAWordTooWideForItsLineInItsMiddle) {
  struct Case {
    int widthPx;
    std::string shown;
  };
  const Case cases[] = {
      {54, "abcdefgh"},   // fits exactly: whole
      {53, "abc...fgh"},  // 41 pixels beside the join: h a g b f c
      {40, "ab...gh"},    // 28 pixels: h a g b, and f no longer fits
      {12, "..."},        // the join alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elideMiddle("abcdefgh", c.widthPx), c.shown) << c.widthPx;
  }
}

TEST(DialogLayout, CutsControlsToTheClientArea) {
  // The text reaches 20 units beyond the dialog: wrapped to the 80 visible
  // pixels, not to its 120 ("abcdefghij klm" is 86 wide).
  const DialogTemplate wide{
      "WIDE",
      "Wide",
      {0, 0, 40, 20},
      {{.kind = Kind::Text, .text = "abcdefghij klm", .rect = {0, 0, 60, 20}}}};
  const DialogLayout layout = layoutDialog(wide);
  EXPECT_EQ(layout.controls[0].rect, (Rect{0, 0, 80, 37}));
  ASSERT_EQ(layout.controls[0].lines.size(), 2u);
  EXPECT_EQ(layout.controls[0].lines[0].text, "abcdefghij");
  EXPECT_EQ(layout.controls[0].lines[1].text, "klm");
}

}  // namespace
}  // namespace mirrabel::ui
