#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/driven_program.h"
#include "history/fixture_history.h"
#include "platform/DrawContext.h"
#include "screens/Palette.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

using Cell = std::pair<int, int>;  // row, column
using Cells = std::map<Cell, std::string>;

// The texts of the table's cells drawn from index `from` of the log on, by
// cell; every cell must be cleared first by its light-grey rectangle, and an
// empty one gets no text at all.
Cells cellsDrawn(const gfx::DrawingLog& log, std::size_t from) {
  std::vector<gfx::RectOp> clears = opsOf<gfx::RectOp>(log, from);
  EXPECT_EQ(clears.size(), 100u);
  Cells cells;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      const std::size_t i = static_cast<std::size_t>(10 * r + c);
      if (i >= clears.size()) return cells;
      EXPECT_EQ(clears[i].left, 40 * c + 147);
      EXPECT_EQ(clears[i].top, 30 * r + 73);
      EXPECT_EQ(clears[i].right, 40 * c + 172);
      EXPECT_EQ(clears[i].bottom, 30 * r + 83);
      EXPECT_EQ(clears[i].pen, (gfx::Pen{gfx::PenStyle::Solid, 1, palette::lightGrey}));
      EXPECT_EQ(clears[i].fill, palette::lightGrey);
      const std::vector<gfx::TextOp> texts = textsAt(log, 40 * c + 147, 30 * r + 70, from);
      EXPECT_LE(texts.size(), 1u) << "row " << r << " column " << c;
      if (texts.empty()) continue;
      EXPECT_EQ(texts[0].color, palette::darkMagenta);
      EXPECT_NE(texts[0].text, "   ") << "row " << r << " column " << c;
      cells[{r, c}] = texts[0].text;
    }
  }
  return cells;
}

// A solid line as the grid test compares it.
struct Line {
  int x1, y1, x2, y2, width;
  gfx::Color color;
  friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& l, std::ostream* out) {
  *out << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ") width " << l.width
       << " " << l.color.hex();
}

// 400 draws of 1..6 but for these: 50 in draws 1, 2, 150 and 395 (skips 0,
// 0, 147 and 244, then the open skip of draws 396..400), 7 in draws 300,
// 399 and 400 (skips 299, 98 and 0, no open skip).
DrawHistory skippingFixture() {
  std::vector<Draw> draws(400, Draw{1, 2, 3, 4, 5, 6});
  for (int d : {1, 2, 150, 395}) draws[static_cast<std::size_t>(d - 1)] = {1, 2, 3, 4, 5, 50};
  for (int d : {300, 399, 400}) draws[static_cast<std::size_t>(d - 1)] = {1, 2, 3, 4, 5, 7};
  return fixtures::historyOf(std::move(draws));
}

TEST_F(DrivenProgramTest, SkippingPaintDrawsTheGridWithItsHeadings) {
  run("button 1008");
  const gfx::DrawingLog& log = activeLog();

  for (int g = 0; g <= 9; ++g) {
    const std::vector<gfx::TextOp> heading = textsAt(log, 40 * g + 156, 40);
    ASSERT_EQ(heading.size(), 1u) << g;
    EXPECT_EQ(heading[0].text, std::to_string(g));
    EXPECT_EQ(heading[0].color, palette::black);
    const std::vector<gfx::TextOp> rowHeading = textsAt(log, 111, 30 * g + 70);
    if (g == 0) {
      EXPECT_TRUE(rowHeading.empty());
    } else {
      ASSERT_EQ(rowHeading.size(), 1u) << g;
      EXPECT_EQ(rowHeading[0].text, std::to_string(10 * g));
      EXPECT_EQ(rowHeading[0].color, palette::black);
    }
  }
  const std::vector<gfx::TextOp> caption = textsAt(log, 500, 7);
  ASSERT_EQ(caption.size(), 1u);
  EXPECT_EQ(caption[0].text, "Tested Number:");
  EXPECT_EQ(caption[0].color, palette::darkBlue);

  std::vector<Line> expected;
  for (int g = 1; g <= 9; ++g) {
    expected.push_back({102, 30 * g + 63, 536, 30 * g + 63, 2, palette::blue});
    expected.push_back({40 * g + 139, 36, 40 * g + 139, 360, 2, palette::blue});
  }
  for (const Line& outline :
       {Line{98, 32, 539, 32, 5, palette::red}, Line{98, 62, 539, 62, 5, palette::red},
        Line{98, 363, 539, 363, 5, palette::red}, Line{98, 35, 98, 363, 5, palette::red},
        Line{138, 35, 138, 363, 5, palette::red}, Line{539, 35, 539, 363, 5, palette::red}}) {
    expected.push_back(outline);
  }
  std::vector<Line> drawn;
  const std::vector<gfx::LineOp> lines = opsOf<gfx::LineOp>(log);
  // The first four are the sides of the red frame.
  ASSERT_EQ(lines.size(), 4u + expected.size());
  EXPECT_EQ(lines[0].x1, 1);
  EXPECT_EQ(lines[0].pen, (gfx::Pen{gfx::PenStyle::Solid, 3, palette::red}));
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const gfx::LineOp& l = lines[i];
    EXPECT_EQ(l.pen.style, gfx::PenStyle::Solid);
    drawn.push_back({l.x1, l.y1, l.x2, l.y2, l.pen.width, l.pen.color});
  }
  EXPECT_EQ(drawn, expected);

  // Tested number 1 over the two years of the shipped draws, as the paint
  // ends with the refresh.
  EXPECT_EQ(lastTextAt(log, 610, 7), " 1  ");
  EXPECT_EQ(lastTextAt(log, 240, 7), "  Past 2 Years - 208 Draws        ");
  EXPECT_EQ(lastTextAt(log, 200, 7), "          ");
}

