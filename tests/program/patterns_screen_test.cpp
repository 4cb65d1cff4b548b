#include <gtest/gtest.h>

#include <vector>

#include "app/driven_program.h"
#include "core/CommandIds.h"
#include "history/TwoYearTable.h"
#include "history/fixture_history.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

struct Mark {
  int x, top;
  friend bool operator==(const Mark&, const Mark&) = default;
};

void PrintTo(const Mark& m, std::ostream* out) {
  *out << "(" << m.x << ", " << m.top << ")";
}

// The marks drawn from index `from` of the log on in `color`; each must be
// the one-pixel-wide, five-pixel-high rectangle of a mark.
std::vector<Mark> marksIn(const gfx::DrawingLog& log, gfx::Color color, std::size_t from = 0) {
  std::vector<Mark> marks;
  for (const gfx::RectOp& rect : opsOf<gfx::RectOp>(log, from)) {
    EXPECT_EQ(rect.right - rect.left, 1);
    EXPECT_EQ(rect.bottom - rect.top, 5);
    EXPECT_EQ(rect.pen.width, 1);
    EXPECT_EQ(rect.fill, palette::lightGrey);
    if (rect.pen.color == color) marks.push_back({rect.left, rect.top});
  }
  return marks;
}

// 208 draws: 1..6 in rows 1..205, then three rows made for the case.
DrawHistory patternsFixture() {
  return fixtures::historyEndingWith(
      {{5, 7, 8, 9, 10, 11}, {7, 40, 45, 46, 47, 48}, {5, 12, 13, 14, 15, 40}});
}

TEST_F(DrivenProgramTest, PatternsPaintDrawsTheAxisTextsAndEveryMarkOfTheTwoYears) {
  run("button 1005");
  const gfx::DrawingLog& log = activeLog();

  std::vector<gfx::LineOp> ticks;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) {
    if (line.pen.color == palette::darkRed) ticks.push_back(line);
  }
  ASSERT_EQ(ticks.size(), 208u);
  for (int k = 1; k <= 208; ++k) {
    const gfx::LineOp& tick = ticks[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(tick.x1, 3 * k + 5);
    EXPECT_EQ(tick.x2, 3 * k + 5);
    EXPECT_EQ(tick.y1, 345);
    EXPECT_EQ(tick.y2, 351);
    EXPECT_EQ(tick.pen, (gfx::Pen{gfx::PenStyle::Solid, 1, palette::darkRed}));
  }

  struct Text {
    int x, y;
    const char* text;
    gfx::Color color;
  };
  for (const Text& expected :
       {Text{7, 360, "<-Two Years Back", palette::darkBlue},
        Text{569, 360, "Present->", palette::darkBlue},
        Text{270, 360, "Two Year Draws", palette::blue},
        Text{480, 5, "Indicated Number:", palette::darkRed}, Text{604, 5, " 1 ", palette::blue}}) {
    const std::vector<gfx::TextOp> texts = textsAt(log, expected.x, expected.y);
    ASSERT_EQ(texts.size(), 1u) << expected.text;
    EXPECT_EQ(texts[0].text, expected.text);
    EXPECT_EQ(texts[0].color, expected.color) << expected.text;
    EXPECT_EQ(texts[0].background, palette::lightGrey) << expected.text;
  }

  // Six marks a draw; those of the indicated 1 are yellow, in its band at once.
  EXPECT_EQ(opsOf<gfx::RectOp>(log).size(), 208u * 6u);
  std::vector<Mark> ofOne;
  const TwoYearTable& table = state().store.table();
  for (int k = 1; k <= 208; ++k) {
    if (table.rowContains(k, 1)) ofOne.push_back({3 * k + 5, 34});
  }
  ASSERT_FALSE(ofOne.empty());
  EXPECT_EQ(marksIn(log, palette::yellow), ofOne);
}

