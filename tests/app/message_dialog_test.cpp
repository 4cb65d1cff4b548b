// The message dialog keeps every word of what it says on the dialog, above
// its OK button, however long the path in it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/Dialogs.h"
#include "driven_program.h"
#include "history/HistoryFile.h"
#include "platform/Button.h"
#include "platform/Font.h"

namespace mirrabel::testing {
namespace {

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The lines the open dialog drew above its OK button, each checked to lie
// inside the dialog's client area and wholly above the button; the dialog
// itself must lie on the screen.
std::vector<std::string> linesShown(DrivenProgram& program) {
  program.system().processPending();
  program.system().compose();
  const ui::Dialog* dialog = program.system().activeDialog();
  EXPECT_NE(dialog, nullptr);
  if (dialog == nullptr) return {};
  const Rect screen{0, 0, ui::kScreenWidth, ui::kScreenHeight};
  EXPECT_EQ(dialog->frameOnScreen().intersected(screen), dialog->frameOnScreen());
  const Rect ok = dialog->button(ui::Dialog::kOk)->rect();
  std::vector<std::string> lines;
  for (const gfx::DrawOp& op : dialog->drawingLog().ops()) {
    const auto* text = std::get_if<gfx::TextOp>(&op);
    if (text == nullptr || text->y >= ok.top) continue;
    EXPECT_GE(text->x, 0) << text->text;
    EXPECT_LE(text->x + gfx::textWidth(text->text), dialog->clientRect().right) << text->text;
    EXPECT_LE(text->y + gfx::kFontHeight, ok.top) << text->text;
    lines.push_back(text->text);
  }
  return lines;
}

std::vector<std::string> wordsShown(DrivenProgram& program) {
  std::string joined;
  for (const std::string& line : linesShown(program)) joined += line + " ";
  return wordsOf(joined);
}

TEST_F(DrivenProgramTest, AMessageWithALongPathShowsEveryWordAboveTheButton) {
  // A per-user history file under a long user name: wider than a line.
  const std::string home = "/home/" + std::string(60, 'u');
  const std::filesystem::path file = home + "/.local/share/mirrabel/draw_history.bin";
  const std::string message =
      brokenFileText(file, "ring head 0 is outside 1..208",
                     std::filesystem::path(file.string() + ".broken-20270103-101500"));
  openMessageDialog(system(), *system().mainWindow(), "History File Not Used", message);

  const std::vector<std::string> shown = wordsShown(*this);
  const std::vector<std::string> said = wordsOf(message);
  ASSERT_EQ(shown.size(), said.size());
  // The path keeps its start and its file's name; every other word is whole.
  EXPECT_TRUE(shown[0].starts_with("'/home/uuu")) << shown[0];
  EXPECT_TRUE(shown[0].ends_with("uuu.../.local/share/mirrabel/draw_history.bin'")) << shown[0];
  for (std::size_t i = 1; i < said.size(); ++i) EXPECT_EQ(shown[i], said[i]);
}

TEST_F(DrivenProgramTest, AMessageLongerThanTheScreenHoldsEndsInAnEllipsisOnTheScreen) {
  std::string message;
  for (int n = 1; n <= 400; ++n) message += "word" + std::to_string(n) + " ";
  openMessageDialog(system(), *system().mainWindow(), "Draw Not Saved", message);
  const std::vector<std::string> shown = wordsShown(*this);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "word1");
  EXPECT_EQ(shown.back(), "...");
  // The words shown are the message's first ones, in order.
  const std::vector<std::string> said = wordsOf(message);
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], said[i]);
}

TEST_F(DrivenProgramTest, AShortMessageKeepsTheDialogsUsualSize) {
  openMessageDialog(system(), *system().mainWindow(), "Draw Not Saved",
                    "the draw was not saved: No space left on device");
  EXPECT_EQ(linesShown(*this),
            (std::vector<std::string>{"the draw was not saved: No space left on device"}));
  const ui::Dialog* dialog = system().activeDialog();
  ASSERT_NE(dialog, nullptr);
  // 66 dialog units from 14 down, and the button 44 down: 124 and 82 pixels.
  EXPECT_EQ(dialog->clientRect().height(), 124);
  EXPECT_EQ(dialog->button(ui::Dialog::kOk)->rect().top, 82);
}

}  // namespace
}  // namespace mirrabel::testing
