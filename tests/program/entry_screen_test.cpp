/*
 * Drives the draw entry screen through short scripts and checks what it drew, what it holds and
 * what it saved. Each test opens a draw with one of the button scripts, sends clicks, picks or
 * keys, then reads the drawing log at fixed pixels and the program's state. The log keeps growing
 * while the screen stays open, so a test notes ops().size() before a step and passes it on as
 * `from` to see just what that step drew. Pen widths tell the shapes apart: 4 for the frame around
 * a held number, 3 for cell outlines and slot boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driven_program.h"
#include "core/CommandIds.h"
#include "entry_screen_script.h"
#include "screens/EntryGridGeometry.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

// The two messages start at different pixels, this one at x = 62 and the other at x = 65, so the
// tests look at both places to tell which was drawn. The padding blanks are part of the compared
// text.
const std::string kValid = "    Data is VALID and CAN be Saved   ";
const std::string kInvalid = "Data is INVALID and CAN'T be Saved";

// The colours of number n's selection frame (pen width 4) from op `from` on.
std::vector<gfx::Color> selectionFrames(const gfx::DrawingLog& log, int number,
                                        std::size_t from = 0) {
  // The cell's own outline has pen width 3; asking for width 4 keeps the two from being mixed up.
  const Rect f = entrySelectionFrame(number);
  return framesAt(log, f.left, f.top, f.right, f.bottom, 4, from);
}

// Numbers whose selection frame the log draws in `color`, from op `from` on.
std::vector<int> numbersFramedIn(const gfx::DrawingLog& log, gfx::Color color,
                                 std::size_t from = 0) {
  // The result goes by number, not by time of drawing, and holds a number once for each matching
  // frame: 50 framed twice and 51 three times give {50, 50, 51, 51, 51}.
  std::vector<int> numbers;
  for (int n = 1; n <= kHighestNumber; ++n) {
    for (gfx::Color drawn : selectionFrames(log, n, from)) {
      if (drawn == color) numbers.push_back(n);
    }
  }
  return numbers;
}

// GoogleTest builds the fixture anew for each test, so every test starts with a program of its own
// and none depends on the order they run in.
class EntryScreenTest : public ::testing::Test {
 protected:
  // No history file yet: the shipped draws.
  DrivenProgram program_;
};

// Holds the opening paint against literal pixels, texts and colours, so a change of the layout has
// to be made here as well.
TEST_F(EntryScreenTest, ThePaintDrawsEveryFixedPart) {
  program_.run(kOpenNewestDraw);
  ASSERT_EQ(program_.caption(), "Enter New Data");
  const gfx::DrawingLog& log = program_.activeLog();

  // The box around the instructions is found by its place in the log, the fifth op, so an op added
  // ahead of it shifts the index. The size check must stop the test before ops()[4] reads past the
  // end.
  ASSERT_GE(log.ops().size(), 5u);
  const auto* box = std::get_if<gfx::RectOp>(&log.ops()[4]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ((std::vector<int>{box->left, box->top, box->right, box->bottom, box->pen.width}),
            (std::vector<int>{355, 208, 630, 296, 5}));
  EXPECT_EQ(box->pen.color, palette::red);
  EXPECT_EQ(box->fill, palette::lightGrey);

  struct Text {
    int x, y;
    std::string text;
    gfx::Color color;
  };
  // A cell's number is drawn 7 pixels left of and above the point clickOn uses: 49 is clicked at
  // (305, 392) and drawn at (298, 385).
  const Text texts[] = {
      {373, 224, "Use  Left Mouse Button  to  Select  or", palette::darkBlue},
      {373, 244, "Deselect  Numbers.    Unwanted  Old", palette::darkBlue},
      {373, 264, "Numbers Should be First Deselected.", palette::darkBlue},
      {41, 7, "Enter New Data for:", palette::darkBlue},
      {80, 33, "Saturday December 21, 1996", palette::yellow},
      {52, 151, " 1", palette::darkBlue},
      {298, 385, "49", palette::darkBlue},
      {339, 170, "50", palette::darkBlue},
      {380, 170, "51", palette::darkBlue},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    const auto drawn = textsAt(log, t.x, t.y);
    // Exactly one text may stand at the spot. This guards drawn[0] and also catches a label
    // painted twice.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, t.text);
    EXPECT_EQ(drawn[0].color, t.color);
    EXPECT_EQ(drawn[0].background, palette::lightGrey);
  }

  // Collected in drawing order, so the boxes must come from slot 1 to slot 6. Their left edges are
  // 48 * slot - 3, hence 45 for slot 1 and 285 for slot 6. Any further RectOp with a pen of width
  // 3 would make the list too long.
  std::vector<std::vector<int>> slotBoxes;
  for (const gfx::DrawOp& op : log.ops()) {
    if (const auto* rect = std::get_if<gfx::RectOp>(&op); rect && rect->pen.width == 3) {
      EXPECT_EQ(rect->pen.color, palette::red);
      slotBoxes.push_back({rect->left, rect->top, rect->right, rect->bottom});
    }
  }
  EXPECT_EQ(slotBoxes, (std::vector<std::vector<int>>{{45, 67, 83, 103},
                                                      {93, 67, 131, 103},
                                                      {141, 67, 179, 103},
                                                      {189, 67, 227, 103},
                                                      {237, 67, 275, 103},
                                                      {285, 67, 323, 103}}));

  // Every one of the 51 cells has its dark-blue outline of width 3.
  for (int n = 1; n <= kHighestNumber; ++n) {
    const Rect c = entryCellOutline(n);
    EXPECT_EQ(framesAt(log, c.left, c.top, c.right, c.bottom, 3),
              std::vector<gfx::Color>{palette::darkBlue})
        << n;
  }
  // The loop above takes its rectangles from entryCellOutline and would move along with it. These
  // literals pin the helper itself: from 1 to 49 it is six columns of 41 pixels and six rows of
  // 39, so 41 + 246 = 287 and 141 + 234 = 375.
  EXPECT_EQ(framesAt(log, 41, 141, 78, 176, 3).size(), 1u);
  EXPECT_EQ(framesAt(log, 287, 375, 324, 410, 3).size(), 1u);
  EXPECT_EQ(framesAt(log, 328, 160, 365, 195, 3).size(), 1u);
  EXPECT_EQ(framesAt(log, 369, 160, 406, 195, 3).size(), 1u);
}

TEST_F(EntryScreenTest, TheNewestDrawOpensFramedAndValid) {
  program_.run(kOpenNewestDraw);
  const gfx::DrawingLog& log = program_.activeLog();
  EXPECT_EQ(slotTexts(log),
            (std::vector<std::string>{" 11 ", " 14 ", " 15 ", " 28 ", " 29 ", " 47 "}));
  EXPECT_EQ(textsAt(log, 80, 33).at(0).text, "Saturday December 21, 1996");
  EXPECT_EQ(numbersFramedIn(log, palette::red), (std::vector<int>{11, 14, 15, 28, 29, 47}));
  // Light grey is the colour of a deselected frame; none may appear before the first click.
  EXPECT_TRUE(numbersFramedIn(log, palette::lightGrey).empty());
  const auto message = textsAt(log, 62, 114);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].text, kValid);
  EXPECT_EQ(message[0].color, palette::blue);
  EXPECT_TRUE(textsAt(log, 65, 114).empty());
}

TEST_F(EntryScreenTest, TheNextDrawOpensEmptyAndInvalidAndCannotBeSaved) {
  program_.run(kOpenNextDraw);
  const gfx::DrawingLog& log = program_.activeLog();
  EXPECT_EQ(textsAt(log, 80, 33).at(0).text, "Wednesday December 25, 1996");
  // An empty slot is drawn as 0, padded to the same four characters as a number.
  EXPECT_EQ(slotTexts(log), std::vector<std::string>(6, "  0 "));
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_EQ(textsAt(log, 48 * slot + 4, 77)[0].color, palette::blue);
  EXPECT_TRUE(numbersFramedIn(log, palette::red).empty());
  const auto message = textsAt(log, 65, 114);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].text, kInvalid);
  EXPECT_EQ(message[0].color, palette::red);

  // The window answers by doing nothing; a script is told why.
  const std::string before = log.toJsonLines();
  // tryRun hands back the outcome, so the refusal can be checked here. A refused save gives exit
  // code 1; a pick on the wrong screen, tested further below, gives 2.
  const ScriptOutcome saved = program_.tryRun(kSave);
  EXPECT_EQ(saved.exitCode, 1);
  EXPECT_EQ(saved.message, "test.txt:1: Draw Not Saved: the draw holds 0 of 6 numbers");
  EXPECT_EQ(program_.state().screenMode, ScreenMode::DrawEntry);
  EXPECT_EQ(program_.dialogCaption(), "(none)");
  EXPECT_EQ(program_.activeLog().toJsonLines(), before) << "nothing drawn";
  // The open draw would become number 1015, so the index must stay at 1014 and no history file may
  // appear.
  EXPECT_EQ(program_.state().store.lastDrawIndex(), 1014);
  EXPECT_FALSE(std::filesystem::exists(program_.historyFile()));

  EXPECT_EQ(program_.tryRun("pick 7\n" + std::string(kSave)).message,
            "test.txt:2: Draw Not Saved: the draw holds 1 of 6 numbers");
}

TEST_F(EntryScreenTest, PickClicksTheCellOfItsNumber) {
  program_.run(kOpenNextDraw);
  // A pick toggles its number as a click does. The two picks of 23 cancel each other, which leaves
  // 1, 8, 49, 50 and 51; the slots show them in ascending order with the empty slot first.
  program_.run("pick 1\npick 49\npick 50\npick 51\npick 23\npick 8\npick 23\n");
  EXPECT_EQ(slotTexts(program_.activeLog()),
            (std::vector<std::string>{"  0 ", "  1 ", "  8 ", " 49 ", " 50 ", " 51 "}))
      << "23 picked twice is out again";
  // 2 is the sixth number, without which the save would be refused. The draw is stored in
  // ascending order, not in the order of picking.
  program_.run("pick 2\n" + std::string(kSave));
  EXPECT_EQ(program_.state().store.history().draw(1015), (Draw{1, 2, 8, 49, 50, 51}));

  // The save has left the entry screen for the list of dates, so there is no number cell to pick.
  const ScriptOutcome elsewhere = program_.tryRun("pick 3");
  EXPECT_EQ(elsewhere.exitCode, 2);
  EXPECT_EQ(elsewhere.message,
            "test.txt:1: pick 3 needs the entry screen 'Enter New Data' or the picker 'New "
            "Ticket', not "
            "'Enter New or Change Old Data - Select Date'");
}

TEST_F(EntryScreenTest, DeselectThenSelectRedrawsFramesSlotsAndMessage) {
  program_.run(kOpenNewestDraw);
  // The log already holds the opening paint; what the click draws starts at this index.
  const std::size_t before = program_.activeLog().ops().size();
  program_.run(clickOn(15));
  {
    const gfx::DrawingLog& log = program_.activeLog();
    // Light grey is also the background of the texts, so a frame in it wipes out the red one. The
    // five numbers still held are framed again, and the slots move up to leave the empty one in
    // front.
    EXPECT_EQ(selectionFrames(log, 15, before), std::vector<gfx::Color>{palette::lightGrey});
    EXPECT_EQ(numbersFramedIn(log, palette::red, before), (std::vector<int>{11, 14, 28, 29, 47}));
    EXPECT_EQ(slotTexts(log),
              (std::vector<std::string>{"  0 ", " 11 ", " 14 ", " 28 ", " 29 ", " 47 "}));
    const auto message = textsAt(log, 65, 114, before);
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].text, kInvalid);
  }
  const std::size_t deselected = program_.activeLog().ops().size();
  program_.run(clickOn(3));
  const gfx::DrawingLog& log = program_.activeLog();
  // Drawn on selecting, and again with the other held numbers.
  EXPECT_EQ(selectionFrames(log, 3, deselected),
            (std::vector<gfx::Color>{palette::red, palette::red}));
  EXPECT_TRUE(selectionFrames(log, 15, deselected).empty());
  EXPECT_EQ(slotTexts(log),
            (std::vector<std::string>{"  3 ", " 11 ", " 14 ", " 28 ", " 29 ", " 47 "}));
  EXPECT_EQ(textsAt(log, 62, 114, deselected).at(0).text, kValid);
}

TEST_F(EntryScreenTest, ASeventhNumberChangesNothing) {
  program_.run(kOpenNewestDraw);
  const std::size_t before = program_.activeLog().ops().size();
  program_.run(clickOn(1) + clickOn(50));
  const gfx::DrawingLog& log = program_.activeLog();
  EXPECT_TRUE(selectionFrames(log, 1, before).empty());
  EXPECT_TRUE(selectionFrames(log, 50, before).empty());
  EXPECT_EQ(program_.state().screenMode, ScreenMode::DrawEntry);
  EXPECT_EQ(slotTexts(log),
            (std::vector<std::string>{" 11 ", " 14 ", " 15 ", " 28 ", " 29 ", " 47 "}));
  // A refused click still draws the message again: two clicks leave two texts, though no frame is
  // drawn for 1 or 50 and the slots read as before.
  EXPECT_EQ(textsAt(log, 62, 114, before).size(), 2u);
}

// Each click starts from the next draw's empty slots: the first number a
// click toggles is the one in slot 6, or none.
TEST_F(EntryScreenTest, ClickZonesAtTheEdgesOfTheGridAndBesideIt) {
  struct Case {
    int x, y;
    int number;  // 0: the click asks for no refresh
  };
  // Neighbouring pixels test the borders: x = 42 misses where 43 hits, 323 hits where 324 misses,
  // and 78 and 79 part number 1 from 8. Between 50 and 51 the border runs from x = 365 to 366.
  // Other points lie in a slot, on the message line, in the box of instructions, or just above and
  // below the two single cells.
  const Case cases[] = {
      {43, 143, 1},   {323, 410, 49}, {42, 200, 0},  {200, 142, 0},  {79, 150, 8},
      {78, 150, 1},   {324, 300, 0},  {200, 411, 0}, {325, 159, 50}, {365, 197, 50},
      {366, 159, 51}, {406, 197, 51}, {407, 177, 0}, {346, 158, 0},  {387, 198, 0},
      {60, 80, 0},    {150, 118, 0},  {450, 250, 0}, {345, 150, 0},  {345, 205, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    program_.run(std::string(kOpenNextDraw));
    const std::size_t before = program_.activeLog().ops().size();
    program_.run("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    const gfx::DrawingLog& log = program_.activeLog();
    if (c.number == 0) {
      EXPECT_EQ(log.ops().size(), before);
    } else {
      // One frame comes from the selection and one from the refresh after it, which frames the
      // held numbers, here this one alone.
      EXPECT_EQ(numbersFramedIn(log, palette::red, before), (std::vector<int>{c.number, c.number}));
      EXPECT_EQ(slotTexts(log).back(),
                (c.number < 10 ? "  " : " ") + std::to_string(c.number) + " ");
    }
    // These buttons lead back, without a save, to where kOpenNextDraw can start again; the next
    // case therefore finds six empty slots.
    program_.run("button 1012\nbutton 1013\n");
  }
}

TEST_F(EntryScreenTest, FiftyAndFiftyOneAreSelectedAndDeselectedOnTheirOwnCells) {
  program_.run(kOpenNextDraw);
  std::size_t before = program_.activeLog().ops().size();
  program_.run(clickOn(51) + clickOn(50));
  // Selecting 51 frames it once and the refresh frames it again. Selecting 50 frames 50 once, then
  // the refresh frames both 50 and 51. That adds up to two frames for 50 and three for 51.
  EXPECT_EQ(numbersFramedIn(program_.activeLog(), palette::red, before),
            (std::vector<int>{50, 50, 51, 51, 51}));
  EXPECT_EQ(slotTexts(program_.activeLog()),
            (std::vector<std::string>{"  0 ", "  0 ", "  0 ", "  0 ", " 50 ", " 51 "}));

  before = program_.activeLog().ops().size();
  program_.run(clickOn(50));
  EXPECT_EQ(selectionFrames(program_.activeLog(), 50, before),
            std::vector<gfx::Color>{palette::lightGrey});
  // 51 alone is left and keeps the last slot, while slot 5, index 4 here, falls back to 0.
  EXPECT_EQ(slotTexts(program_.activeLog()).back(), " 51 ");
  EXPECT_EQ(slotTexts(program_.activeLog())[4], "  0 ");
}

// The colours of number n's cell outline (pen width 3) from op `from` on.
std::vector<gfx::Color> cellOutlines(const gfx::DrawingLog& log, int number, std::size_t from) {
  // The focus cell is drawn on the same rectangle as the plain outline and differs in colour, so
  // the last colour in the result is the one drawn on top.
  const Rect c = entryCellOutline(number);
  return framesAt(log, c.left, c.top, c.right, c.bottom, 3, from);
}

TEST_F(EntryScreenTest, TheKeyboardMovesAFocusCellOverEveryNumberAndPressesIt) {
  program_.run(kOpenNextDraw);
  // The screen opens with its Save button focused; the first arrow gives the
  // keys to the numbers.
  ASSERT_NE(program_.system().focusedButton(), nullptr);
  EXPECT_EQ(program_.system().focusedButton()->id(), cmd::kSaveEntry);
  std::size_t before = program_.activeLog().ops().size();
  program_.run("key Down\n");
  EXPECT_EQ(program_.system().focusedButton(), nullptr);
  // The cell is shown, and drawn again as the numbers take the keys.
  const std::vector<gfx::Color> outlined = cellOutlines(program_.activeLog(), 1, before);
  // back() on an empty vector is undefined, so this check has to end the test first.
  ASSERT_FALSE(outlined.empty());
  EXPECT_EQ(outlined.back(), palette::magenta);
  EXPECT_EQ(program_.state().screenMode, ScreenMode::DrawEntry);

  // 1, 2; right along row 1 to 50 and 51; back left to 43 and 36.
  program_.run(
      "key Space\nkey Down\nkey Enter\n"
      "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Space\n"
      "key Right\nkey Space\nkey Left\nkey Left\nkey Space\nkey Left\n");
  // Taken after the moves, so the checks below see just what the sixth pick drew. Picked so far
  // are 1, 2, 50, 51 and 43. Right enters 50 from 44, but Left from 50 goes to 43, the top of that
  // column, and Left once more gives 36.
  before = program_.activeLog().ops().size();
  program_.run("key Space\n");
  const gfx::DrawingLog& log = program_.activeLog();
  EXPECT_EQ(slotTexts(log),
            (std::vector<std::string>{"  1 ", "  2 ", " 36 ", " 43 ", " 50 ", " 51 "}));
  EXPECT_EQ(textsAt(log, 62, 114, before).at(0).text, kValid);
  EXPECT_EQ(cellOutlines(log, 36, before), std::vector<gfx::Color>{palette::magenta})
      << "the refresh draws the focus cell again";

  // Covered and uncovered, the picture comes back with its focus cell.
  const gfx::Surface shown = program_.system().activeScreen()->surface();
  program_.run("menu 1152\nbutton 1\n");
  EXPECT_TRUE(program_.system().activeScreen()->surface().pixels() == shown.pixels());

  // Tab goes to the buttons as before, and the focus cell goes back to the grid's colour.
  before = program_.activeLog().ops().size();
  program_.run("key Tab\n");
  ASSERT_NE(program_.system().focusedButton(), nullptr);
  EXPECT_EQ(program_.system().focusedButton()->id(), cmd::kSaveEntry);
  EXPECT_EQ(cellOutlines(program_.activeLog(), 36, before),
            std::vector<gfx::Color>{palette::darkBlue});
  // Enter acts on whatever has the keys. On a number it picked; on the Save button it now saves,
  // and the store grows from 1014 draws to 1015.
  program_.run("key Enter\n");
  EXPECT_EQ(program_.state().screenMode, ScreenMode::EntryDates);
  EXPECT_EQ(program_.state().store.lastDrawIndex(), 1015);
  EXPECT_EQ(program_.state().store.history().draw(1015), (Draw{1, 2, 36, 43, 50, 51}));
}

}  // namespace
}  // namespace mirrabel::testing
