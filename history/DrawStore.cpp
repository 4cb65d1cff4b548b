/*
 * Keeps the draws and the table built from them in step: saveDraw makes its checks before the
 * first change, then updates ring, archive and table together.
 */
#include "history/DrawStore.h"

#include <limits>
#include <string>
#include <utility>

namespace mirrabel {

// The table is built from history_, which is initialised first because it is declared first.
DrawStore::DrawStore(DrawHistory history)
    : history_(std::move(history)), table_(TwoYearTable::build(history_)) {}

Result<void> DrawStore::saveDraw(int row, const Draw& draw) {
  if (!isWellFormed(draw)) {
    return Error("the draw is not six distinct ascending numbers within 1..53");
  }
  if (row < 1 || row > kNextDrawRow) {
    return Error("row " + std::to_string(row) + " is outside 1..209");
  }
  if (row == kNextDrawRow) {
    const bool wraps = history_.ringHead == kRingSlots;
    if (wraps && history_.ringLaps == std::numeric_limits<std::uint8_t>::max()) {
      return Error("the store is full: its lap counter cannot count one more pass");
    }
    if (wraps) {
      // From head 208 and lap 1 (draw 416) to head 1 and lap 2 (draw 417).
      history_.ringHead = 1;
      ++history_.ringLaps;
    } else {
      ++history_.ringHead;
    }
    history_.ringSlot(history_.ringHead) = draw;
    history_.archive.push_back(draw);
  } else {
    // Row r's draw sits in slot ringHead + r, wrapping.
    const int slot = (history_.ringHead + row - 1) % kRingSlots + 1;
    history_.ringSlot(slot) = draw;
    history_.archive[static_cast<std::size_t>(drawIndexOfRow(row) - 1)] = draw;
  }
  table_ = TwoYearTable::build(history_);
  return {};
}

}  // namespace mirrabel
