#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogLayout.h"
#include "platform/Font.h"
#include "platform/Window.h"
#include "platform/WindowLook.h"
#include "platform/WindowSystem.h"
#include "resources/DialogTemplates.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using Kind = DialogControl::Kind;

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

gfx::Rect lineBox(const DialogTextLine& line) {
  return {line.at.x, line.at.y, line.at.x + static_cast<int>(line.text.size()) * gfx::kGlyphWidth,
          line.at.y + gfx::kGlyphHeight};
}

bool inside(const gfx::Rect& inner, const gfx::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool overlap(const gfx::Rect& a, const gfx::Rect& b) {
  return !a.intersected(b).isEmpty();
}

std::string describe(const gfx::Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// What each control puts on the dialog: a text its line boxes, a button or
// an icon its rectangle. Frames are checked on their own.
std::vector<gfx::Rect> drawnAreas(const DialogControlLayout& control) {
  std::vector<gfx::Rect> areas;
  if (control.kind == Kind::Text) {
    for (const DialogTextLine& line : control.lines) areas.push_back(lineBox(line));
  } else if (control.kind != Kind::Frame) {
    areas.push_back(control.rect);
  }
  return areas;
}

class EveryDialog : public ::testing::TestWithParam<std::string> {
 protected:
  const DialogTemplate& dialog() const { return *findDialogTemplate(GetParam()); }
};

TEST_P(EveryDialog, EveryWordOfEveryTextIsOnALineInOrder) {
  const DialogLayout layout = layoutDialog(dialog());
  ASSERT_EQ(layout.controls.size(), dialog().controls.size());
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const DialogControlLayout& control = layout.controls[i];
    if (control.kind != Kind::Text) continue;
    std::vector<std::string> shown;
    for (const DialogTextLine& line : control.lines) {
      for (const std::string& word : wordsOf(line.text)) shown.push_back(word);
      EXPECT_EQ(line.text, words(line.text)) << "one blank between words, none at the ends";
    }
    EXPECT_EQ(shown, wordsOf(dialog().controls[i].text)) << control.text;
  }
}

TEST_P(EveryDialog, EveryLineLiesWhollyInsideItsRectangle) {
  const DialogLayout layout = layoutDialog(dialog());
  const gfx::Rect client{0, 0, layout.client.width(), layout.client.height()};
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
    for (std::size_t b = a + 1; b < layout.controls.size(); ++b) {
      for (const gfx::Rect& first : drawnAreas(layout.controls[a])) {
        for (const gfx::Rect& second : drawnAreas(layout.controls[b])) {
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
    const gfx::Rect withinLine{frame.rect.left + 1, frame.rect.top + 1, frame.rect.right - 1,
                               frame.rect.bottom - 1};
    for (const DialogControlLayout& control : layout.controls) {
      if (control.kind == Kind::Frame || control.kind == Kind::Button) continue;
      for (const gfx::Rect& area : drawnAreas(control)) {
        EXPECT_TRUE(inside(area, withinLine)) << control.text << " " << describe(area);
      }
    }
  }
}

TEST_P(EveryDialog, FitsTheScreenOverAFullWindowsClientArea) {
  const DialogLayout layout = layoutDialog(dialog());
  const gfx::Rect frame = dialogFrameOnScreen(
      layout, {1, 39}, {look::kDialogBorder, look::kCaptionHeight}, {0, 0, 640, 480});
  EXPECT_TRUE(inside(frame, {0, 0, 640, 480})) << describe(frame);
  EXPECT_EQ(frame.width(), layout.client.width() + 2 * look::kDialogBorder);
  EXPECT_EQ(frame.height(),
            layout.client.height() + 2 * look::kDialogBorder + look::kCaptionHeight);
}

std::vector<std::string> templateNames() {
  std::vector<std::string> names;
  for (const DialogTemplate& dialog : dialogTemplates()) names.push_back(dialog.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryDialog, ::testing::ValuesIn(templateNames()),
                         [](const auto& info) { return info.param; });

TEST(DialogLayout, ConvertsEachEdgeAtNineQuarterPixelsAcrossAndTwoDown) {
  struct Case {
    DialogUnitRect du;
    gfx::Rect px;
  };
  const Case cases[] = {
      {{0, 0, 4, 1}, {0, 0, 9, 2}},
      {{1, 1, 1, 1}, {2, 2, 4, 4}},
      {{6, 3, 157, 18}, {13, 6, 366, 42}},
      {{22, 14, 274, 151}, {49, 28, 666, 330}},
      // Touching in dialog units, touching in pixels: 62 + 40 = 102.
      {{62, 23, 40, 18}, {139, 46, 229, 82}},
      {{102, 23, 10, 18}, {229, 46, 252, 82}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogUnitsToPixels(c.du), c.px) << describe(c.px);
  }
}

TEST(DialogLayout, WrapsWholeWordsGreedily) {
  struct Case {
    std::string text;
    int widthPx;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abc de", 42, {"abc de"}},          // exactly six characters
      {"abc de", 41, {"abc", "de"}},       // one pixel short
      {"  one   two  ", 70, {"one two"}},  // blanks collapse
      {"a verylongword b", 35, {"a", "verylongword", "b"}},
      {"", 70, {}},
      {"Up/Dn Buttons, or choose", 70, {"Up/Dn", "Buttons,", "or choose"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapWords(c.text, c.widthPx), c.lines) << c.text << " in " << c.widthPx;
  }
}

TEST(DialogLayout, PlacesLinesEighteenPixelsApartLeftAlignedOrCentred) {
  const DialogLayout help = layoutDialog(*findDialogTemplate("DIALOG_1"));
  EXPECT_EQ(help.client, (gfx::Rect{175, 28, 544, 118}));
  const DialogControlLayout& text = help.controls[0];
  EXPECT_EQ(text.rect, (gfx::Rect{13, 6, 366, 42}));
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[0].text, "Analyze how many Times Numbers were drawn during");
  EXPECT_EQ(text.lines[0].at, (gfx::Point{13, 6}));
  EXPECT_EQ(text.lines[1].text, "Indicated Period of Time.");
  EXPECT_EQ(text.lines[1].at, (gfx::Point{13, 24}));
  EXPECT_EQ(help.controls[1].kind, Kind::Button);
  EXPECT_EQ(help.controls[1].id, 1);
  EXPECT_EQ(help.controls[1].text, "OK");
  EXPECT_EQ(help.controls[1].rect, (gfx::Rect{139, 46, 229, 82}));

  const DialogLayout about = layoutDialog(*findDialogTemplate("ABOUT"));
  // 33 characters, 231 pixels, centred in 20..315.
  ASSERT_EQ(about.controls[0].lines.size(), 1u);
  EXPECT_EQ(about.controls[0].lines[0].at, (gfx::Point{52, 30}));
  // The 32-pixel icon centred in its 36 x 32 rectangle at (148, 80).
  EXPECT_EQ(about.controls[1].kind, Kind::Icon);
  EXPECT_EQ(about.controls[1].text, "QM");
  EXPECT_EQ(about.controls[1].rect, (gfx::Rect{150, 80, 182, 112}));
  // 25 characters, 175 pixels, centred in 54..279.
  EXPECT_EQ(about.controls[2].lines[0].at, (gfx::Point{79, 128}));
  EXPECT_EQ(about.controls[3].kind, Kind::Frame);
  EXPECT_EQ(about.controls[3].rect, (gfx::Rect{18, 16, 317, 228}));
}

TEST(DialogLayout, CutsControlsToTheClientArea) {
  // The text reaches 20 units beyond the dialog: wrapped to the 90 visible
  // pixels, not to its 135.
  const DialogTemplate wide{
      "WIDE",
      "Wide",
      {0, 0, 40, 20},
      {{.kind = Kind::Text, .text = "abcdefghij klm", .rect = {0, 0, 60, 20}}}};
  const DialogLayout layout = layoutDialog(wide);
  EXPECT_EQ(layout.controls[0].rect, (gfx::Rect{0, 0, 90, 40}));
  ASSERT_EQ(layout.controls[0].lines.size(), 2u);
  EXPECT_EQ(layout.controls[0].lines[0].text, "abcdefghij");
  EXPECT_EQ(layout.controls[0].lines[1].text, "klm");
}

TEST(DialogLayout, FrameStaysWhereTheTemplatePutsItUnlessItWouldLeaveTheScreen) {
  const DialogFrameMetrics metrics{3, 18};
  const gfx::Rect screen{0, 0, 640, 480};
  // DIALOG_1: client at (1 + 175, 39 + 28), frame three pixels out and a caption above.
  EXPECT_EQ(
      dialogFrameOnScreen(layoutDialog(*findDialogTemplate("DIALOG_1")), {1, 39}, metrics, screen),
      (gfx::Rect{173, 46, 548, 160}));
  // DIALOG_2 is 617 pixels wide at x 49: moved left until its right edge is on the screen.
  EXPECT_EQ(
      dialogFrameOnScreen(layoutDialog(*findDialogTemplate("DIALOG_2")), {1, 39}, metrics, screen),
      (gfx::Rect{17, 46, 640, 372}));
  // An owner near the top left: the caption bar would start above the screen.
  EXPECT_EQ(dialogFrameOnScreen(layoutDialog(*findDialogTemplate("DIALOG_1")), {-180, -60}, metrics,
                                screen),
            (gfx::Rect{0, 0, 375, 114}));
}

// A dialog window draws what its template says.

using testing::RecordingWindow;

std::vector<gfx::TextOp> texts(const gfx::DrawingLog& log) {
  std::vector<gfx::TextOp> found;
  for (const auto& op : log.ops()) {
    if (const auto* text = std::get_if<gfx::TextOp>(&op)) found.push_back(*text);
  }
  return found;
}

TEST(DialogLayout, WrapsTextsIntoTheirRectanglesWordByWord) {
  const std::string text =
      "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual "
      "Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown "
      "in Percents. The Best Possible Correlation = 1 or -1 (100 %).";
  WindowSystem system;
  auto& owner = system.open<RecordingWindow>("Screen", nullptr);
  Dialog& dialog = system.openDialog(
      owner, DialogTemplate{"DIALOG_2",
                            "Regression Analyses Help",
                            {22, 14, 274, 151},
                            {{DialogControl::Kind::Text, text, {6, 64, 265, 27}},
                             {DialogControl::Kind::Button, "OK", {117, 130, 40, 18}, 1}}});
  system.processPending();

  const auto lines = texts(dialog.drawingLog());
  ASSERT_EQ(lines.size(), 3u);
  std::string joined;
  for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line.text;
  EXPECT_EQ(joined, words(text)) << "every word, in order";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].x, lines[0].x) << "left-aligned";
    EXPECT_EQ(lines[i].y, lines[0].y + static_cast<int>(i) * kDialogLinePitchPx);
    EXPECT_EQ(lines[i].background, (gfx::Color{192, 192, 192}));
  }

  const gfx::Rect frame = dialog.frameOnScreen();
  EXPECT_GE(frame.left, 0);
  EXPECT_LE(frame.right, 640) << "a dialog wider than the room right of it moves left";
  EXPECT_LE(frame.bottom, 480);
}

TEST(DialogLayout, CentredTextsIconAndBlackFrame) {
  gfx::Bitmap icon{"QM", gfx::Surface(32, 32, gfx::Color{255, 0, 0})};
  WindowSystem system;
  auto& owner = system.open<RecordingWindow>("Main", nullptr);
  Dialog& dialog =
      system.openDialog(owner,
                        DialogTemplate{"ABOUT",
                                       "About ",
                                       {85, 14, 149, 145},
                                       {{DialogControl::Kind::Text,
                                         "Quorvane 'Mirrabel 6/51' Analyzer",
                                         {9, 15, 131, 9},
                                         -1,
                                         true},
                                        {DialogControl::Kind::Icon, "QM", {66, 40, 16, 16}},
                                        {DialogControl::Kind::Frame, "", {8, 8, 133, 106}},
                                        {DialogControl::Kind::Button, "OK", {54, 121, 40, 18}, 1}}},
                        &icon);
  system.processPending();

  const auto& ops = dialog.drawingLog().ops();
  const auto lines = texts(dialog.drawingLog());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Quorvane 'Mirrabel 6/51' Analyzer");
  int bitmaps = 0;
  int frameLines = 0;
  for (const auto& op : ops) {
    if (const auto* bitmap = std::get_if<gfx::BitmapOp>(&op)) {
      EXPECT_EQ(bitmap->name, "QM");
      ++bitmaps;
    }
    if (const auto* line = std::get_if<gfx::LineOp>(&op)) {
      EXPECT_EQ(line->pen.color, (gfx::Color{0, 0, 0}));
      ++frameLines;
    }
  }
  EXPECT_EQ(bitmaps, 1);
  EXPECT_EQ(frameLines, 4);

  const gfx::Rect client = dialog.clientOnScreen();
  const auto& text = lines[0];
  const int textCentre = client.left + text.x + static_cast<int>(text.text.size()) * 7 / 2;
  const auto& framePen = std::get<gfx::LineOp>(ops[2]);
  const int frameCentre = client.left + (framePen.x1 + framePen.x2) / 2;
  EXPECT_NEAR(textCentre, frameCentre, 4) << "centred like the frame around it";
  EXPECT_EQ(system.compose().pixel(client.left + std::get<gfx::BitmapOp>(ops[1]).x + 5,
                                   client.top + std::get<gfx::BitmapOp>(ops[1]).y + 5),
            (gfx::Color{255, 0, 0}));
}

}  // namespace
}  // namespace mirrabel::ui
