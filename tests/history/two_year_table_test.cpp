/*
 * Builds draw histories of chosen lengths, turns them into a TwoYearTable and checks that the
 * table lists the ring's 208 slots from oldest draw to newest. The ring is written in a circle, so
 * its oldest slot is the one just after the head; rows are compared both with the slots and with
 * draw numbers, which catches a wrong rotation as well as a wrong slot.
 */
#include <gtest/gtest.h>

#include "history/TwoYearTable.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

// Table columns count from 1 while a Draw counts from 0, hence the shift by one; cell 0 is left
// out.
Draw cellsOf(const TwoYearTable& table, int row) {
  Draw draw{};
  for (int j = 1; j <= 6; ++j) draw[static_cast<std::size_t>(j - 1)] = table.cell(row, j);
  return draw;
}

TEST(TwoYearTableTest, RingHead208GivesTheSlotsInOrder) {
  // Two full laps and then a third one complete: head 208, laps 2.
  const DrawHistory history = fixtures::historyOfCount(624);
  // A full ring keeps its head at 208 instead of going back to 0: 2 * 208 + 208 = 624 draws.
  ASSERT_EQ(history.ringHead, 208);
  ASSERT_EQ(history.ringLaps, 2);
  const TwoYearTable table = TwoYearTable::build(history);
  for (int r = 1; r <= kTableRows; ++r) {
    ASSERT_EQ(cellsOf(table, r), history.ringSlot(r)) << "row " << r;
    ASSERT_EQ(cellsOf(table, r), history.draw(416 + r)) << "row " << r;
  }
}

TEST(TwoYearTableTest, RowsStartAfterTheRingHeadAndWrap) {
  // Head 182 after four laps, as the shipped block is laid out.
  const DrawHistory history = fixtures::historyOfCount(1014);
  ASSERT_EQ(history.ringHead, 182);
  ASSERT_EQ(history.ringLaps, 4);
  const TwoYearTable table = TwoYearTable::build(history);
  // Row r is slot 182 + r until that passes 208: row 26 is slot 208, and row 27 wraps to slot 1.
  EXPECT_EQ(cellsOf(table, 1), history.ringSlot(183));
  EXPECT_EQ(cellsOf(table, 26), history.ringSlot(208));
  EXPECT_EQ(cellsOf(table, 27), history.ringSlot(1));
  EXPECT_EQ(cellsOf(table, 208), history.ringSlot(182));
  EXPECT_EQ(cellsOf(table, 1), history.draw(807));
  EXPECT_EQ(cellsOf(table, 208), history.draw(1014));
  for (int r = 1; r <= kTableRows; ++r) {
    ASSERT_EQ(cellsOf(table, r), history.draw(806 + r)) << "row " << r;
  }
}

TEST(TwoYearTableTest, NextDrawRowAndCellZeroAreEmpty) {
  const TwoYearTable table = TwoYearTable::build(fixtures::historyOfCount(1014));
  EXPECT_EQ(table.row(kNextDrawRow), (TwoYearTable::Row{0, 0, 0, 0, 0, 0, 0}));
  for (int r = 1; r <= kNextDrawRow; ++r) ASSERT_EQ(table.cell(r, 0), 0) << "row " << r;
}

TEST(TwoYearTableTest, RowContainsLooksAtTheSixNumbersOnly) {
  const TwoYearTable table =
      TwoYearTable::build(fixtures::historyEndingWith({{4, 9, 33, 36, 39, 47}}));
  for (int number : {4, 9, 33, 36, 39, 47}) EXPECT_TRUE(table.rowContains(208, number)) << number;
  // Cell 0 of a row holds 0, so a search that took it in would wrongly find 0 here.
  for (int number : {0, 1, 10, 46, 48, 51}) EXPECT_FALSE(table.rowContains(208, number)) << number;
  EXPECT_FALSE(table.rowContains(kNextDrawRow, 4));
  EXPECT_TRUE(table.rowContains(207, 6));
}

}  // namespace
}  // namespace mirrabel
