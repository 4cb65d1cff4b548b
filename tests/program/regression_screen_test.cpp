/*
 * Drives the whole program through button, menu and direct commands, then checks the regression
 * chart by reading the drawing log of the active screen. The helpers at the top pick lines out of
 * the log by pen and texts by position, so the pen colour and the row height are what tie a figure
 * or a line to its period. Some expectations come from the shipped draws, others from histories
 * built so that the regression can be worked out by hand. A command has to run before the log is
 * read, because each check looks at the latest picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/driven_program.h"
#include "core/CommandIds.h"
#include "history/fixture_history.h"
#include "platform/DrawingLog.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using gfx::LineOp;
using gfx::PenStyle;
using gfx::TextOp;

struct Segment {
  int x1, y1, x2, y2;
  // Equality takes the end points in order, so the same line drawn from its other end does not
  // match. The expected values therefore also fix the drawing direction.
  friend bool operator==(const Segment&, const Segment&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints end points in a failure instead of
// raw bytes.
void PrintTo(const Segment& s, std::ostream* out) {
  *out << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

// Every line drawn with `pen`, in drawing order.
std::vector<Segment> segmentsWith(const gfx::DrawingLog& log, const gfx::Pen& pen) {
  std::vector<Segment> segments;
  for (const LineOp& line : linesWith(log, pen)) {
    segments.push_back({line.x1, line.y1, line.x2, line.y2});
  }
  return segments;
}

std::vector<Segment> hitLines(const gfx::DrawingLog& log) {
  return segmentsWith(log, {PenStyle::Solid, 2, palette::darkMagenta});
}

// One row of the table above the chart. The colour is shared by the row's texts and the period's
// regression line, and y grows by 15 per period: 15 * 1 + 3 = 18 up to 15 * 5 + 3 = 78.
struct PeriodRow {
  int y;
  gfx::Color color;
  const char* label;
};

// Periods 1..5; element 0 unused.
const std::array<PeriodRow, 6> kRows{{{0, {}, ""},
                                      {18, palette::blue, "Past 2 Years"},
                                      {33, palette::darkGreen, "Past Year"},
                                      {48, palette::grey, "Past 6 Months"},
                                      {63, palette::red, "Past 3 Months"},
                                      {78, palette::magenta, "Past 6 Weeks"}}};

// The period's regression line, which must be the only one in its colour.
std::optional<Segment> periodLine(const gfx::DrawingLog& log, int period) {
  const std::vector<Segment> lines =
      segmentsWith(log, {PenStyle::Solid, 3, kRows[static_cast<std::size_t>(period)].color});
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one. With no line the caller gets nullopt, which then also differs from
  // its expected segment.
  EXPECT_EQ(lines.size(), 1u) << "period " << period;
  if (lines.empty()) return std::nullopt;
  return lines.front();
}

// The texts are compared exactly, so leading blanks and braces count. The factor is the slope per
// draw times 1000, and the percent is the squared correlation: 0.6478 squared gives {41.958%}.
struct PeriodFigures {
  int period;
  std::string factor, correlation, percent, frequency;
};

// The four figure texts of the period at their places, in the period's colour.
void expectFigures(const gfx::DrawingLog& log, const PeriodFigures& expected) {
  SCOPED_TRACE("period " + std::to_string(expected.period));
  const PeriodRow& row = kRows[static_cast<std::size_t>(expected.period)];
  EXPECT_EQ(onlyText(log, 205, row.y), expected.factor);
  EXPECT_EQ(onlyText(log, 310, row.y), expected.correlation);
  EXPECT_EQ(onlyText(log, 370, row.y), expected.percent);
  EXPECT_EQ(onlyText(log, 510, row.y), expected.frequency);
  for (int x : {205, 310, 370, 510}) {
    const std::optional<TextOp> text = onlyTextAt(log, x, row.y);
    // A missing text is skipped here because there is no colour to compare; its absence already
    // shows in the text comparisons above.
    if (text) {
      EXPECT_EQ(text->color, row.color) << "x " << x;
    }
  }
}

// Draws of one test: six distinct numbers with or without 7 and 20.
constexpr Draw kWithoutSevenOrTwenty{1, 2, 3, 4, 5, 6};
// This draw and the next differ in 7 alone and both hold 20. Tests can thus switch 7 on and off
// draw by draw, or use 20 as a number that is in every draw.
constexpr Draw kWithSeven{7, 20, 21, 22, 23, 24};
constexpr Draw kWithoutSeven{8, 20, 21, 22, 23, 24};

TEST_F(DrivenProgramTest, RegressionPictureHasItsTitlesTicksAndNumber) {
  run("button 1001\nmenu 607");
  const gfx::DrawingLog& log = activeLog();
  // Must be fatal: front() on an empty log is undefined.
  ASSERT_FALSE(log.ops().empty());
  const auto* border = std::get_if<gfx::RectOp>(&log.ops().front());
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->pen, (gfx::Pen{PenStyle::Solid, 3, palette::red}));
  EXPECT_EQ(border->fill, palette::lightGrey);

  struct Title {
    int x, y;
    std::string text;
    gfx::Color color;
  };
  const std::vector<Title> titles{
      {230, 375, "Frequency and Regression Chart", palette::darkRed},
      {10, 3, "Tested Time-Period", palette::darkBlue},
      {7, 375, "<-Two Years Back", palette::darkBlue},
      {569, 375, "Present->", palette::darkBlue},
      {500, 3, "Tested Number:", palette::darkBlue},
      // Always two characters wide.
      {610, 3, " 7", palette::yellow},
  };
  for (const Title& title : titles) {
    const std::optional<TextOp> text = onlyTextAt(log, title.x, title.y);
    ASSERT_TRUE(text) << title.text;
    EXPECT_EQ(text->text, title.text);
    EXPECT_EQ(text->color, title.color) << title.text;
  }
  for (int k = 1; k <= 5; ++k) {
    const PeriodRow& row = kRows[static_cast<std::size_t>(k)];
    for (const auto& [x, text] : std::vector<std::pair<int, std::string>>{{10, row.label},
                                                                          {280, "Cor="},
                                                                          {130, "Reg.Factor="},
                                                                          {470, "Freq="},
                                                                          {570, "{11.76%}"}}) {
      const std::optional<TextOp> drawn = onlyTextAt(log, x, row.y);
      ASSERT_TRUE(drawn) << text << " of period " << k;
      EXPECT_EQ(drawn->text, text);
      EXPECT_EQ(drawn->color, row.color) << text << " of period " << k;
    }
  }
  for (const TextOp& text : opsOf<TextOp>(log)) {
    EXPECT_EQ(text.background, palette::lightGrey) << text.text;
  }

  // One tick per table row, 3 pixels apart: tick k counted from 0 stands at 3 * k + 9, so tick 103
  // is at 318 and tick 207 at 630. The count is asserted first because the indexing below depends
  // on it.
  const std::vector<Segment> ticks = segmentsWith(log, {PenStyle::Solid, 2, palette::darkBlue});
  ASSERT_EQ(ticks.size(), 208u);
  EXPECT_EQ(ticks.front(), (Segment{9, 368, 9, 371}));
  EXPECT_EQ(ticks[103], (Segment{318, 368, 318, 371}));
  EXPECT_EQ(ticks.back(), (Segment{630, 368, 630, 371}));
}

// On the shipped draws: 15 is drawn most often over two years, 49 least
// often, 1 less and less lately, and 2 not at all in the last 12 draws.
TEST_F(DrivenProgramTest, RegressionFiguresAndLinesOfShippedNumbers) {
  struct Case {
    int number;
    std::size_t hits;
    PeriodFigures figures;
    Segment line;
  };
  // A period's line ends at the fixed height 365 - 34 * (period + 1), and only its start moves, by
  // the rise between the two fitted ends at 270 pixels per unit. For 49 in period 4 the start is
  // -0.0585 * 270 = -15.8, cut to -15, and the end is 34 pixels; the rise of 49 puts the start at
  // 195 + 49 = 244. Rounding each end differently would shift the result by a pixel.
  const std::vector<Case> cases{
      {15, 38, {1, "   0.14", "  0.0216", "{ 0.046%}", "18.27%"}, {9, 305, 629, 297}},
      {15, 38, {5, "  10.49", "  0.0836", "{ 0.699%}", "25.00%"}, {597, 195, 629, 161}},
      // lineStart -0.0585 gives -15 pixels, not -16: truncated towards zero.
      {49, 17, {4, "   7.18", "  0.2800", "{ 7.840%}", " 3.85%"}, {555, 244, 629, 195}},
      // lineEnd -0.0427 gives -11 pixels.
      {1, 20, {4, " -12.65", " -0.2970", "{ 8.818%}", "11.54%"}, {555, 107, 629, 195}},
      {2, 24, {5, "   0.00", "  --.---", "{--.---%}", " 0.00%"}, {597, 161, 629, 161}},
  };
  // The screen is opened once and the menu changes the number under test. A picture of an earlier
  // number left in the log would give a second line in the period's colour and fail periodLine.
  run("button 1001");
  for (const Case& c : cases) {
    SCOPED_TRACE("number " + std::to_string(c.number));
    run("menu " + std::to_string(600 + c.number));
    const gfx::DrawingLog& log = activeLog();
    expectFigures(log, c.figures);
    EXPECT_EQ(periodLine(log, c.figures.period), c.line);

    // A hit line over the position of every row that holds the number, and only there.
    const std::vector<Segment> hits = hitLines(log);
    EXPECT_EQ(hits.size(), c.hits);
    const TwoYearTable& table = state().store.table();
    for (const Segment& hit : hits) {
      // Rows count from 1: x 9 is row 1 and x 630 is row 208. The division drops a remainder, so
      // the next check rebuilds the whole segment from the row; a line at x 10 would give row 1
      // and fail against x 9.
      const int row = (hit.x1 - 6) / 3;
      EXPECT_EQ(hit, (Segment{3 * row + 6, 365, 3 * row + 6, 95}));
      EXPECT_TRUE(table.rowContains(row, c.number)) << "row " << row;
    }
  }
}

TEST_F(DrivenProgramTest, EveryTestedNumberCommandRepaintsTheRegressionChart) {
  run("button 1001\nmenu 651");
  struct Step {
    int command;
    std::string shown;
  };
  // Up from 51 wraps to 1, down from 1 to 51; choosing the number already
  // under test shows it all the same.
  for (const Step& step : std::vector<Step>{{cmd::kNumberUp, " 1"},
                                            {cmd::kNumberDown, "51"},
                                            {cmd::kNumberDown, "50"},
                                            {cmd::kFirstNumberToTest + 8, " 9"},
                                            {cmd::kFirstNumberToTest + 8, " 9"},
                                            {cmd::kFirstNumberToTest, " 1"}}) {
    SCOPED_TRACE(step.command);
    EXPECT_TRUE(system().sendCommand(step.command));
    // The repaint is checked only after pending work has been processed.
    system().processPending();
    EXPECT_EQ(onlyText(activeLog(), 610, 3), step.shown);
  }
  // The same through the buttons and the menu, as a user presses them.
  run("button 1015");
  // The loop leaves number 1 under test, so one step down wraps to 51. The two steps up that
  // follow go through 1 to 2, whose 24 hits agree with the shipped-draws case above.
  EXPECT_EQ(onlyText(activeLog(), 610, 3), "51");
  EXPECT_EQ(hitLines(activeLog()).size(), 22u);
  run("button 1016\nbutton 1016");
  EXPECT_EQ(onlyText(activeLog(), 610, 3), " 2");
  EXPECT_EQ(hitLines(activeLog()).size(), 24u);
}

TEST(RegressionScreen, ANumberNeverDrawnGivesFlatLinesAndNoCorrelation) {
  DrivenProgram program(fixtures::historyEndingWith({}, kWithoutSevenOrTwenty));
  program.run("button 1001\nmenu 650");
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_TRUE(hitLines(log).empty());
  // Each line starts at the tick of its period's first row and stops at 629, one pixel before the
  // last tick. Period 5 covers the last 12 rows, 197 to 208, so it starts at 3 * 197 + 6 = 597.
  // With no hits the slope is zero and both ends share the base height.
  const std::array<Segment, 6> flat{{{},
                                     {9, 297, 629, 297},
                                     {321, 263, 629, 263},
                                     {477, 229, 629, 229},
                                     {555, 195, 629, 195},
                                     {597, 161, 629, 161}}};
  for (int k = 1; k <= 5; ++k) {
    expectFigures(log, {k, "   0.00", "  --.---", "{--.---%}", " 0.00%"});
    EXPECT_EQ(periodLine(log, k), flat[static_cast<std::size_t>(k)]) << "period " << k;
  }
}

TEST(RegressionScreen, ANumberInEveryDrawGivesFullFrequencyAndNoCorrelation) {
  DrivenProgram program(fixtures::historyEndingWith({}, kWithSeven));
  program.run("button 1001\nmenu 620");
  const gfx::DrawingLog& log = program.activeLog();
  EXPECT_EQ(hitLines(log).size(), 208u);
  // Number 20 never varies here, so the correlation has no value and is shown as dashes, just as
  // for a number never drawn. The frequency is what tells the two cases apart.
  for (int k = 1; k <= 5; ++k) {
    expectFigures(log, {k, "   0.00", "  --.---", "{--.---%}", "100.00%"});
    const std::optional<Segment> line = periodLine(log, k);
    ASSERT_TRUE(line);
    // Start and end both 270 pixels up: level at the base height.
    EXPECT_EQ(line->y1, line->y2) << "period " << k;
    // Gives 297 for period 1 and 161 for period 5, the same heights as the flat lines of a number
    // never drawn.
    EXPECT_EQ(line->y2, 365 - 34 * (k + 1)) << "period " << k;
  }
}

TEST(RegressionScreen, SixWeeksWithTheNumberInTwoDrawsOnly) {
  struct Case {
    const char* name;
    std::vector<Draw> newest;
    PeriodFigures figures;
    Segment line;
  };
  // The draws run from oldest to newest, so indexes 10 and 11 are the latest two. Moving the hits
  // to the other end mirrors the data, which flips the signs of factor and correlation and leaves
  // percent and frequency alone.
  std::vector<Draw> twoNewest(12, kWithoutSeven);
  twoNewest[10] = twoNewest[11] = kWithSeven;
  std::vector<Draw> twoOldest(12, kWithoutSeven);
  twoOldest[0] = twoOldest[1] = kWithSeven;
  // Over positions 1 to 12 the slope is 10 / 143 = 0.06993, and the mean is 2 / 12. The fit is
  // taken at positions 0 and 12: -0.2879 * 270 = -77.7 and 0.5513 * 270 = 148.8, cut to -77 and
  // 148. The start is then 161 + 148 + 77 = 386. For the oldest two it is 161 - 58 - 167 = -64,
  // above the client area, and the line is still logged with that coordinate.
  const std::vector<Case> cases{
      // t0 = -77, t1 = 148.
      {"two newest",
       twoNewest,
       {5, "  69.93", "  0.6478", "{41.958%}", "16.67%"},
       {597, 386, 629, 161}},
      // t0 = 167, t1 = -58: truncated towards zero, so not -59.
      {"two oldest",
       twoOldest,
       {5, " -69.93", " -0.6478", "{41.958%}", "16.67%"},
       {597, -64, 629, 161}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrivenProgram program(fixtures::historyEndingWith(c.newest, kWithoutSevenOrTwenty));
    program.run("button 1001\nmenu 607");
    const gfx::DrawingLog& log = program.activeLog();
    expectFigures(log, c.figures);
    EXPECT_EQ(periodLine(log, 5), c.line);
    // Just two hits over the full two years, because the draws that fill up the history do not
    // hold 7.
    EXPECT_EQ(hitLines(log).size(), 2u);
  }
}

}  // namespace
}  // namespace mirrabel::testing
