/*
 * Exercises the editing of one six-number draw and its saving into the store. A draft is taken
 * from a row of the two-year table, or starts empty, changes through toggles and goes back through
 * saveEntryDraft. Its slots stay ascending with zeros for the missing numbers in front, and
 * entryInvalid holds while a zero remains. Saving under the next-draw row appends a draw to the
 * ring; saving under a stored row replaces that draw.
 */
#include <gtest/gtest.h>

#include "analysis/EntryDraft.h"
#include "history/fixture_history.h"

namespace mirrabel {
namespace {

using Slots = EntryDraft::Slots;
using Toggle = EntryDraft::Toggle;

TEST(EntryDraftTest, DeselectThenSelectKeepsTheSlotsAscending) {
  const DrawStore store(fixtures::historyEndingWith({{11, 14, 15, 28, 29, 47}}));
  EntryDraft draft = EntryDraft::ofRow(store.table(), 208);
  EXPECT_EQ(draft.slots(), (Slots{11, 14, 15, 28, 29, 47}));
  EXPECT_FALSE(draft.entryInvalid());

  EXPECT_EQ(draft.toggle(15), Toggle::Deselected);
  // Taking out 15 frees a slot as 0, which sorts to the front, so 11 and 14 each move up one
  // place.
  EXPECT_EQ(draft.slots(), (Slots{0, 11, 14, 28, 29, 47}));
  EXPECT_TRUE(draft.entryInvalid());

  EXPECT_EQ(draft.toggle(3), Toggle::Selected);
  EXPECT_EQ(draft.slots(), (Slots{3, 11, 14, 28, 29, 47}));
  EXPECT_FALSE(draft.entryInvalid());
  EXPECT_EQ(draft.draw(), (Draw{3, 11, 14, 28, 29, 47}));

  // A seventh number waits until one is taken out.
  EXPECT_EQ(draft.toggle(5), Toggle::Ignored);
  EXPECT_EQ(draft.slots(), (Slots{3, 11, 14, 28, 29, 47}));
}

TEST(EntryDraftTest, NextDrawStartsEmptyAndFillsFromTheLowestSlot) {
  const DrawStore store(fixtures::historyOfCount(300));
  EntryDraft draft = EntryDraft::ofRow(store.table(), kNextDrawRow);
  EXPECT_EQ(draft.slots(), Slots{});
  EXPECT_TRUE(draft.entryInvalid());

  for (int n : {49, 50, 51, 7}) EXPECT_EQ(draft.toggle(n), Toggle::Selected) << n;
  EXPECT_EQ(draft.slots(), (Slots{0, 0, 7, 49, 50, 51}));
  EXPECT_TRUE(draft.holds(50));
  // Two slots still hold 0 here, yet an empty slot doesn't count as a held number.
  EXPECT_FALSE(draft.holds(0));
  // Numbers 50 and 51 toggle like any other; nothing outside 1..51 does.
  EXPECT_EQ(draft.toggle(51), Toggle::Deselected);
  for (int n : {0, 52, 53, -1}) EXPECT_EQ(draft.toggle(n), Toggle::Ignored) << n;
  EXPECT_EQ(draft.slots(), (Slots{0, 0, 0, 7, 49, 50}));
}

TEST(EntryDraftTest, ANumberTheGridHasNoCellForStartsAsAnEmptySlot) {
  // Stored files may hold 52 and 53 in any draw; the grid shows 1..51 only.
  const DrawStore store(
      fixtures::historyEndingWith({{3, 9, 17, 40, 51, 52}, {1, 2, 4, 8, 52, 53}}));
  const EntryDraft one = EntryDraft::ofRow(store.table(), 207);
  EXPECT_EQ(one.slots(), (Slots{0, 3, 9, 17, 40, 51}));
  EXPECT_TRUE(one.entryInvalid());
  EntryDraft two = EntryDraft::ofRow(store.table(), 208);
  // 52 and 53 are both dropped, which leaves two zeros in front; two toggles are needed before the
  // draft is complete.
  EXPECT_EQ(two.slots(), (Slots{0, 0, 1, 2, 4, 8}));
  EXPECT_EQ(two.toggle(50), Toggle::Selected);
  EXPECT_EQ(two.toggle(49), Toggle::Selected);
  EXPECT_FALSE(two.entryInvalid());
  EXPECT_EQ(two.draw(), (Draw{1, 2, 4, 8, 49, 50}));
}

TEST(EntryDraftTest, SlotTextsAreFourCharacters) {
  EXPECT_EQ(entrySlotText(11), " 11 ");
  EXPECT_EQ(entrySlotText(7), "  7 ");
  EXPECT_EQ(entrySlotText(0), "  0 ");
}

TEST(EntryDraftTest, SavingANewDrawWrapsTheRing) {
  // 416 draws: the newest in slot 208 after two laps.
  DrawStore store(fixtures::historyOfCount(416));
  // 416 is 2 * 208, so the ring is exactly full and the next save has to go to slot 1.
  ASSERT_EQ(store.history().ringHead, 208);
  EntryDraft draft;
  for (int n : {50, 3, 12, 44, 51, 27}) draft.toggle(n);
  ASSERT_TRUE(saveEntryDraft(store, kNextDrawRow, draft));
  EXPECT_EQ(store.history().ringHead, 1);
  EXPECT_EQ(store.history().ringLaps, 2);
  // Two full laps and head 1 give 2 * 208 + 1 = 417.
  EXPECT_EQ(store.lastDrawIndex(), 417);
  EXPECT_EQ(store.history().draw(417), (Draw{3, 12, 27, 44, 50, 51}));
  EXPECT_EQ(store.history().ringSlot(1), (Draw{3, 12, 27, 44, 50, 51}));
  EXPECT_TRUE(checkInvariants(store.history()));
  // The table has moved on with the save: its last row is the new draw and the next-draw row is
  // empty again.
  EXPECT_EQ(store.table().row(208), (TwoYearTable::Row{0, 3, 12, 27, 44, 50, 51}));
  EXPECT_EQ(store.table().row(kNextDrawRow), TwoYearTable::Row{});
}

TEST(EntryDraftTest, SavingReplacesAStoredDrawOrRefusesAnIncompleteOne) {
  // Of 300 draws, table row 1 is draw 93.
  DrawHistory history = fixtures::historyOfCount(300);
  // 300 - 208 + 1 = 93 is the oldest draw in the table; known numbers there make the replacement
  // visible.
  fixtures::setDraw(history, 93, {1, 2, 3, 4, 5, 6});
  DrawStore store(std::move(history));
  EntryDraft draft = EntryDraft::ofRow(store.table(), 1);
  draft.toggle(6);
  // The serialized bytes cover the stored history as a whole, so equality afterwards shows that
  // the refused save changed nothing in it.
  const std::vector<std::uint8_t> before = serializeDrawHistory(store.history());
  EXPECT_EQ(saveEntryDraft(store, 1, draft).error().message(), "the draw holds 5 of 6 numbers");
  EXPECT_EQ(serializeDrawHistory(store.history()), before);

  draft.toggle(9);
  ASSERT_TRUE(saveEntryDraft(store, 1, draft));
  // Still 300: the draw was replaced in place and none was appended.
  EXPECT_EQ(store.lastDrawIndex(), 300);
  EXPECT_EQ(store.history().draw(93), (Draw{1, 2, 3, 4, 5, 9}));
  EXPECT_EQ(store.table().row(1), (TwoYearTable::Row{0, 1, 2, 3, 4, 5, 9}));
  EXPECT_TRUE(checkInvariants(store.history()));
}

}  // namespace
}  // namespace mirrabel
