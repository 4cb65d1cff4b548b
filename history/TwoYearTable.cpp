/*
 * Copies draws from the history into one-based rows, from the ring by slot or from the archive by
 * index, and searches a row for a number.
 */
#include "history/TwoYearTable.h"

namespace mirrabel {

TwoYearTable TwoYearTable::build(const DrawHistory& history) {
  TwoYearTable table;
  int cursor = history.ringHead;
  for (int r = 1; r <= kTableRows; ++r) {
    // Steps before reading: with ringHead 208, row 1 is slot 1 and row 208 is slot 208.
    cursor = cursor % kRingSlots + 1;
    const Draw& draw = history.ringSlot(cursor);
    for (int j = 1; j <= 6; ++j)
      table.rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] =
          draw[static_cast<std::size_t>(j - 1)];
  }
  table.rows_[kNextDrawRow] = Row{};
  return table;
}

TwoYearTable TwoYearTable::endingAt(const DrawHistory& history, DrawIndex last) {
  TwoYearTable table;
  for (int r = 1; r <= kTableRows; ++r) {
    const DrawIndex n = last - kTableRows + r;
    // Skipped rows keep their initial zeros: with `last` 200, rows 1..8 are skipped and row 9 is
    // draw 1.
    if (n < 1) continue;
    const Draw& draw = history.draw(n);
    for (int j = 1; j <= 6; ++j)
      table.rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] =
          draw[static_cast<std::size_t>(j - 1)];
  }
  return table;
}

bool TwoYearTable::rowContains(int r, int number) const {
  const Row& cells = row(r);
  for (int j = 1; j <= 6; ++j) {
    if (cells[static_cast<std::size_t>(j)] == number) return true;
  }
  return false;
}

}  // namespace mirrabel