TEST_F(DrivenProgramTest, PatternsMarksFollowTheIndicatedNumber) {
  restartOn(patternsFixture());
  run("button 1005");
  const gfx::DrawingLog& log = activeLog();
  // 1 stands in rows 1..205 only.
  EXPECT_EQ(marksIn(log, palette::yellow).size(), 205u);
  EXPECT_EQ(marksIn(log, palette::yellow).back(), (Mark{620, 34}));

  // In the band of 7 (y 70..75): its draws are rows 206 and 207.
  std::size_t from = log.ops().size();
  run("click 200 72");
  EXPECT_EQ(marksIn(log, palette::yellow, from), (std::vector<Mark>{{623, 70}, {626, 70}}));
  EXPECT_EQ(lastTextAt(log, 604, 5, from), " 7 ");

  // 5, then 40 (clicked on the gap row of its band): the marks of 5 turn
  // dark magenta again, all six numbers of every draw are redrawn.
  run("click 200 60");
  EXPECT_EQ(state().testedNumber, 5);
  from = log.ops().size();
  run("click 500 273");
  EXPECT_EQ(state().testedNumber, 40);
  EXPECT_EQ(opsOf<gfx::RectOp>(log, from).size(), 208u * 6u);
  EXPECT_EQ(marksIn(log, palette::yellow, from), (std::vector<Mark>{{626, 268}, {629, 268}}));
  std::size_t marksOfFive = 0;
  for (const Mark& mark : marksIn(log, palette::darkMagenta, from)) {
    if (mark.top == 58) ++marksOfFive;
  }
  EXPECT_EQ(marksOfFive, 207u);
  EXPECT_EQ(lastTextAt(log, 604, 5, from), "40 ");

  // A number never drawn can be indicated: no mark is yellow.
  from = log.ops().size();
  run("click 10 330");
  EXPECT_EQ(state().testedNumber, 50);
  EXPECT_TRUE(marksIn(log, palette::yellow, from).empty());
  EXPECT_EQ(lastTextAt(log, 604, 5, from), "50 ");
}

TEST_F(DrivenProgramTest, PatternsClickPicksTheNumberOfItsBandWhateverItsX) {
  constexpr int kUnchanged = 25;
  struct Case {
    int x, y;
    int number;
    const char* label;
  };
  const Case cases[] = {
      {300, 34, 1, " 1 "},           {300, 39, 1, " 1 "},         {300, 40, 2, " 2 "},
      {3, 100, 12, "12 "},           {636, 100, 12, "12 "},       {300, 333, 50, "50 "},
      {300, 334, 51, "51 "},         {300, 338, 51, "51 "},       {300, 33, kUnchanged, "25 "},
      {300, 339, kUnchanged, "25 "}, {300, 0, kUnchanged, "25 "}, {300, 394, kUnchanged, "25 "},
  };
  run("button 1005");
  for (const Case& c : cases) {
    SCOPED_TRACE("click " + std::to_string(c.x) + " " + std::to_string(c.y));
    state().testedNumber = kUnchanged;
    run("click " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(state().testedNumber, c.number);
    // A refused click is not applied by a later paint either.
    run("menu 114\nbutton 1");
    EXPECT_EQ(state().testedNumber, c.number);
    EXPECT_EQ(lastTextAt(activeLog(), 604, 5), c.label);
  }
}

TEST_F(DrivenProgramTest, NumberDownAndUpRefreshThePatternsInPlace) {
  run("button 1005");
  ui::Window& screen = *system().activeScreen();
  const std::size_t from = screen.drawingLog().ops().size();
  const std::string before = screen.drawingLog().toJsonLines();
  EXPECT_TRUE(system().sendCommand(cmd::kNumberDown));
  EXPECT_EQ(state().testedNumber, 51);
  system().processPending();
  // Drawn over the picture in place: the log keeps what was drawn before.
  EXPECT_TRUE(screen.drawingLog().toJsonLines().starts_with(before));
  EXPECT_EQ(lastTextAt(screen.drawingLog(), 604, 5, from), "51 ");
  for (const Mark& mark : marksIn(screen.drawingLog(), palette::yellow, from)) {
    EXPECT_EQ(mark.top, 334);
  }
  EXPECT_TRUE(system().sendCommand(cmd::kNumberUp));
  EXPECT_EQ(state().testedNumber, 1);
  EXPECT_EQ(lastTextAt(screen.drawingLog(), 604, 5), " 1 ");
}

}  // namespace
}  // namespace mirrabel::testing
