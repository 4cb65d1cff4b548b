#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/driven_program.h"
#include "bar_chart_queries.h"
#include "history/fixture_history.h"
#include "one_number_fixture.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

// The three bar charts of the numbers 1..51 (the Frequency Analyzer, the
// Frequency Chart and the Conjunction Analyzer), one case a row: the texts at
// their pixels, the marks of the count axis, and where bars end. Every case
// also holds what the three share: both axes, a bar for each number but the
// tested one, drawn from 51 down, and a dotted guide from the count axis to
// the top of every bar above the stub, and to no other.

namespace mirrabel::testing {
namespace {

using gfx::Pen;
using gfx::PenStyle;

constexpr Pen kAxisPen{PenStyle::Solid, 3, palette::darkGreen};
constexpr Pen kTickPen{PenStyle::Solid, 1, palette::darkMagenta};
constexpr Pen kGuidePen{PenStyle::Dot, 1, palette::magenta};
constexpr int kStub = 356;  // the top of a bar of height 0

// Where a screen draws what its bar chart has of its own.
struct ChartLook {
  Pen bar;
  int tickRight;
  int guideLeft;
};
constexpr ChartLook kFrequencyAnalyzer{{PenStyle::Solid, 3, palette::darkMagenta}, 39, 41};
constexpr ChartLook kFrequencyChart{{PenStyle::Solid, 3, palette::darkMagenta}, 39, 41};
constexpr ChartLook kConjunctionAnalyzer{{PenStyle::Solid, 3, palette::darkBlue}, 40, 44};

// The only text drawn at (x, y); "(none)" for no text there.
struct Text {
  int x, y;
  std::string text;
  std::optional<gfx::Color> color = {};
};

// A tick of the count axis from x = left to the look's right end.
struct Tick {
  int left, y;
  friend auto operator<=>(const Tick&, const Tick&) = default;
};
void PrintTo(const Tick& tick, std::ostream* out) {
  *out << "(" << tick.left << ", " << tick.y << ")";
}

struct Bar {
  int number;
  int top;
};

struct ChartCase {
  const char* name;
  ChartLook look;
  DrawHistory (*history)();  // null: the shipped draws
  std::string script;
  std::vector<Text> texts;
  std::vector<Tick> ticks;  // every tick of the count axis, unless tickCount says more
  std::vector<Bar> bars;
  std::optional<int> othersTop = {};  // where every bar not listed ends
  int withoutBar = 0;                 // the tested number, which has no bar
  int step = 0;                       // every bar's height is a multiple of it
  std::size_t tickCount = 0;          // how many ticks, when more than those listed
};
void PrintTo(const ChartCase& c, std::ostream* out) {
  *out << c.name;
}

// The count axis's texts "width" wide, for counts first..last at y(count).
template <class Y>
std::vector<Text> countLabels(int first, int last, int every, int x, int width, Y y,
                              gfx::Color color) {
  std::vector<Text> texts;
  for (int count = first; count <= last; count += every) {
    const std::string digits = std::to_string(count);
    texts.push_back({x, y(count),
                     std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits,
                     color});
  }
  return texts;
}
// No text at x, y(count) for counts first..last.
template <class Y>
std::vector<Text> noLabels(int first, int last, int every, int x, Y y) {
  std::vector<Text> texts;
  for (int count = first; count <= last; count += every) texts.push_back({x, y(count), "(none)"});
  return texts;
}
// The ticks from x = left at y(count) for counts first..last.
template <class Y>
std::vector<Tick> ticksAt(int first, int last, int every, int left, Y y) {
  std::vector<Tick> ticks;
  for (int count = first; count <= last; count += every) ticks.push_back({left, y(count)});
  return ticks;
}
template <class T>
std::vector<T> joined(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Seventeen draws that hold every number 1..51 exactly twice, then varying ones.
DrawHistory equalCountsAt17() {
  std::vector<Draw> draws;
  for (int k = 0; k < 17; ++k) {
    Draw draw;
    for (int j = 0; j < 6; ++j)
      draw[static_cast<std::size_t>(j)] = static_cast<Number>((6 * k + j) % 51 + 1);
    std::sort(draw.begin(), draw.end());
    draws.push_back(draw);
  }
  for (DrawIndex n = 18; n <= 208; ++n) draws.push_back(fixtures::varyingDraw(n));
  return fixtures::historyOf(draws);
}

// 51 drawn ten times in the six weeks, each time with five companions of its own.
DrawHistory fiftyOneWithCompanionsOfItsOwn() {
  std::vector<Draw> newest;
  for (int k = 0; k < 10; ++k) {
    const Number first = static_cast<Number>(5 * k + 1);
    newest.push_back({first, static_cast<Number>(first + 1), static_cast<Number>(first + 2),
                      static_cast<Number>(first + 3), static_cast<Number>(first + 4), 51});
  }
  return fixtures::historyEndingWith(newest);
}

std::string seventeenDrawsIn() {
  std::string script = "button 1004\nbutton 1025";
  for (int k = 1; k < 17; ++k) script += "\nbutton 1022";
  return script + "\nbutton 1020";
}

// The y of the mark of `count` on an axis of `scale` pixels a count with
// `smallest` on the baseline, and of its label, 8 pixels higher.
auto markOf(int smallest, int scale) {
  return [=](int count) { return 355 - scale * (count - smallest); };
}
auto labelOf(int smallest, int scale) {
  return [=](int count) { return 347 - scale * (count - smallest); };
}

const std::vector<ChartCase>& chartCases() {
  static const std::vector<ChartCase> cases{
      // Largest 38, smallest 17: 15 pixels a count, a label every second
      // count; marks for 18..39, none for 40 as 23 x 15 is not below 335.
      {"FrequencyAnalyzerTwoYears",
       kFrequencyAnalyzer,
       nullptr,
       "button 1000",
       joined(joined(countLabels(18, 38, 2, 8, 3, labelOf(17, 15), palette::darkBlue),
                     noLabels(19, 39, 2, 8, labelOf(17, 15))),
              {{450, 5, "Past 2 Years - 208 Draws", palette::darkRed},
               {8, 350, " 17", palette::darkBlue},
               // Number labels: the tens digit (or a blank) above the units digit, in yellow.
               {210, 363, "1", palette::yellow},
               {210, 376, "5"},
               {122, 363, " "},
               {122, 376, "7"},
               {606, 363, "5"},
               {606, 376, "1", palette::yellow}}),
       joined(ticksAt(18, 38, 2, 35, markOf(17, 15)), ticksAt(19, 39, 2, 37, markOf(17, 15))),
       // 15, drawn 38 times, reaches y = 40; 49, drawn 17 times, is the stub.
       {{15, 40}, {16, 280}, {49, kStub}},
       {},
       0,
       15},
      // Largest 5, smallest 0: 66 pixels a count, every mark labelled.
      {"FrequencyAnalyzerSixWeeks",
       kFrequencyAnalyzer,
       nullptr,
       "button 1000\nbutton 721",
       joined(countLabels(1, 5, 1, 8, 3, labelOf(0, 66), palette::darkBlue),
              {{450, 5, "Past 6 Weeks - 12 Draws", palette::darkRed},
               {8, 350, "  0", palette::darkBlue},
               {8, 347 - 66 * 6, "(none)"}}),
       ticksAt(1, 5, 1, 35, markOf(0, 66)),
       // Numbers never drawn in the six weeks show the stub.
       {{14, 25}, {16, 25}, {2, kStub}, {21, kStub}, {50, kStub}},
       {},
       0,
       66},
      // Largest 12 (7), smallest 0 (1..6): 27 pixels a count, 1..12 all labelled.
      {"FrequencyAnalyzerANumberInEveryDrawOfTheSixWeeks",
       kFrequencyAnalyzer,
       sevenInEveryDrawOfSixWeeks,
       "button 1000\nbutton 721",
       joined(countLabels(1, 12, 1, 8, 3, labelOf(0, 27), palette::darkBlue),
              {{8, 350, "  0"}, {8, 347 - 27 * 13, "(none)"}}),
       ticksAt(1, 12, 1, 35, markOf(0, 27)),
       {{7, 355 - 12 * 27},
        {8, 355 - 6 * 27},
        {10, 355 - 27},
        {46, 355 - 2 * 27},
        {1, kStub},
        {2, kStub},
        {3, kStub},
        {4, kStub},
        {5, kStub},
        {6, kStub}},
       {},
       0,
       27},
      // The six numbers of the first draw reach the top; every other one is a stub.
      {"FrequencyChartOfTheFirstDrawAlone",
       kFrequencyChart,
       nullptr,
       "button 1004\nbutton 1025\nbutton 1020",
       {{50, 5, "Number of Times Numbers Drawn", palette::darkBlue},
        {5, 395, "From:"},
        {22, 415, "To:"},
        {51, 395, "Saturday October 18, 1986"},
        {51, 415, "Saturday October 18, 1986     (1 Draw)", palette::blue},
        // The count axis: 1 at the top of the range, 0 on the baseline.
        {3, 16, "   1"},
        {3, 355, "   0", palette::darkMagenta},
        {100, 363, " "},
        {100, 376, "5"},
        {606, 363, "5"},
        {606, 376, "1", palette::yellow}},
       {{35, 24}},
       {{4, 24}, {9, 24}, {33, 24}, {36, 24}, {39, 24}, {47, 24}},
       kStub},
      // Labels every 5 draws, 20 pixels apart, from 65 to 145; 63 on the
      // baseline; 28 (146 times) reaches y = 24, 51 (63 times) is the stub.
      {"FrequencyChartOfEveryShippedDraw",
       kFrequencyChart,
       nullptr,
       "button 1004\nbutton 1020",
       joined(countLabels(
                  65, 145, 5, 3, 4, [](int c) { return 340 - 4 * (c - 65); }, palette::darkMagenta),
              {{51, 415, "Saturday December 21, 1996    (1014 Draws)"},
               {3, 355, "  63"},
               // 52 and 53 of the old era have no column.
               {11 * 52 + 45, 376, "(none)"}}),
       ticksAt(65, 145, 5, 35, [](int c) { return 348 - 4 * (c - 65); }),
       {{28, 24}, {51, kStub}},
       {},
       0,
       0,
       84},
      // Equal counts stand on the baseline, under an axis marked from them.
      {"FrequencyChartOfEqualCounts",
       kFrequencyChart,
       equalCountsAt17,
       seventeenDrawsIn(),
       {{51, 415, "Saturday February  7, 1987    (17 Draws)"}, {3, 355, "   2"}, {3, 16, "   3"}},
       {{35, 24}},
       {},
       kStub},
      // Companions of 1: largest 4, smallest 0, so 79 pixels a count and
      // every count labelled; no bar in the tested number's column.
      {"ConjunctionAnalyzerOfOneOverTwoYears",
       kConjunctionAnalyzer,
       nullptr,
       "button 1002",
       joined(countLabels(1, 4, 1, 8, 3, labelOf(0, 79), palette::darkMagenta),
              {{230, 5, "Past 2 Years - 208 Draws", palette::darkRed},
               {420, 5, "Number:", palette::darkMagenta},
               {480, 5, " 1", palette::yellow},
               {510, 5, "Drawn:"},
               {558, 5, " 20", palette::yellow},
               {590, 5, "Times", palette::darkMagenta},
               {8, 348, "  0"},
               // The tested number's label in yellow, every other one in dark red.
               {56, 363, " ", palette::yellow},
               {56, 376, "1", palette::yellow},
               {67, 376, "2", palette::darkRed},
               {606, 363, "5", palette::darkRed}}),
       {{36, 276}, {36, 197}, {36, 118}, {36, 39}},
       {},
       {},
       1,
       79},
      // Companions of 7 in the six weeks: 8 and 9 six times, 1..6 never: 52
      // pixels a count.
      {"ConjunctionAnalyzerOfANumberInEveryDrawOfTheSixWeeks",
       kConjunctionAnalyzer,
       sevenInEveryDrawOfSixWeeks,
       "button 1002\n" + clickOnColumn(7) + "\nbutton 721",
       joined(countLabels(1, 6, 1, 8, 3, labelOf(0, 52), palette::darkMagenta),
              {{480, 5, " 7"}, {558, 5, " 12"}, {590, 5, "Times"}, {8, 347 - 52 * 7, "(none)"}}),
       ticksAt(1, 6, 1, 36, markOf(0, 52)),
       {{8, 355 - 6 * 52}, {9, 355 - 6 * 52}, {10, 355 - 52}, {51, 355 - 2 * 52}, {6, kStub}},
       {},
       7,
       52},
      // 10 is drawn once in the six weeks, with 7, 8, 22, 34 and 46: "Time",
      // never "Times"; its companions at the top of a range of one count.
      {"ConjunctionAnalyzerOfANumberDrawnOnce",
       kConjunctionAnalyzer,
       sevenInEveryDrawOfSixWeeks,
       "button 1002\nbutton 721\n" + clickOnColumn(10),
       {{558, 5, "  1"}, {590, 5, "Time"}, {8, 347 - 317, "  1"}, {8, 348, "  0"}},
       {{36, 38}},
       {{7, 38}, {8, 38}, {22, 38}, {34, 38}, {46, 38}, {9, kStub}},
       {},
       10},
      // 1 is never drawn in the six weeks: one mark, for the count 1, and stubs.
      {"ConjunctionAnalyzerOfANumberNeverDrawn",
       kConjunctionAnalyzer,
       sevenInEveryDrawOfSixWeeks,
       "button 1002\nbutton 721\n" + clickOnColumn(10) + "\n" + clickOnColumn(1),
       {{558, 5, "  0"}, {590, 5, "Times"}, {8, 347 - 317, "  1"}, {8, 348, "  0"}},
       {{36, 38}},
       {},
       kStub,
       1},
      // Companions all drawn once: no range, taken as one count over 317
      // pixels, and every bar a stub.
      {"ConjunctionAnalyzerOfCompanionsAllDrawnOnce",
       kConjunctionAnalyzer,
       fiftyOneWithCompanionsOfItsOwn,
       "button 1002\nbutton 721\n" + clickOnColumn(51),
       {{558, 5, " 10"}, {8, 348, "  1"}, {8, 347 - 317, "  2"}},
       {{36, 38}},
       {},
       kStub,
       51},
  };
  return cases;
}

class BarChartScreens : public ::testing::TestWithParam<ChartCase> {};

TEST_P(BarChartScreens, DrawTheirTextsMarksAndBars) {
  const ChartCase& c = GetParam();
  std::optional<DrivenProgram> started;
  if (c.history != nullptr) {
    started.emplace(c.history());
  } else {
    started.emplace();
  }
  DrivenProgram& program = *started;
  program.run(c.script);
  const gfx::DrawingLog& log = program.activeLog();

  for (const Text& t : c.texts) {
    SCOPED_TRACE("text at " + std::to_string(t.x) + "," + std::to_string(t.y));
    EXPECT_EQ(onlyText(log, t.x, t.y), t.text);
    if (t.color) {
      EXPECT_EQ(onlyTextColor(log, t.x, t.y), t.color);
    }
  }

  EXPECT_EQ(linesAt(log, 38, 357, 630, 357).size(), 1u);
  EXPECT_TRUE(hasLine(log, 38, 357, 630, 357, kAxisPen));
  EXPECT_EQ(linesAt(log, 40, 5, 40, 356).size(), 1u);
  EXPECT_TRUE(hasLine(log, 40, 5, 40, 356, kAxisPen));

  std::multiset<Tick> ticks;
  for (const gfx::LineOp& line : linesWith(log, kTickPen)) {
    EXPECT_EQ(line.x2, c.look.tickRight);
    EXPECT_EQ(line.y1, line.y2);
    ticks.insert({line.x1, line.y1});
  }
  const std::multiset<Tick> wanted(c.ticks.begin(), c.ticks.end());
  if (c.tickCount == 0) {
    EXPECT_EQ(ticks, wanted);
  } else {
    EXPECT_TRUE(std::includes(ticks.begin(), ticks.end(), wanted.begin(), wanted.end()));
    EXPECT_EQ(ticks.size(), c.tickCount);
  }

  std::size_t previous = 0;
  std::size_t guides = 0;
  for (int n = 51; n >= 1; --n) {
    SCOPED_TRACE("bar of " + std::to_string(n));
    const int x = 11 * n + 49;
    if (n == c.withoutBar) {
      EXPECT_TRUE(linesFrom(log, x, 355).empty());
      EXPECT_TRUE(guidesOf(log, n).empty());
      continue;
    }
    const std::optional<gfx::LineOp> bar = barOf(log, n);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->pen, c.look.bar);
    const auto listed =
        std::find_if(c.bars.begin(), c.bars.end(), [n](const Bar& b) { return b.number == n; });
    if (listed != c.bars.end()) {
      EXPECT_EQ(bar->y2, listed->top);
    } else if (c.othersTop) {
      EXPECT_EQ(bar->y2, *c.othersTop);
    }
    if (c.step != 0 && bar->y2 != kStub) {
      EXPECT_EQ((355 - bar->y2) % c.step, 0);
    }
    // Drawn from 51 down, each bar before the guide that ends at it.
    const std::size_t at =
        indexOf<gfx::LineOp>(log, [x](const gfx::LineOp& l) { return l.x1 == x && l.y1 == 355; });
    EXPECT_GT(at, previous);
    previous = at;
    if (bar->y2 == kStub) {
      EXPECT_TRUE(guidesOf(log, n).empty());
    } else {
      ++guides;
      ASSERT_EQ(guidesOf(log, n).size(), 1u);
      EXPECT_EQ(guidesOf(log, n)[0].x1, c.look.guideLeft);
      EXPECT_EQ(guidesOf(log, n)[0].y1, bar->y2);
      EXPECT_EQ(guidesOf(log, n)[0].pen, kGuidePen);
    }
  }
  EXPECT_EQ(linesWith(log, kGuidePen).size(), guides);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarChartScreens, ::testing::ValuesIn(chartCases()),
                         [](const ::testing::TestParamInfo<ChartCase>& named) {
                           return std::string(named.param.name);
                         });

}  // namespace
}  // namespace mirrabel::testing
