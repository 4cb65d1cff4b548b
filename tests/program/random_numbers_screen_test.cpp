/*
 * Reads the six random numbers back from the drawing log and compares them with the set held in
 * the program's state. The one-pixel lines inside each box are counted per cell, the cells become
 * a glyph grid, and the grid is matched against the layout's digit glyphs to give text. That text
 * is compared with the set written as plain decimals, or with literal strings. A log read this way
 * must hold exactly one painting of the six boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/driven_program.h"
#include "screens/Palette.h"
#include "screens/RandomNumbersLayout.h"
#include "screens/drawing_log_queries.h"

namespace mirrabel::testing {
namespace {

struct BoxColours {
  gfx::Color box;
  gfx::Color digits;
};

// Indexed by position, not by number: whichever number is lowest gets yellow with blue digits.
const std::array<BoxColours, 6> kColours{{
    {palette::yellow, palette::blue},
    {palette::green, palette::orange},
    {palette::cyan, palette::magenta},
    {palette::magenta, palette::yellow},
    {palette::red, palette::green},
    {palette::blue, palette::red},
}};

// The cells of one digit, as a glyph row of '#' and '.' each.
using CellGrid = std::array<std::string, 7>;

// The digit a grid shows, or '?' for a shape that is no digit.
char digitOf(const CellGrid& grid) {
  // All seven rows must match; an unknown shape becomes '?', which no decimal text contains, so
  // the caller's comparison fails.
  for (std::size_t d = 0; d < digitGlyphs.size(); ++d) {
    bool same = true;
    for (std::size_t r = 0; r < 7; ++r) same = same && grid[r] == digitGlyphs[d][r];
    if (same) return static_cast<char>('0' + d);
  }
  return '?';
}

// Reads back what each of the six boxes shows, position 1 first: its
// rectangle must be drawn in the position's colour, and each lit cell as
// ten one-pixel vertical lines 20 pixels long in the digit colour.
std::vector<std::string> numbersShown(const gfx::DrawingLog& log) {
  const std::vector<gfx::RectOp> boxes = opsOf<gfx::RectOp>(log);
  EXPECT_EQ(boxes.size(), 6u);
  std::vector<gfx::LineOp> lines;
  for (const gfx::LineOp& line : opsOf<gfx::LineOp>(log)) {
    // Keeps the frame, drawn with a pen of width 3, out of the lines counted as digit cells.
    if (line.pen.width == 1) lines.push_back(line);
  }
  std::vector<std::string> shown;
  // EXPECT does not stop the function, so the second bound keeps a log with too few rectangles
  // from being indexed past its end.
  for (int q = 1; q <= 6 && q <= static_cast<int>(boxes.size()); ++q) {
    const int p = q - 1;
    // Odd positions stand in the upper row and even ones 198 pixels lower: box 2 starts at x 108,
    // y 208.
    const int o = q % 2 == 1 ? 0 : 198;
    const std::size_t place = static_cast<std::size_t>(p);
    const gfx::RectOp& box = boxes[place];
    EXPECT_EQ(box.left, 100 * p + 8) << q;
    EXPECT_EQ(box.top, o + 10) << q;
    EXPECT_EQ(box.right, 100 * p + 130) << q;
    EXPECT_EQ(box.bottom, o + 180) << q;
    EXPECT_EQ(box.pen, (gfx::Pen{gfx::PenStyle::Solid, 5, kColours[place].box})) << q;
    EXPECT_EQ(box.fill, palette::lightGrey);

    // Tens digit's cells from x 100p + 34, units digit's from 100p + 77.
    std::array<std::array<std::array<int, 3>, 7>, 2> lineCount{};
    for (const gfx::LineOp& line : lines) {
      // Both axes are needed: box 1 reaches to x 130 and box 2 begins at x 108, so only y tells
      // their lines apart there.
      if (line.x1 < box.left || line.x1 >= box.right || line.y1 < box.top || line.y1 >= box.bottom)
        continue;
      EXPECT_EQ(line.x2, line.x1);
      EXPECT_EQ(line.y2 - line.y1, 20);
      EXPECT_EQ(line.pen, (gfx::Pen{gfx::PenStyle::Solid, 1, kColours[place].digits})) << q;
      const int slot = line.x1 >= 100 * p + 77 ? 1 : 0;
      const int dx = line.x1 - (100 * p + (slot == 1 ? 77 : 34));
      // Rows are 19 pixels apart and row 0 starts at o + 28. In the upper row, y 47 gives 57 / 19
      // - 2 = row 1. Integer division would also accept y 50, hence the remainder check below.
      const int row = (line.y1 + 10 - o) / 19 - 2;
      EXPECT_EQ((line.y1 + 10 - o) % 19, 0) << "line at y " << line.y1;
      // Guards the array indexes that follow. It also rejects the gap between the digits: x 100p +
      // 70 falls in slot 0 with dx 36.
      if (dx < 0 || dx >= 30 || row < 0 || row > 6) {
        ADD_FAILURE() << "line outside the digits at x " << line.x1 << " y " << line.y1;
        continue;
      }
      ++lineCount[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)]
                 [static_cast<std::size_t>(dx / 10)];
    }
    std::string number;
    for (const auto& slot : lineCount) {
      CellGrid grid;
      bool lit = false;
      for (std::size_t r = 0; r < 7; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
          const int count = slot[r][c];
          // A cell is either dark or filled by ten lines; a partly filled one is reported here but
          // still counts as lit, so decoding goes on.
          EXPECT_TRUE(count == 0 || count == 10) << "a block of " << count << " lines";
          grid[r] += count > 0 ? '#' : '.';
          lit = lit || count > 0;
        }
      }
      // An empty tens slot adds nothing, so 7 reads "7" and not "?7".
      if (lit) number += digitOf(grid);
    }
    shown.push_back(number);
  }
  return shown;
}

std::vector<std::string> textsOf(const RandomSet& set) {
  std::vector<std::string> texts;
  for (Number n : set) texts.push_back(std::to_string(n));
  return texts;
}

TEST(RandomNumbersScreen, AFixedTimeOfDayGivesTheSameLogAndItShowsTheSetAscending) {
  DrivenProgram first;
  DrivenProgram second;
  first.run("button 1009");
  second.run("button 1009");
  const gfx::DrawingLog& log = first.activeLog();
  // Two programs started separately must agree call for call, which shows that the set depends on
  // nothing that differs between them.
  EXPECT_EQ(log.toJsonLines(), second.activeLog().toJsonLines());

  // The screen's opening sorted the program's set, and its paint shows it in
  // that order.
  const RandomSet set = first.state().randomSet;
  EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
  // Looking at neighbours finds every duplicate only because the set is sorted.
  EXPECT_EQ(std::adjacent_find(set.begin(), set.end()), set.end());
  EXPECT_EQ(numbersShown(log), textsOf(set));

  // The magenta frame comes first.
  const gfx::LineOp side = opsOf<gfx::LineOp>(log).front();
  EXPECT_EQ(side.pen, (gfx::Pen{gfx::PenStyle::Solid, 3, palette::magenta}));
  EXPECT_EQ(side.x1, 1);
  EXPECT_EQ(side.x2, 636);
}

TEST_F(DrivenProgramTest, RandomBoxesAlternateBetweenTheRowsInAscendingOrder) {
  struct Case {
    RandomSet drawn;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{40, 3, 17, 51, 9, 22}, {"3", "9", "17", "22", "40", "51"}},
      // One digit stands alone at the right, without a leading zero.
      {{51, 10, 7, 1, 2, 36}, {"1", "2", "7", "10", "36", "51"}},
  };
  for (const Case& c : cases) {
    // Set before the screen opens: opening must sort and show this set, not draw a new one. In the
    // first case 3 goes to the upper left box, 9 to the lower row, 17 to the upper again.
    state().randomSet = c.drawn;
    run("button 1009");
    EXPECT_EQ(numbersShown(activeLog()), c.shown);
    run("button 1013");
  }
  // The sort is kept.
  EXPECT_EQ(state().randomSet, (RandomSet{1, 2, 7, 10, 36, 51}));
}

TEST_F(DrivenProgramTest, GenerateNewRandomNumbersShowsTheNextSet) {
  int readings = 0;
  // Each reading differs in its last field, so every press gets a new time. The clock is installed
  // before the screen opens, so a reading taken by the opening would be counted too.
  app().handlers().services().clock = [&readings] { return TimeOfDay{9, 0, 0, readings++}; };
  run("button 1009");
  std::vector<std::vector<std::string>> seen;
  for (int press = 0; press < 5; ++press) {
    run("button 1019");
    const RandomSet set = state().randomSet;
    EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
    EXPECT_EQ(std::adjacent_find(set.begin(), set.end()), set.end());
    EXPECT_GE(set.front(), 1);
    EXPECT_LE(set.back(), 51);
    seen.push_back(numbersShown(activeLog()));
    EXPECT_EQ(seen.back(), textsOf(set));
  }
  // Five presses, five readings: opening the screen takes none and a press takes exactly one.
  EXPECT_EQ(readings, 5);
  std::sort(seen.begin(), seen.end());
  // Sorting brings equal sets together, so unique returns the end only if all five differ.
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

}  // namespace
}  // namespace mirrabel::testing
