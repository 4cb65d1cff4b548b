/*
 * Lays out the dialog templates and checks the resulting geometry without opening a window. The
 * parameterized tests run once per template, by name, and check rules that hold whatever the
 * wording: no word lost, lines inside their rectangles, no controls drawn over each other, frames
 * around their contents, and a place on the screen. The plain tests after them pin exact
 * coordinates for a few templates. Control rectangles count from the dialog's client corner, while
 * the layout's client rectangle counts from the owner's.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/Font.h"
#include "platform/WindowLook.h"
#include "resources/DialogTemplates.h"

// Every help and About template laid out as the dialogs show it.
namespace mirrabel::ui {
namespace {

using Kind = DialogControl::Kind;

// Splits at any run of white space, line breaks included, so a template's text and its wrapped
// lines can be compared word by word wherever the breaks fall.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words of `text`, one blank between two.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  std::string joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The box is as wide as the text's advances and one font height tall; right and bottom are the
// first pixels beyond it.
Rect lineBox(const DialogTextLine& line) {
  return {line.at.x, line.at.y, line.at.x + gfx::textWidth(line.text),
          line.at.y + gfx::kFontHeight};
}

// Shared edges count as inside, so a line may fill its rectangle exactly.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool overlap(const Rect& a, const Rect& b) {
  return !a.intersected(b).isEmpty();
}

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// What each control puts on the dialog: a text its line boxes, a button or
// an icon its rectangle. Frames are checked on their own.
std::vector<Rect> drawnAreas(const DialogControlLayout& control) {
  // A frame yields no area, as it surrounds other controls and would otherwise overlap all that it
  // encloses.
  std::vector<Rect> areas;
  if (control.kind == Kind::Text) {
    for (const DialogTextLine& line : control.lines) areas.push_back(lineBox(line));
  } else if (control.kind != Kind::Frame) {
    areas.push_back(control.rect);
  }
  return areas;
}

// The parameter is a template's name. The lookup result is dereferenced unchecked, which relies on
// the names coming from templateNames(), that is, from the templates themselves.
class EveryDialog : public ::testing::TestWithParam<std::string> {
 protected:
  const DialogTemplate& dialog() const { return *findDialogTemplate(GetParam()); }
};

TEST_P(EveryDialog, EveryWordOfEveryTextIsOnALineInOrder) {
  const DialogLayout layout = layoutDialog(dialog());
  // The loop pairs controls by index, so the layout must keep the template's count and order; the
  // assertion stops the test before a shorter list is read past its end.
  ASSERT_EQ(layout.controls.size(), dialog().controls.size());
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const DialogControlLayout& control = layout.controls[i];
    if (control.kind != Kind::Text) continue;
    std::vector<std::string> shown;
    for (const DialogTextLine& line : control.lines) {
      for (const std::string& word : wordsOf(line.text)) shown.push_back(word);
      // Joining the words again with single blanks gives back the same line only if it has no
      // doubled, leading or trailing blank.
      EXPECT_EQ(line.text, words(line.text)) << "one blank between words, none at the ends";
    }
    EXPECT_EQ(shown, wordsOf(dialog().controls[i].text)) << control.text;
  }
}

TEST_P(EveryDialog, EveryLineLiesWhollyInsideItsRectangle) {
  const DialogLayout layout = layoutDialog(dialog());
  // Control rectangles are relative to the client area, so the bounds start at (0, 0) and take
  // only the size from layout.client.
  const Rect client{0, 0, layout.client.width(), layout.client.height()};
  for (const DialogControlLayout& control : layout.controls) {
    EXPECT_TRUE(inside(control.rect, client)) << control.text << " " << describe(control.rect);
    for (const DialogTextLine& line : control.lines) {
      EXPECT_TRUE(inside(lineBox(line), control.rect))
          << "\"" << line.text << "\" at " << describe(lineBox(line)) << " outside "
          << describe(control.rect);
    }
  }
}

TEST_P(EveryDialog, NoTwoControlsDrawOverEachOther) {
  const DialogLayout layout = layoutDialog(dialog());
  for (std::size_t a = 0; a < layout.controls.size(); ++a) {
    // Starting at a + 1 takes each pair once and never a control with itself. Lines of the same
    // text are therefore not compared with each other.
    for (std::size_t b = a + 1; b < layout.controls.size(); ++b) {
      for (const Rect& first : drawnAreas(layout.controls[a])) {
        for (const Rect& second : drawnAreas(layout.controls[b])) {
          EXPECT_FALSE(overlap(first, second))
              << "\"" << layout.controls[a].text << "\" " << describe(first) << " and \""
              << layout.controls[b].text << "\" " << describe(second);
        }
      }
    }
  }
}

TEST_P(EveryDialog, AFrameEnclosesEverythingElseInsideItsLine) {
  const DialogLayout layout = layoutDialog(dialog());
  for (const DialogControlLayout& frame : layout.controls) {
    if (frame.kind != Kind::Frame) continue;
    // One pixel less on each side keeps contents off the frame's own line: a frame of (16, 15,
    // 282, 213) leaves (17, 16, 281, 212). Buttons are exempt and may lie outside; a template with
    // no frame passes with nothing to check.
    const Rect withinLine{frame.rect.left + 1, frame.rect.top + 1, frame.rect.right - 1,
                          frame.rect.bottom - 1};
    for (const DialogControlLayout& control : layout.controls) {
      if (control.kind == Kind::Frame || control.kind == Kind::Button) continue;
      for (const Rect& area : drawnAreas(control)) {
        EXPECT_TRUE(inside(area, withinLine)) << control.text << " " << describe(area);
      }
    }
  }
}

TEST_P(EveryDialog, FitsTheScreenOverAFullWindowsClientArea) {
  const DialogLayout layout = layoutDialog(dialog());
  const Rect frame = dialogFrameOnScreen(
      layout, {1, 39}, {look::kDialogBorder, look::kCaptionHeight}, {0, 0, 640, 480});
  EXPECT_TRUE(inside(frame, {0, 0, 640, 480})) << describe(frame);
  // The size is checked as well as the place, so a dialog cannot pass by being shrunk to fit. The
  // border counts on both sides, the caption once.
  EXPECT_EQ(frame.width(), layout.client.width() + 2 * look::kDialogBorder);
  EXPECT_EQ(frame.height(),
            layout.client.height() + 2 * look::kDialogBorder + look::kCaptionHeight);
}

std::vector<std::string> templateNames() {
  std::vector<std::string> names;
  for (const DialogTemplate& dialog : dialogTemplates()) names.push_back(dialog.name);
  return names;
}

// The name becomes part of the test's name, so GoogleTest needs each to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Templates, EveryDialog, ::testing::ValuesIn(templateNames()),
                         [](const auto& test) { return test.param; });

TEST(DialogLayout, PlacesLinesOneFontLineApartLeftAlignedOrCentred) {
  const DialogLayout help = layoutDialog(*findDialogTemplate("DIALOG_1"));
  // 328 by 163 pixels. The OK button, 80 wide, is centred in that width: (328 - 80) / 2 = 124.
  EXPECT_EQ(help.client, (Rect{156, 26, 484, 189}));
  const DialogControlLayout& text = help.controls[0];
  EXPECT_EQ(text.rect, (Rect{12, 5, 326, 39}));
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[0].text, "Analyze how many Times Numbers were drawn");
  EXPECT_EQ(text.lines[0].at, (Point{12, 5}));
  EXPECT_EQ(text.lines[1].text, "during Indicated Period of Time.");
  EXPECT_EQ(text.lines[1].at, (Point{12, 20}));
  // The keys below the help's own words, and OK below them.
  const DialogControlLayout& keys = help.controls[1];
  EXPECT_EQ(keys.rect, (Rect{12, 48, 316, 116}));
  ASSERT_EQ(keys.lines.size(), 4u);
  EXPECT_TRUE(keys.lines[0].text.starts_with("Keys: Tab moves")) << keys.lines[0].text;
  // Lines are 15 pixels apart, so the fourth starts at 48 + 3 x 15 = 93.
  EXPECT_EQ(keys.lines[3].at, (Point{12, 93}));
  EXPECT_EQ(help.controls[2].kind, Kind::Button);
  EXPECT_EQ(help.controls[2].id, 1);
  EXPECT_EQ(help.controls[2].text, "OK");
  EXPECT_EQ(help.controls[2].rect, (Rect{124, 121, 204, 155}));

  const DialogLayout about = layoutDialog(*findDialogTemplate("ABOUT"));
  // 200 pixels of advances, centred in 18..280.
  ASSERT_EQ(about.controls[0].lines.size(), 1u);
  // 18 + (262 - 200) / 2 = 49.
  EXPECT_EQ(about.controls[0].lines[0].at, (Point{49, 28}));
  // The 32-pixel icon centred on its 32 x 30 rectangle at (132, 75).
  EXPECT_EQ(about.controls[1].kind, Kind::Icon);
  EXPECT_EQ(about.controls[1].text, "QM");
  // The icon is 2 pixels taller than its rectangle, so centring moves it up by one, from 75 to 74.
  EXPECT_EQ(about.controls[1].rect, (Rect{132, 74, 164, 106}));
  // "for the Linux Desktop", 128 pixels, centred in 48..248.
  EXPECT_EQ(about.controls[2].lines[0].at, (Point{84, 120}));
  EXPECT_EQ(about.controls[3].kind, Kind::Frame);
  EXPECT_EQ(about.controls[3].rect, (Rect{16, 15, 282, 213}));
}

// Only the position may change: each expected rectangle keeps the dialog's full size, 334 x 187
// for DIALOG_1 both where it fits and where it is moved to (0, 0). In that last case the left edge
// would be off the screen too, at -180 + 156 - 3 = -27, and the top at -60 + 26 - 21 = -55.
TEST(DialogLayout, FrameStaysWhereTheTemplatePutsItUnlessItWouldLeaveTheScreen) {
  // Border and caption are given as plain numbers, so the expected rectangles do not depend on the
  // look constants.
  const DialogFrameMetrics metrics{3, 18};
  const Rect screen{0, 0, 640, 480};
  // DIALOG_1: client at (1 + 156, 39 + 26), frame three pixels out and a caption above.
  EXPECT_EQ(
      dialogFrameOnScreen(layoutDialog(*findDialogTemplate("DIALOG_1")), {1, 39}, metrics, screen),
      (Rect{154, 44, 488, 231}));
  // DIALOG_2, 554 pixels wide with its frame, under an owner at x 200: moved
  // left until its right edge is on the screen.
  EXPECT_EQ(dialogFrameOnScreen(layoutDialog(*findDialogTemplate("DIALOG_2")), {200, 39}, metrics,
                                screen),
            (Rect{86, 44, 640, 413}));
  // An owner near the top left: the caption bar would start above the screen.
  EXPECT_EQ(dialogFrameOnScreen(layoutDialog(*findDialogTemplate("DIALOG_1")), {-180, -60}, metrics,
                                screen),
            (Rect{0, 0, 334, 187}));
}

}  // namespace
}  // namespace mirrabel::ui
