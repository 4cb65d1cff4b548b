/*
 * Checks what a dialog draws from its template: wrapped text, centred text, an icon and a frame.
 * Each test opens a dialog over an owner window and calls processPending, so that the pending
 * paint has run, before it looks at the drawing log. The template's rectangles are in dialog
 * units, while the logged operations are in pixels from the corner of the dialog's client area.
 * One pixel of the composed screen ties the log to what is shown.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Dialog.h"
#include "platform/Font.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;

std::vector<gfx::TextOp> texts(const gfx::DrawingLog& log) {
  std::vector<gfx::TextOp> found;
  for (const auto& op : log.ops()) {
    if (const auto* text = std::get_if<gfx::TextOp>(&op)) found.push_back(*text);
  }
  return found;
}

// Every run of white space becomes one blank, so the source text compares equal to the drawn lines
// joined by blanks, wherever the lines break.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  std::string joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

TEST(DialogContent, WrapsTextsIntoTheirRectanglesWordByWord) {
  const std::string text =
      "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual "
      "Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown "
      "in Percents. The Best Possible Correlation = 1 or -1 (100 %).";
  WindowSystem system;
  auto& owner = system.open<RecordingWindow>("Screen", nullptr);
  Dialog& dialog = system.openDialog(
      owner,
      DialogTemplate{"DIALOG_2",
                     "Regression Analyses Help",
                     {22, 14, 274, 151},
                     {{DialogControl::Kind::Text, text, {6, 64, 265, 27}},
                      {DialogControl::Kind::Button, "OK", {117, 130, 40, 18}, Dialog::kOk}}});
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

  const Rect frame = dialog.frameOnScreen();
  EXPECT_GE(frame.left, 0);
  EXPECT_LE(frame.right, 640) << "a dialog wider than the room right of it moves left";
  EXPECT_LE(frame.bottom, 480);
}

TEST(DialogContent, CentredTextsIconAndBlackFrame) {
  // Declared before the system so that it outlives it: openDialog is given only the bitmap's
  // address. The plain red is what the pixel check at the end looks for.
  gfx::Bitmap icon{"QM", gfx::Surface(32, 32, gfx::Color{255, 0, 0})};
  WindowSystem system;
  auto& owner = system.open<RecordingWindow>("Main", nullptr);
  Dialog& dialog = system.openDialog(
      owner,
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
                      {DialogControl::Kind::Button, "OK", {54, 121, 40, 18}, Dialog::kOk}}},
      &icon);
  system.processPending();

  const auto& ops = dialog.drawingLog().ops();
  const auto lines = texts(dialog.drawingLog());
  // The OK button's label is not among these texts: the dialog's own log leaves out what its
  // button draws.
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

  const Rect client = dialog.clientOnScreen();
  const auto& text = lines[0];
  const int textCentre = client.left + text.x + gfx::textWidth(text.text) / 2;
  // This has to be a horizontal edge of the frame, as the middle of its two x values is taken for
  // the frame's centre. The frame spans units 8 to 141, pixels 16 to 282, and the text's rectangle
  // units 9 to 140, pixels 18 to 280: both are centred on 149.
  const auto& framePen = std::get<gfx::LineOp>(ops[2]);
  const int frameCentre = client.left + (framePen.x1 + framePen.x2) / 2;
  EXPECT_NEAR(textCentre, frameCentre, 4) << "centred like the frame around it";
  // The log counts from the client area and the composed picture from the screen, so the client's
  // corner is added.
  EXPECT_EQ(system.compose().pixel(client.left + std::get<gfx::BitmapOp>(ops[1]).x + 5,
                                   client.top + std::get<gfx::BitmapOp>(ops[1]).y + 5),
            (gfx::Color{255, 0, 0}));
}

}  // namespace
}  // namespace mirrabel::ui
