#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/driven_program.h"
#include "history/fixture_history.h"
#include "one_number_fixture.h"
#include "platform/Font.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

constexpr gfx::Pen kExpectedPen{gfx::PenStyle::Solid, 1, palette::blue};
constexpr gfx::Pen kOneBandPen{gfx::PenStyle::Dot, 1, palette::blue};
constexpr gfx::Pen kAllBandPen{gfx::PenStyle::Solid, 1, palette::orange};
constexpr gfx::Pen kFairPen{gfx::PenStyle::Solid, 1, palette::darkGreen};

// Each screen as a script opens it, and closes it again.
struct Opening {
  const char* open;
  const char* close;
};
constexpr Opening kScreens[] = {
    {"button 1000", "button 1013"},
    {"button 1001", "button 1013"},
    {"button 1002", "button 1013"},
    {"button 1003", "button 1013"},
    {"button 1004\nbutton 1020", "button 1012\nbutton 1013"},
    {"button 1005", "button 1013"},
    {"button 1007\nbutton 1020", "button 1012\nbutton 1013"},
    {"button 1008", "button 1013"},
    {"button 1008\nmenu 106", "button 1013"},
    {"button 1009", "button 1013"},
};

TEST(ChanceOverlays, ShownAndHiddenAgainEveryScreenDrawsAsIfNeverShown) {
  DrivenProgram program;
  for (const Opening& screen : kScreens) {
    SCOPED_TRACE(screen.open);
    // A whole paint with chance off, as the screen draws it today.
    program.run(std::string(screen.open) + "\nchance off");
    const std::string plainLog = program.activeLog().toJsonLines();
    const std::vector<gfx::Color> plainPixels = program.system().compose().pixels();
    program.run("chance on");
    const std::string shownLog = program.activeLog().toJsonLines();
    program.run("chance off");
    EXPECT_EQ(program.activeLog().toJsonLines(), plainLog);
    EXPECT_TRUE(program.system().compose().pixels() == plainPixels);
    // The patterns and the random numbers need no figure of chance.
    const bool drawsChance =
        std::string(screen.open) != "button 1005" && std::string(screen.open) != "button 1009";
    EXPECT_EQ(shownLog != plainLog, drawsChance);
    program.run(screen.close);
  }
}

TEST(ChanceOverlays, FrequencyAnalyzerOfTheShippedDraws) {
  DrivenProgram program;
  program.run("chance on\nbutton 1000");
  const gfx::DrawingLog& log = program.activeLog();
  // 17 on the baseline, 15 pixels a count. By hand: 208 x 6/51 = 24.47 lies
  // 112 pixels up; 95 % of one number's counts in 16..34 (python3, exact
  // binomial): 34 at 355 - 17 x 15 = 100, 16 below the baseline and all 51
  // together in 11..41, 41 above the chart, are left out.
  EXPECT_TRUE(hasLine(log, 55, 243, 616, 243, kExpectedPen));
  EXPECT_TRUE(hasLine(log, 55, 100, 616, 100, kOneBandPen));
  EXPECT_EQ(linesWith(log, kOneBandPen).size(), 1u);
  EXPECT_TRUE(linesWith(log, kAllBandPen).empty());
  // 15 and 28 (38 and 37) lie above 34; chance alone puts 51 x 0.0405 =
  // 2.07 numbers outside the one band, 0.040 outside the other (python3).
  EXPECT_EQ(onlyText(log, 50, 5), "Outside 95%: 2 (chance 2.1)");
  EXPECT_EQ(onlyTextColor(log, 50, 5), palette::blue);
  // Its second part in dark orange, two blanks after the first.
  EXPECT_EQ(onlyText(log, 50 + gfx::textWidth("Outside 95%: 2 (chance 2.1)  "), 5),
            "all 51: 0 (0.04)");
  EXPECT_EQ(onlyTextColor(log, 50 + gfx::textWidth("Outside 95%: 2 (chance 2.1)  "), 5),
            (gfx::Color{136, 48, 0}));
  // The numbers' evidence over all 1014 draws: a separate python3 script,
  // betting as the bettors are said to bet on the exported draws, ends at
  // 0.294948 with the largest 1.30703 after draw 45.
  EXPECT_EQ(onlyText(log, 50, 20),
            "Evidence over every draw 0.295 (largest 1.31); fair: reaches 20 in 1 of 20");
}

