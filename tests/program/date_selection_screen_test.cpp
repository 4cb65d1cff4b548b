#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/driven_program.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using gfx::Pen;
using gfx::PenStyle;

// The day marks of the last refresh: the 42 frames at the cells' corners,
// each as (row, column, colour).
struct DayMark {
  int row, column;
  gfx::Color color;
};
std::vector<DayMark> lastDayMarks(const gfx::DrawingLog& log) {
  std::vector<DayMark> marks;
  for (const DrawnFrame& frame : framesOf(log)) {
    if (frame.pen.width != 3) continue;
    const int column = (frame.x1 - 9) / 8 / 5 + 1;
    const int row = ((frame.y1 - 1) / 18 - 3) / 2;
    const bool atACell = frame.x1 == 8 * (5 * column - 3) + 9 &&
                         frame.y1 == 18 * (2 * row + 3) + 1 && column >= 1 && column <= 7 &&
                         row >= 1 && row <= 6;
    if (atACell) marks.push_back({row, column, frame.pen.color});
  }
  if (marks.size() > 42) marks.erase(marks.begin(), marks.end() - 42);
  return marks;
}

std::vector<DayMark> redMarks(const gfx::DrawingLog& log) {
  std::vector<DayMark> red;
  for (const DayMark& mark : lastDayMarks(log)) {
    if (mark.color == palette::red) red.push_back(mark);
  }
  return red;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

TEST_F(DrivenProgramTest, DateScreenPaintsItsPanelsCalendarAndTheNewestDraw) {
  run("button 1004");
  const gfx::DrawingLog& log = activeLog();

  EXPECT_TRUE(hasFrame(log, 1, 1, 636, 438, 3, palette::red));
  EXPECT_TRUE(hasFrame(log, 5, 5, 313, 434, 3, palette::magenta));
  EXPECT_TRUE(hasFrame(log, 313, 5, 632, 434, 3, palette::magenta));
  EXPECT_EQ(lastTextAt(log, 330, 60), "Quorvane 'Mirrabel' Numbers Drawn on:");
  EXPECT_EQ(textAt(log, 330, 60).value().color, palette::darkBlue);

  const Pen calendar{PenStyle::Solid, 2, palette::blue};
  EXPECT_TRUE(hasLine(log, 20, 14, 20, 301, calendar));
  EXPECT_TRUE(hasLine(log, 300, 14, 300, 301, calendar));
  EXPECT_TRUE(hasLine(log, 140, 50, 140, 300, calendar));
  EXPECT_TRUE(hasLine(log, 21, 14, 300, 14, calendar));
  EXPECT_TRUE(hasLine(log, 21, 302, 300, 302, calendar));
  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(hasFrame(log, 48 * k + 287, 158, 48 * k + 324, 194, 3, palette::magenta)) << k;
  }
  EXPECT_EQ(lastTextAt(log, 27, 60), "Sun");
  EXPECT_EQ(lastTextAt(log, 267, 60), "Sat");
  EXPECT_EQ(textAt(log, 267, 60).value().color, palette::yellow);

  // December 1996 begins on a Sunday: the 21st is in row 3, column 7.
  const gfx::TextOp date = *textAt(log, 320, 96);
  EXPECT_EQ(date.color, palette::yellow);
  EXPECT_EQ(date.text.size(), 50u);
  EXPECT_EQ(date.text, std::string(12, ' ') + "Saturday December 21, 1996" + std::string(12, ' '));
  EXPECT_EQ(lastTextAt(log, 82, 24), std::string(8, ' ') + "December  1996" + std::string(8, ' '));
  EXPECT_EQ(textAt(log, 82, 24).value().color, palette::black);
  EXPECT_EQ(lastTextAt(log, 28, 96), "  1 ");
  EXPECT_EQ(lastTextAt(log, 268, 168), " 21 ");
  EXPECT_EQ(lastTextAt(log, 28, 276), "     ");
  EXPECT_TRUE(hasFrame(log, 265, 163, 294, 188, 3, palette::red));
  const std::vector<DayMark> red = redMarks(log);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].row, 3);
  EXPECT_EQ(red[0].column, 7);
  EXPECT_EQ(lastDayMarks(log).size(), 42u);

  const char* numbers[] = {" 11 ", " 14 ", " 15 ", " 28 ", " 29 ", " 47 "};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(lastTextAt(log, 294 + 48 * j, 168), numbers[j - 1]) << j;
    EXPECT_EQ(textAt(log, 294 + 48 * j, 168).value().color, palette::blue) << j;
  }
}

