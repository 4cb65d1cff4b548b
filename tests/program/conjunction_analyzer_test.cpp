#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell_fixture.h"
#include "bar_chart_queries.h"
#include "core/CommandIds.h"
#include "history/fixture_history.h"
#include "one_number_fixture.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

constexpr gfx::Pen kBarPen{gfx::PenStyle::Solid, 3, palette::darkBlue};
constexpr gfx::Pen kGuidePen{gfx::PenStyle::Dot, 1, palette::magenta};
constexpr gfx::Pen kTickPen{gfx::PenStyle::Solid, 1, palette::darkMagenta};

// Where a click picks number n: the middle of its column, over its bar.
std::string clickOn(int number) {
  return "click " + std::to_string(11 * number + 49) + " 200";
}

TEST(ConjunctionAnalyzer, NumberOneOverTwoYearsAfterStartUp) {
  ShellProgram program;
  program.run("button 1002");
  const gfx::DrawingLog& log = program.activeLog();

  EXPECT_EQ(onlyText(log, 230, 5), "Past 2 Years - 208 Draws");
  EXPECT_EQ(onlyTextColor(log, 230, 5), palette::darkRed);
  EXPECT_EQ(onlyText(log, 420, 5), "Number:");
  EXPECT_EQ(onlyTextColor(log, 420, 5), palette::darkMagenta);
  EXPECT_EQ(onlyText(log, 480, 5), " 1");
  EXPECT_EQ(onlyTextColor(log, 480, 5), palette::yellow);
  EXPECT_EQ(onlyText(log, 510, 5), "Drawn:");
  EXPECT_EQ(onlyText(log, 558, 5), " 20");
  EXPECT_EQ(onlyTextColor(log, 558, 5), palette::yellow);
  EXPECT_EQ(onlyText(log, 590, 5), "Times");
  EXPECT_EQ(onlyTextColor(log, 590, 5), palette::darkMagenta);

  // The tested number's label in yellow, every other one in dark red.
  EXPECT_EQ(onlyText(log, 56, 376), "1");
  EXPECT_EQ(onlyTextColor(log, 56, 363), palette::yellow);
  EXPECT_EQ(onlyTextColor(log, 56, 376), palette::yellow);
  EXPECT_EQ(onlyTextColor(log, 67, 376), palette::darkRed);
  EXPECT_EQ(onlyTextColor(log, 606, 363), palette::darkRed);

  // Companions: largest 4, smallest 0, so 79 pixels a count and every count
  // labelled; unlabelled marks would draw nothing.
  const int ys[] = {276, 197, 118, 39};
  for (int k = 1; k <= 4; ++k) {
    const int y = ys[k - 1];
    EXPECT_EQ(onlyText(log, 8, y - 8), "  " + std::to_string(k)) << k;
    EXPECT_EQ(onlyTextColor(log, 8, y - 8), palette::darkMagenta) << k;
    ASSERT_EQ(linesAt(log, 36, y, 40, y).size(), 1u) << k;
    EXPECT_EQ(linesAt(log, 36, y, 40, y)[0].pen, kTickPen);
  }
  std::size_t ticks = 0;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) ticks += line.x1 == 36 ? 1 : 0;
  EXPECT_EQ(ticks, 4u);
  EXPECT_EQ(onlyText(log, 8, 348), "  0");

  // No bar in the tested number's column; the others in dark blue, with
  // guides from x = 44.
  EXPECT_FALSE(barOf(log, 1));
  EXPECT_TRUE(linesFrom(log, 60, 355).empty());
  int bars = 0;
  for (int n = 2; n <= 51; ++n) {
    ASSERT_TRUE(barOf(log, n)) << n;
    EXPECT_EQ(barOf(log, n).value().pen, kBarPen);
    ++bars;
    const int top = barOf(log, n).value().y2;
    if (top == 356) {
      EXPECT_TRUE(guidesOf(log, n).empty()) << n;
    } else {
      EXPECT_EQ((355 - top) % 79, 0) << n;
      ASSERT_EQ(guidesOf(log, n).size(), 1u) << n;
      EXPECT_EQ(guidesOf(log, n)[0].x1, 44);
      EXPECT_EQ(guidesOf(log, n)[0].y1, top);
      EXPECT_EQ(guidesOf(log, n)[0].pen, kGuidePen);
    }
  }
  EXPECT_EQ(bars, 50);
}