TEST(ChanceOverlays, ConjunctionBandsLeaveOutTheTestedNumbersColumn) {
  DrivenProgram program;
  program.run("chance on\nbutton 1002");
  const gfx::DrawingLog& log = program.activeLog();
  // Number 1 drawn 20 times: a companion expects 20 x 5/50 = 2, at 2 x 79
  // pixels (317 / 4 counts) above the baseline; the line starts at number 2.
  EXPECT_TRUE(hasLine(log, 66, 197, 616, 197, kExpectedPen));
  EXPECT_EQ(onlyText(log, 50, 20).rfind("Outside 95%: ", 0), 0u);
}

TEST(ChanceOverlays, FrequencyChartBandsStepWhereFiftyAndFiftyOneJoinTheGame) {
  DrivenProgram program;
  program.run("chance on\nbutton 1004\nbutton 1020");
  const std::vector<gfx::LineOp> expected = linesWith(program.activeLog(), kExpectedPen);
  // 1..49 over every era, 50 and 51 only from draw 338 on: two levels.
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected[0].x1, 55);
  EXPECT_EQ(expected[0].x2, 594);
  EXPECT_EQ(expected[1].x1, 594);
  EXPECT_EQ(expected[1].x2, 616);
  EXPECT_GT(expected[1].y1, expected[0].y1);
}

TEST(ChanceOverlays, OverdueLineShowsWhenANumberIsMoreOverdueThanChanceMakesOne) {
  // Number 5 is never drawn in the two-year table: no fair table has a
  // number that overdue, and its bar passes the line.
  DrawHistory history = fixtures::historyOf([] {
    std::vector<Draw> draws;
    for (DrawIndex d = 1; d <= 1014; ++d) {
      Draw draw = fixtures::varyingDraw(d);
      if (d > 806 && std::find(draw.begin(), draw.end(), 5) != draw.end()) {
        draw = {1, 2, 3, 4, 6, 7};
      }
      draws.push_back(draw);
    }
    return draws;
  }());
  DrivenProgram program(history);
  program.run("chance on\nbutton 1003");
  const gfx::DrawingLog& log = program.activeLog();
  const std::vector<gfx::LineOp> line = linesWith(log, kAllBandPen);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].x1, 45);
  EXPECT_EQ(line[0].x2, 616);
  const std::vector<gfx::LineOp> bar =
      linesWith(log, gfx::Pen{gfx::PenStyle::Solid, 3, palette::darkRed});
  const auto fifth =
      std::find_if(bar.begin(), bar.end(), [](const gfx::LineOp& b) { return b.x1 == 104; });
  ASSERT_NE(fifth, bar.end());
  EXPECT_LT(fifth->y2, line[0].y1);
  EXPECT_EQ(onlyText(log, 50, 5),
            "Fair histories with a number more overdue than 5: <1%; 5% pass the orange line");
}

TEST(ChanceOverlays, RegressionSharesOfFairPeriodsAsSteep) {
  // 7 in every draw of the six weeks and in none before: the 12-draw slope
  // is 0, which every fair period matches; over 26 draws hits only in the
  // newest 12 are far steeper than chance makes them.
  DrivenProgram program(sevenInEveryDrawOfSixWeeks());
  program.run("button 1001\nmenu 607");
  EXPECT_EQ(onlyText(program.activeLog(), 440, 78), "(none)");
  program.run("chance on");
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(onlyText(log, 433, 3), "chance");
  EXPECT_EQ(onlyText(log, 440, 78), "all");
  EXPECT_EQ(onlyTextColor(log, 440, 78), palette::magenta);
  EXPECT_EQ(onlyText(log, 440, 63), "<1%");
}