TEST_F(DrivenProgramTest, EachDateScreenHasItsPromptAndStartingDraw) {
  struct Case {
    const char* opening;
    int promptX;
    const char* prompt;
    const char* date;
    const char* firstNumber;
  };
  const Case cases[] = {
      {"button 1004", 330, "Select End-Date for the Chart using Calendar",
       "Saturday December 21, 1996", " 11 "},
      {"button 1006", 350, "Please use Calendar to Select the Date", "Saturday December 21, 1996",
       " 11 "},
      {"button 1007", 324, "Select Start-Date for the Graph using Calendar",
       "Saturday October 18, 1986", "  4 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    DrivenProgram program;
    program.run(c.opening);
    const gfx::DrawingLog& log = program.activeLog();
    EXPECT_EQ(lastTextAt(log, c.promptX, 276), c.prompt);
    EXPECT_EQ(trimmed(lastTextAt(log, 320, 96)), c.date);
    EXPECT_EQ(lastTextAt(log, 342, 168), c.firstNumber);
    EXPECT_EQ(redMarks(log).size(), 1u);
  }
}

TEST_F(DrivenProgramTest, EveryStepRedrawsTheMonthTheMarkAndTheNumbers) {
  run("button 1007");
  // October 1986 begins on a Wednesday: the 18th in row 3, column 7.
  EXPECT_EQ(redMarks(activeLog())[0].row, 3);
  EXPECT_EQ(redMarks(activeLog())[0].column, 7);

  // One week later is the 25th; a later month moves the mark and the header.
  run("button 1022");
  const gfx::DrawingLog& log = activeLog();
  ASSERT_EQ(redMarks(log).size(), 1u);
  EXPECT_EQ(redMarks(log)[0].row, 4);
  EXPECT_EQ(trimmed(lastTextAt(log, 320, 96)), "Saturday October 25, 1986");

  run("menu 401");  // draw 102: Saturday March 26, 1988
  EXPECT_EQ(trimmed(lastTextAt(log, 82, 24)), "March  1988");
  EXPECT_EQ(trimmed(lastTextAt(log, 320, 96)), "Saturday March 26, 1988");
  ASSERT_EQ(redMarks(log).size(), 1u);
  EXPECT_EQ(redMarks(log)[0].row, 4);
  EXPECT_EQ(redMarks(log)[0].column, 7);
  // March 1988 begins on a Tuesday: two empty cells before the 1st.
  EXPECT_EQ(lastTextAt(log, 28, 96), "     ");
  EXPECT_EQ(lastTextAt(log, 108, 96), "  1 ");

  run("button 1026");  // December 1996 again, across the years
  EXPECT_EQ(trimmed(lastTextAt(log, 82, 24)), "December  1996");
  EXPECT_EQ(redMarks(log).size(), 1u);
}

TEST_F(DrivenProgramTest, TheEntryDateScreenShowsSixZerosForTheNextDraw) {
  run("button 1006\nbutton 1022");
  const gfx::DrawingLog& log = activeLog();
  EXPECT_EQ(trimmed(lastTextAt(log, 320, 96)), "Wednesday December 25, 1996");
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(lastTextAt(log, 294 + 48 * j, 168), "  0 ") << j;
  ASSERT_EQ(redMarks(log).size(), 1u);
  EXPECT_EQ(redMarks(log)[0].column, 4);
}

// The pixels of the calendar and the date panel, above the buttons.
std::vector<gfx::Color> upperPicture(const ui::Window& window) {
  return clientPixels(window, {0, 0, window.clientRect().width(), 305});
}

TEST(DateSelectionScreenTest, AStepLeavesNoRemainsOfALongerDate) {
  // Draw 51, Wednesday September 30, 1987, is the longest date; draw 52 is in
  // the next month with a shorter date.
  DrivenProgram stepped;
  stepped.run("button 1007");
  stepped.state().selectedDraw = 50;
  stepped.run("button 1022\nbutton 1022");
  ASSERT_EQ(stepped.state().selectedDateText, "Saturday October  3, 1987");

  DrivenProgram fresh;
  fresh.run("button 1007");
  fresh.state().selectedDraw = 52;
  fresh.system().activeScreen()->invalidate();
  fresh.system().processPending();

  EXPECT_TRUE(upperPicture(*stepped.system().activeScreen()) ==
              upperPicture(*fresh.system().activeScreen()));
}

TEST_F(DrivenProgramTest, StepsFollowTheNewestDrawAfterADrawIsAdded) {
  ASSERT_TRUE(state().store.saveDraw(209, Draw{2, 12, 22, 32, 42, 51}));
  ASSERT_EQ(state().store.lastDrawIndex(), 1015);
  struct Step {
    int from;
    const char* action;
    int to;
  };
  const Step steps[] = {
      {1014, "button 1022", 1015}, {1015, "button 1022", 1015}, {1007, "button 1024", 1015},
      {1006, "button 1024", 1014}, {16, "menu 404", 1015},      {15, "menu 404", 1015},
      {14, "menu 404", 1014},      {500, "button 1026", 1015},
  };
  run("button 1004");
  EXPECT_EQ(state().selectedDraw, 1015);
  EXPECT_EQ(trimmed(lastTextAt(activeLog(), 320, 96)), "Wednesday December 25, 1996");
  EXPECT_EQ(lastTextAt(activeLog(), 342, 168), "  2 ");
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.from) + " " + step.action);
    state().selectedDraw = static_cast<std::int16_t>(step.from);
    run(step.action);
    EXPECT_EQ(state().selectedDraw, step.to);
  }
  run("button 1013\nbutton 1006\nbutton 1022\nbutton 1022");
  EXPECT_EQ(state().entryRow, 209);
  EXPECT_EQ(state().selectedDateText, "Saturday December 28, 1996");
}