TEST(ConjunctionAnalyzer, AClickOnAColumnPicksItsNumber) {
  struct Case {
    int x, y;
    int tested;  // after the click, from 25
  };
  const Case cases[] = {
      {60, 200, 1},
      {55, 200, 1},
      {65, 200, 1},
      {66, 200, 2},
      {214, 31, 15},
      {214, 392, 15},
      {604, 200, 50},
      {605, 40, 51},
      {615, 392, 51},
      // Outside x 55..615 or y 31..392: refused.
      {54, 200, 25},
      {616, 200, 25},
      {300, 30, 25},
      {300, 393, 25},
      {10, 10, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ShellProgram program;
    program.state().testedNumber = 25;
    program.run("button 1002");
    program.run("click " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(program.state().testedNumber, c.tested);
    EXPECT_EQ(onlyText(program.activeLog(), 480, 5),
              (c.tested < 10 ? " " : "") + std::to_string(c.tested));
  }
}

TEST(ConjunctionAnalyzer, TheClickedNumberStaysAndAPaintChangesNoNumber) {
  ShellProgram program;
  program.run("button 1002\n" + clickOn(14));
  ASSERT_EQ(program.state().testedNumber, 14);
  // Covered by the help dialog and uncovered: still 14, drawn as tested.
  program.run("menu 111\nbutton 1");
  EXPECT_EQ(program.state().testedNumber, 14);
  EXPECT_EQ(onlyText(program.activeLog(), 480, 5), "14");
  EXPECT_FALSE(barOf(program.activeLog(), 14));
  // A refused click keeps the number.
  program.run("click 300 393");
  EXPECT_EQ(program.state().testedNumber, 14);
  // The paint after another choice shows that choice: it never picks a number itself.
  program.system().sendCommand(cmd::kFirstNumberToTest + 8);
  program.system().processPending();
  EXPECT_EQ(program.state().testedNumber, 9);
  EXPECT_EQ(onlyText(program.activeLog(), 480, 5), " 9");
}

TEST(ConjunctionAnalyzer, ChangingThePeriodKeepsTheClickedNumber) {
  ShellProgram program;
  program.run("button 1002\n" + clickOn(21) + "\nbutton 721");
  EXPECT_EQ(program.state().testedNumber, 21);
  EXPECT_EQ(program.state().selectedPeriod, 5);
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 230, 5), "Past 6 Weeks - 12 Draws");
  EXPECT_EQ(onlyText(log, 480, 5), "21");
  EXPECT_EQ(onlyTextColor(log, 265, 376), palette::darkRed);  // 20
  EXPECT_EQ(onlyTextColor(log, 276, 376), palette::yellow);   // 21
}

TEST(ConjunctionAnalyzer, ANumberDrawnInEveryDrawOfTheSixWeeks) {
  ShellProgram program(sevenInEveryDrawOfSixWeeks());
  program.run("button 1002\n" + clickOn(7) + "\nbutton 721");
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 480, 5), " 7");
  EXPECT_EQ(onlyText(log, 558, 5), " 12");
  EXPECT_EQ(onlyText(log, 590, 5), "Times");
  // Companions: 8 and 9 six times, 1..6 never: 52 pixels a count.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(onlyText(log, 8, 347 - 52 * k), "  " + std::to_string(k)) << k;
  }
  EXPECT_EQ(onlyText(log, 8, 347 - 52 * 7), "(none)");
  EXPECT_EQ(barOf(log, 8).value().y2, 355 - 6 * 52);
  EXPECT_EQ(barOf(log, 9).value().y2, 355 - 6 * 52);
  EXPECT_EQ(barOf(log, 10).value().y2, 355 - 52);
  EXPECT_EQ(barOf(log, 51).value().y2, 355 - 2 * 52);
  EXPECT_EQ(barOf(log, 6).value().y2, 356);
  EXPECT_FALSE(barOf(log, 7));
}

TEST(ConjunctionAnalyzer, DrawnOnceSaysTimeAndNeverSaysTimes) {
  ShellProgram program(sevenInEveryDrawOfSixWeeks());
  // 10 is drawn once in the six weeks, with 7, 8, 22, 34 and 46.
  program.run("button 1002\nbutton 721\n" + clickOn(10));
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 558, 5), "  1");
  EXPECT_EQ(onlyText(log, 590, 5), "Time");
  for (int n : {7, 8, 22, 34, 46}) EXPECT_EQ(barOf(log, n).value().y2, 355 - 317) << n;
  EXPECT_EQ(barOf(log, 9).value().y2, 356);

  // 1 is never drawn in the six weeks: one mark, for the count 1, and stubs.
  program.run(clickOn(1));
  EXPECT_EQ(onlyText(log, 558, 5), "  0");
  EXPECT_EQ(onlyText(log, 590, 5), "Times");
  EXPECT_EQ(onlyText(log, 8, 347 - 317), "  1");
  EXPECT_EQ(linesAt(log, 36, 38, 40, 38).size(), 1u);
  EXPECT_EQ(onlyText(log, 8, 348), "  0");
  for (int n = 2; n <= 51; ++n) EXPECT_EQ(barOf(log, n).value().y2, 356) << n;
  EXPECT_TRUE(guidesOf(log, 2).empty());
}

TEST(ConjunctionAnalyzer, CompanionsAllDrawnOnceStandOnTheBaseline) {
  // 51 drawn ten times in the six weeks, each time with five companions of its own.
  std::vector<Draw> newest;
  for (int k = 0; k < 10; ++k) {
    const Number first = static_cast<Number>(5 * k + 1);
    newest.push_back({first, static_cast<Number>(first + 1), static_cast<Number>(first + 2),
                      static_cast<Number>(first + 3), static_cast<Number>(first + 4), 51});
  }
  ShellProgram program(fixtures::historyEndingWith(newest));
  program.run("button 1002\nbutton 721\n" + clickOn(51));
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 558, 5), " 10");
  // No range: taken as one count over 317 pixels, every bar a stub.
  EXPECT_EQ(onlyText(log, 8, 348), "  1");
  EXPECT_EQ(onlyText(log, 8, 347 - 317), "  2");
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(barOf(log, n).value().y2, 356) << n;
    EXPECT_TRUE(guidesOf(log, n).empty()) << n;
  }
}

}  // namespace
}  // namespace mirrabel::testing