TEST(ChanceOverlays, SkippingTableExpectedBarsAndGapTest) {
  DrivenProgram program;
  program.run("chance on\nbutton 1008");
  const gfx::DrawingLog& log = program.activeLog();
  // Number 1 over two years: 21 skips in the table (the open one among
  // them), the most in one cell 4. Skip 0
  // expects 21 x 6/51 = 2.47, 2.47 / 4 of 34 pixels = 21; its count 2 is
  // ticked 17 pixels in.
  EXPECT_TRUE(
      hasLine(log, 142, 87, 163, 87, gfx::Pen{gfx::PenStyle::Solid, 3, palette::darkGreen}));
  EXPECT_TRUE(
      hasLine(log, 159, 84, 159, 90, gfx::Pen{gfx::PenStyle::Solid, 1, palette::darkMagenta}));
  // The gap test counts the skips between drawings within the period: 20
  // drawings leave 19.
  EXPECT_EQ(
      onlyText(log, 8, 367).rfind("Gap test: 19 skips are too few (every bin must expect 10)", 0),
      0u);
  // Over every draw, each era's skips given number 1's count in it: a
  // separate python3 script over the exported draws (the skip law
  // C(n - s - 1, k - 1) / C(n, k), bins of 10 expected) gives 116 skips and
  // chi-square 8.58, and 400,000 placements of its 41 drawings in the 337
  // draws of 1..49 and its 65 in the 530 of 1..51 by its own generator
  // (seed 1) put p at 0.0983: the screen's, from 20 placements as bad, lies
  // within a factor 2 of it.
  program.run("menu 106");
  const std::string all = lastTextAt(program.activeLog(), 8, 367);
  const std::string head = "Gap test given the count: 116 skips, chi-sq 8.58, p = ";
  ASSERT_EQ(all.rfind(head, 0), 0u) << all;
  const std::size_t end = all.find(" by simulation - within chance", head.size());
  ASSERT_NE(end, std::string::npos) << all;
  const double p = std::stod(all.substr(head.size(), end - head.size()));
  EXPECT_GT(p, 0.0983 / 2);
  EXPECT_LT(p, 0.0983 * 2);
}

// The verdict line is drawn over the one before it without an erase: each
// is padded to the same band, 616 pixels from x = 8 or a space past it, so
// that a shorter one hides every letter of a longer one (number 6's line
// over every draw ran past number 7's, whose "chance" then ended in
// "chancechance"), and none reaches the frame.
TEST(ChanceOverlays, SkippingTableVerdictLinesCoverTheOneBefore) {
  DrivenProgram program;
  program.run("chance on\nbutton 1008\nmenu 106");
  for (int number = 1; number <= 51; ++number) {
    const std::string line = lastTextAt(program.activeLog(), 8, 367);
    EXPECT_GE(gfx::textWidth(line), 616) << number << ": " << line;
    EXPECT_LT(8 + gfx::textWidth(line), 628) << number << ": " << line;
    program.run("button 1016");
  }
}

TEST(ChanceOverlays, TrendGraphBandAroundTheFairWalk) {
  DrivenProgram program;
  program.run("chance on\nbutton 1007\nbutton 1020");
  const gfx::DrawingLog& log = program.activeLog();
  // Two edges of 600 segments each. A separate python3 reckoning carried
  // the exact law of the hit count over the 600 draws from draw 1 (6/49,
  // then 6/53 and 6/51), kept the counts within mean +- c sd, and found the
  // narrowest c keeping 95 % of fair walks inside throughout: 3.2578. After
  // the first draw the mean is 220 + 1.2 - 10.2 x 6/49 = 219.951 and the
  // edges 3.2578 x 10.2 x sqrt(6/49 x 43/49) = 10.89 either side. The same
  // reckoning puts the upper edge at y 58.34 after draw 195 and 57.90 after
  // draw 196, past the grid's top line at 58, and the lower edge at 383.19
  // after draw 261, past its bottom line at 382: 195 and 260 segments.
  EXPECT_EQ(linesWith(log, kFairPen).size(), 455u);
  EXPECT_TRUE(hasLine(log, 201, 58, 202, 58, kFairPen));
  EXPECT_TRUE(hasLine(log, 266, 382, 267, 382, kFairPen));
  EXPECT_TRUE(hasLine(log, 7, 220, 8, 209, kFairPen));
  EXPECT_TRUE(hasLine(log, 7, 220, 8, 230, kFairPen));
  EXPECT_EQ(onlyText(log, 338, 20).rfind("Out of band: ", 0), 0u);
  EXPECT_NE(onlyText(log, 338, 20).find(" of 600 (fair: none, 95 in 100)"), std::string::npos);
  EXPECT_EQ(onlyTextColor(log, 338, 20), (gfx::Color{0, 90, 0}));
}

}  // namespace
}  // namespace mirrabel::testing
