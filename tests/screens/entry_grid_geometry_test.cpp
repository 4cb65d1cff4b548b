#include <gtest/gtest.h>

#include <vector>

#include "screens/EntryGridGeometry.h"

namespace mirrabel {
namespace {

TEST(EntryGridGeometry, ClicksMapToCells) {
  struct Case {
    int x;
    int y;
    bool accepted;
    int number;  // 0: no cell
  };
  const Case cases[] = {
      // The grid's accepted area is x 43..323, y 143..410.
      {43, 143, true, 1},
      {323, 410, true, 49},
      {42, 200, false, 0},
      {200, 142, false, 0},
      {324, 200, false, 0},
      {200, 411, false, 0},
      // Column and row boundaries.
      {78, 150, true, 1},
      {79, 150, true, 8},
      {50, 178, true, 1},
      {50, 179, true, 2},
      {120, 300, true, 19},
      {300, 143, true, 43},
      // 50 and 51: their outlines are (328, 160)-(365, 195) and (369, 160)-(406, 195).
      {325, 159, true, 50},
      {365, 197, true, 50},
      {340, 177, true, 50},
      {366, 159, true, 51},
      {406, 197, true, 51},
      {390, 177, true, 51},
      {324, 177, false, 0},
      {407, 177, false, 0},
      {340, 158, false, 0},
      {390, 198, false, 0},
      // The slot boxes, the message, the instruction box.
      {60, 80, false, 0},
      {150, 118, false, 0},
      {400, 250, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(entryClickAccepted(c.x, c.y), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(entryCellNumber(c.x, c.y).value_or(0), c.number);
    }
  }
  // Right of every cell, on the rows of 50 and 51.
  EXPECT_FALSE(entryCellNumber(1000, 200));
  EXPECT_FALSE(entryCellNumber(1000, 177));
}

TEST(EntryGridGeometry, CellsFramesAndSlots) {
  EXPECT_EQ(entryCellOutline(1), (Rect{41, 141, 78, 176}));
  EXPECT_EQ(entryCellOutline(49), (Rect{287, 375, 324, 410}));
  EXPECT_EQ(entryCellTextAt(10), (Point{93, 229}));
  EXPECT_EQ(entrySelectionFrame(1), (Rect{47, 146, 73, 172}));
  EXPECT_EQ(entrySelectionFrame(49), (Rect{293, 380, 319, 406}));
  EXPECT_EQ(entryCellOutline(50), (Rect{328, 160, 365, 195}));
  EXPECT_EQ(entryCellOutline(51), (Rect{369, 160, 406, 195}));
  EXPECT_EQ(entryCellTextAt(50), (Point{339, 170}));
  EXPECT_EQ(entryCellTextAt(51), (Point{380, 170}));
  EXPECT_EQ(entrySelectionFrame(50), (Rect{334, 165, 360, 191}));
  EXPECT_EQ(entrySelectionFrame(51), (Rect{375, 165, 401, 191}));
  EXPECT_EQ(entrySlotBox(1), (Rect{45, 67, 83, 103}));
  EXPECT_EQ(entrySlotBox(6), (Rect{285, 67, 323, 103}));
  EXPECT_EQ(entrySlotTextAt(6), (Point{292, 77}));
}

TEST(EntryGridGeometry, KeyboardStepsReachEveryCellAndStopAtTheEdges) {
  using enum EntryStep;
  struct Case {
    int from;
    EntryStep step;
    int to;
  };
  const Case cases[] = {
      {1, Down, 2},    {2, Up, 1},      {1, Up, 1},     {7, Down, 7},    {1, Right, 8},
      {8, Left, 1},    {1, Left, 1},    {49, Down, 49}, {43, Right, 50}, {49, Right, 50},
      {50, Right, 51}, {51, Right, 51}, {51, Left, 50}, {50, Left, 43},  {50, Up, 50},
      {50, Down, 50},  {51, Up, 51},    {51, Down, 51},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entryCellNextTo(c.from, c.step), c.to) << c.from << " " << static_cast<int>(c.step);
  }
}

// The pixels a frame of pen width 3 covers around its corners.
Rect inked(const Rect& c) {
  return {c.left - 1, c.top - 1, c.right + 2, c.bottom + 2};
}

TEST(EntryGridGeometry, TheCellsOf50And51OverlapNothingElseOnTheScreen) {
  const std::vector<Rect> others{
      {353, 67, 632, 147},   // "Save New Data and Exit"
      {353, 356, 632, 436},  // "Exit without Saving"
      {355, 208, 630, 296},  // the instruction box
      {44, 66, 325, 104},    // the six slot boxes
      {62, 114, 321, 128},   // the VALID message, the longer one
      {40, 140, 326, 412},   // the grid of 1..49
      {0, 0, 638, 4},        // the border's top
      {634, 0, 638, 440},    // and its right side
  };
  for (int number : {50, 51}) {
    SCOPED_TRACE(number);
    const Rect cell = inked(entryCellOutline(number));
    for (const Rect& other : others) {
      EXPECT_TRUE(cell.intersected(other).isEmpty())
          << other.left << "," << other.top << " " << other.right << "," << other.bottom;
    }
  }
  EXPECT_TRUE(inked(entryCellOutline(50)).intersected(inked(entryCellOutline(51))).isEmpty());
}

}  // namespace
}  // namespace mirrabel