TEST_F(DrivenProgramTest, SkippingTableCountsTheSkipsOfTheTestedNumberInThePeriod) {
  restartOn(skippingFixture());
  run("button 1008");
  ui::Window& screen = *system().activeScreen();
  const gfx::DrawingLog& log = screen.drawingLog();

  struct Step {
    const char* command;
    const char* tested;
    const char* label;
    Cells cells;
  };
  const Step steps[] = {
      // The skip of 244 ends in the two years, the one of 147 before them;
      // the open skip of 5 counts whatever the period.
      {"menu 650",
       "50  ",
       "  Past 2 Years - 208 Draws        ",
       {{{0, 5}, "  1"}, {{9, 9}, "  1"}}},
      {"menu 106",
       "50  ",
       "  Draws since October 18, 1986",
       {{{0, 0}, "  2"}, {{0, 5}, "  1"}, {{9, 9}, "  2"}}},
      {"menu 607",
       " 7  ",
       "  Draws since October 18, 1986",
       {{{0, 0}, "  1"}, {{9, 8}, "  1"}, {{9, 9}, "  1"}}},
      // Drawn in the two newest draws: skips 98 and 0, no open skip; the
      // skip of 299 leaves the table and its cell is cleared.
      {"menu 105", " 7  ", "  Past 6 Weeks - 12 Draws        ", {{{0, 0}, "  1"}, {{9, 8}, "  1"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    const std::size_t from = log.ops().size();
    const std::string before = log.toJsonLines();
    run(step.command);
    // Drawn over the table in place: the log keeps what was drawn before.
    EXPECT_TRUE(log.toJsonLines().starts_with(before));
    EXPECT_EQ(lastTextAt(log, 610, 7, from), step.tested);
    EXPECT_EQ(cellsDrawn(log, from), step.cells);

    const std::vector<gfx::TextOp> label = textsAt(log, 240, 7, from);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text, step.label);
    EXPECT_EQ(label[0].color, palette::blue);
    // The count of stored draws stands left of the label for period 6 only;
    // the ten blanks before the label remove it for any other.
    const std::vector<gfx::TextOp> left = textsAt(log, 200, 7, from);
    ASSERT_GE(left.size(), 1u);
    EXPECT_EQ(left[0].text, "          ");
    EXPECT_EQ(left[0].color, palette::blue);
    if (state().selectedPeriod == 6) {
      ASSERT_EQ(left.size(), 2u);
      EXPECT_EQ(left[1].text, "400");
      EXPECT_EQ(left[1].color, palette::yellow);
    } else {
      EXPECT_EQ(left.size(), 1u);
    }
  }
  // Not a dark-magenta pixel is left of the count of 299's cell.
  EXPECT_FALSE(anyPixelOf(screen, {507, 340, 531, 354}, palette::darkMagenta));
  EXPECT_TRUE(anyPixelOf(screen, {467, 340, 491, 354}, palette::darkMagenta));
}

// 30,000 draws, each holding 1: since the first draw 1 was drawn 30,000
// times, every time after a skip of 0, five digits that three cannot hold.
TEST_F(DrivenProgramTest, ACountBeyondThreeDigitsIsWrittenInThousandsAndLeavesNothingBehind) {
  restartOn(fixtures::historyOf(std::vector<Draw>(30000, Draw{1, 2, 3, 4, 5, 6})));
  run("button 1008\nmenu 601\nmenu 106");
  ui::Window& screen = *system().activeScreen();
  EXPECT_EQ(lastTextAt(screen.drawingLog(), 147, 70), "30k");
  EXPECT_EQ(lastTextAt(screen.drawingLog(), 200, 7), "30000");
  // The cell's clearing rectangle is x 147..171, y 73..82; "30k" is 21 wide.
  EXPECT_TRUE(anyPixelOf(screen, {147, 73, 168, 83}, palette::darkMagenta));
  EXPECT_FALSE(anyPixelOf(screen, {168, 70, 179, 86}, palette::darkMagenta));

  // Back to two years: 208 skips of 0, and not a pixel of "30k" stays
  // between the cell's left edge and the next grid line.
  const std::size_t from = screen.drawingLog().ops().size();
  run("menu 101");
  EXPECT_EQ(lastTextAt(screen.drawingLog(), 147, 70, from), "208");
  const std::vector<gfx::Color> shown = clientPixels(screen, {147, 70, 178, 86});
  gfx::Surface expected(31, 16, palette::lightGrey);
  gfx::DrawContext dc(expected, nullptr);
  dc.setTextColor(palette::darkMagenta);
  dc.setBackgroundColor(palette::lightGrey);
  dc.textOut({0, 0}, "208");
  EXPECT_EQ(shown, expected.pixels());
}

TEST_F(DrivenProgramTest, SkippingTableOnTheShippedDrawsSinceTheFirstDraw) {
  run("button 1008\nmenu 604\nmenu 106");
  const gfx::DrawingLog& log = activeLog();
  // 4 is in the first draw: a skip of 0 counts in the cell of row 0, column 0.
  EXPECT_FALSE(textsAt(log, 147, 70).empty());
  EXPECT_EQ(lastTextAt(log, 200, 7), "1014");
  EXPECT_EQ(lastTextAt(log, 240, 7), "  Draws since October 18, 1986");
}

}  // namespace
}  // namespace mirrabel::testing
