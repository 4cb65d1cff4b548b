/*
 * Checks how DrawStore saves a draw through a table row and keeps the table, the archive and the
 * ring in step. Rows 1 to 208 show the newest 208 draws, oldest first, and saving to one of them
 * corrects a stored draw; saving to kNextDrawRow appends a new one and moves the ring head. After
 * a save, accepted or refused, expectConsistent compares the whole table with the history, so a
 * row left stale by an update is noticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "history/DrawStore.h"
#include "history/fixture_history.h"
#include "result_text.h"

namespace mirrabel {
namespace {

// Table columns count from 1 and array elements from 0, hence the j - 1.
Draw rowOf(const DrawStore& store, int row) {
  Draw draw{};
  for (int j = 1; j <= 6; ++j) draw[static_cast<std::size_t>(j - 1)] = store.table().cell(row, j);
  return draw;
}

// Every row of the table is the draw it stands for, and row 209 is empty.
void expectConsistent(const DrawStore& store) {
  EXPECT_TRUE(checkInvariants(store.history()));
  for (int r = 1; r <= kTableRows; ++r) {
    // ASSERT stops at the first differing row, but it returns from this helper and not from the
    // test that called it.
    ASSERT_EQ(rowOf(store, r), store.history().draw(store.drawIndexOfRow(r))) << "row " << r;
  }
  EXPECT_EQ(rowOf(store, kNextDrawRow), (Draw{0, 0, 0, 0, 0, 0}));
}

TEST(DrawStoreTest, ReplacingARowChangesItsArchiveEntryAndRingSlot) {
  struct Case {
    int row;
    DrawIndex drawIndex;
    int slot;
  };
  // Head 182 after four laps: row 1 is slot 183, row 27 wraps to slot 1.
  const Case cases[] = {{1, 807, 183}, {26, 832, 208}, {27, 833, 1}, {208, 1014, 182}};
  const Draw entered{2, 12, 22, 32, 42, 51};
  for (const Case& c : cases) {
    DrawStore store(fixtures::historyOfCount(1014));
    // A copy taken before the save, against which the other draws are compared below.
    const DrawHistory before = store.history();
    EXPECT_EQ(store.drawIndexOfRow(c.row), c.drawIndex);
    EXPECT_TRUE(store.saveDraw(c.row, entered)) << "row " << c.row;
    EXPECT_EQ(store.lastDrawIndex(), 1014);
    // A correction must leave head and laps alone, since together they encode the number of draws.
    EXPECT_EQ(store.history().ringHead, 182);
    EXPECT_EQ(store.history().ringLaps, 4);
    EXPECT_EQ(store.history().draw(c.drawIndex), entered) << "row " << c.row;
    EXPECT_EQ(store.history().ringSlot(c.slot), entered) << "row " << c.row;
    EXPECT_EQ(rowOf(store, c.row), entered) << "row " << c.row;
    // Nothing else moved.
    for (DrawIndex n = 1; n <= 1014; ++n) {
      if (n == c.drawIndex) continue;
      ASSERT_EQ(store.history().draw(n), before.draw(n)) << "draw " << n;
    }
    expectConsistent(store);
  }
}

TEST(DrawStoreTest, AppendingTakesTheNextRingSlot) {
  DrawStore store(fixtures::historyOfCount(1014));
  // The append pushes the oldest draw out of the table and moves the others up by one row, so this
  // draw is expected in row 1 afterwards.
  const Draw oldRow2 = rowOf(store, 2);
  const Draw entered{1, 2, 3, 49, 50, 51};
  EXPECT_TRUE(store.saveDraw(kNextDrawRow, entered));
  EXPECT_EQ(store.lastDrawIndex(), 1015);
  EXPECT_EQ(store.history().ringHead, 183);
  EXPECT_EQ(store.history().ringLaps, 4);
  EXPECT_EQ(store.history().archive.size(), 1015u);
  EXPECT_EQ(store.history().draw(1015), entered);
  // Slot 183 held draw 807, the oldest in the ring; the new draw takes its place, while draw 807
  // stays in the archive.
  EXPECT_EQ(store.history().ringSlot(183), entered);
  EXPECT_EQ(rowOf(store, 208), entered);
  EXPECT_EQ(rowOf(store, 1), oldRow2);
  expectConsistent(store);
}

TEST(DrawStoreTest, AppendingAfterSlot208WrapsToSlot1WithOneMoreLap) {
  // 624 is 3 * 208, so the head stands on the last slot with laps at 2. Draw 625 then gives head 1
  // and laps 3, and 3 * 208 + 1 is 625 again.
  DrawStore store(fixtures::historyOfCount(624));
  ASSERT_EQ(store.history().ringHead, 208);
  const Draw first{5, 10, 15, 20, 25, 30};
  const Draw second{6, 11, 16, 21, 26, 31};
  EXPECT_TRUE(store.saveDraw(kNextDrawRow, first));
  EXPECT_EQ(store.history().ringHead, 1);
  EXPECT_EQ(store.history().ringLaps, 3);
  EXPECT_EQ(store.lastDrawIndex(), 625);
  EXPECT_EQ(store.history().ringSlot(1), first);
  expectConsistent(store);
  EXPECT_TRUE(store.saveDraw(kNextDrawRow, second));
  EXPECT_EQ(store.history().ringHead, 2);
  EXPECT_EQ(store.lastDrawIndex(), 626);
  EXPECT_EQ(rowOf(store, 207), first);
  EXPECT_EQ(rowOf(store, 208), second);
  expectConsistent(store);
  // The block written after the save reads back as it was saved.
  const Result<DrawHistory> reread = parseDrawHistory(serializeDrawHistory(store.history()));
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->archive, store.history().archive);
}

TEST(DrawStoreTest, RefusedSavesChangeNothing) {
  struct Case {
    int row;
    Draw draw;
    const char* message;
  };
  const char* malformed = "the draw is not six distinct ascending numbers within 1..53";
  const Case cases[] = {
      {208, {0, 0, 0, 0, 0, 0}, malformed},
      {208, {0, 11, 14, 28, 29, 47}, malformed},
      {208, {11, 14, 14, 28, 29, 47}, malformed},
      {208, {14, 11, 15, 28, 29, 47}, malformed},
      {kNextDrawRow, {11, 14, 15, 28, 29, 54}, malformed},
      {0, {11, 14, 15, 28, 29, 47}, "row 0 is outside 1..209"},
      {210, {11, 14, 15, 28, 29, 47}, "row 210 is outside 1..209"},
  };
  for (const Case& c : cases) {
    DrawStore store(fixtures::historyOfCount(1014));
    // Comparing the serialized blocks covers head, laps, kept bytes, ring and archive in one go.
    const std::vector<std::uint8_t> before = serializeDrawHistory(store.history());
    EXPECT_EQ(fixtures::errorText(store.saveDraw(c.row, c.draw)), c.message) << "row " << c.row;
    EXPECT_EQ(serializeDrawHistory(store.history()), before) << "row " << c.row;
    expectConsistent(store);
  }
}

TEST(DrawStoreTest, AFullLapCounterRefusesOneMoreDraw) {
  // This is 53248 draws, with the one-byte lap counter at its highest value. One more draw would
  // need head 1 and lap 256, which a byte cannot hold.
  DrawStore store(fixtures::historyOfCount(255 * 208 + 208));
  ASSERT_EQ(store.history().ringLaps, 255);
  ASSERT_EQ(store.history().ringHead, 208);
  EXPECT_EQ(fixtures::errorText(store.saveDraw(kNextDrawRow, {1, 2, 3, 4, 5, 6})),
            "the store is full: its lap counter cannot count one more pass");
  EXPECT_EQ(store.lastDrawIndex(), 53248);
  // Correcting a stored draw still works.
  EXPECT_TRUE(store.saveDraw(208, {1, 2, 3, 4, 5, 6}));
  expectConsistent(store);
}

}  // namespace
}  // namespace mirrabel