// What the user sees and what the program holds after some script lines.
struct Seen {
  std::string log;
  DrawIndex selectedDraw;
  int entryRow;
  std::string dateText;
};
Seen seenAfter(std::string_view script) {
  DrivenProgram program;
  program.run(script);
  return {program.activeLog().toJsonLines(), program.state().selectedDraw, program.state().entryRow,
          program.state().selectedDateText};
}

// `oneStep`: the buttons took a single step, so the logs hold one refresh each.
void expectSame(const Seen& clicked, const Seen& stepped, std::string_view what,
                bool oneStep = true) {
  EXPECT_EQ(clicked.selectedDraw, stepped.selectedDraw) << what;
  EXPECT_EQ(clicked.entryRow, stepped.entryRow) << what;
  EXPECT_EQ(clicked.dateText, stepped.dateText) << what;
  if (oneStep) {
    EXPECT_EQ(clicked.log, stepped.log) << what << ": the same refresh, drawn the same";
  }
}

// December 1996 begins on a Sunday: the cell of day d lies in row
// (d + 6) / 7, column (d - 1) % 7 + 1; a cell's centre is
// (40 * column, 68 + 36 * row).
TEST(DateScreenCalendar, AClickOnADayWithADrawSelectsItAsTheButtonsWould) {
  // Wednesday the 18th, one draw before the newest; Saturday the 7th, four back.
  expectSame(seenAfter("button 1004\nclick 160 176"), seenAfter("button 1004\nbutton 1021"),
             "frequency chart dates, the 18th");
  expectSame(seenAfter("button 1004\nclick 280 104"),
             seenAfter("button 1004\nbutton 1021\nbutton 1021\nbutton 1021\nbutton 1021"),
             "frequency chart dates, the 7th", false);
  // On the entry date screen the 25th is the next draw, row 209.
  expectSame(seenAfter("button 1006\nclick 160 212"), seenAfter("button 1006\nbutton 1022"),
             "entry dates, the 25th");
  // The trend graph's dates open on draw 1, Saturday October 18, 1986;
  // October 1986 begins on a Wednesday, so the 25th, draw 2, is row 4, column 7.
  expectSame(seenAfter("button 1007\nclick 280 212"), seenAfter("button 1007\nbutton 1022"),
             "trend graph dates, the 25th");
}

TEST(DateScreenCalendar, AClickOnADayWithoutADrawOrBesideTheDaysDoesNothing) {
  const Seen opened = seenAfter("button 1004");
  const char* const clicks[] = {
      "click 200 176",  // Thursday the 19th: no draw that day
      "click 160 212",  // Wednesday the 25th: after the newest draw of this screen
      "click 160 284",  // row 6: no day of December there
      "click 160 60",   // the weekday names
      "click 10 176",   // left of the calendar
      "click 400 176",  // the numbers panel
  };
  for (const char* click : clicks) {
    const Seen after = seenAfter(std::string("button 1004\n") + click);
    EXPECT_EQ(after.selectedDraw, opened.selectedDraw) << click;
    EXPECT_EQ(after.log, opened.log) << click << ": nothing drawn";
  }
  // Before draw 1 (October 1986 up to the 17th) the trend graph's dates stay on draw 1.
  EXPECT_EQ(seenAfter("button 1007\nclick 240 140").selectedDraw, 1);
}

TEST(DateScreenCalendar, ArrowsStepOneDrawSidewaysAndEightUpAndDown) {
  const std::pair<const char*, const char*> cases[] = {
      {"key Left", "button 1021"},
      {"key Right", "button 1022"},
      {"key Up", "button 1023"},
      {"key Down", "button 1024"},
      {"key Up\nkey Up\nkey Right", "button 1023\nbutton 1023\nbutton 1022"},
  };
  for (const auto& [keys, buttons] : cases) {
    for (const char* open : {"button 1004\n", "button 1006\n", "button 1007\n"}) {
      expectSame(seenAfter(std::string(open) + keys), seenAfter(std::string(open) + buttons),
                 std::string(open) + keys);
    }
  }
}

}  // namespace
}  // namespace mirrabel::testing
