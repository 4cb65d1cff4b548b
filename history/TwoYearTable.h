#pragma once

#include <array>
#include <cstdint>

#include "history/DrawHistory.h"

namespace mirrabel {

inline constexpr int kTableRows = 208;
inline constexpr int kNextDrawRow = 209;

// The 208 most recent draws as rows 1..208, oldest first, and row 209 for the
// next draw, not yet stored (six zeros). Cells 1..6 of a row hold its numbers;
// cell 0 is never used.
class TwoYearTable {
 public:
  using Row = std::array<Number, 7>;

  // Row r is the ring slot ringHead + r, wrapping from 208 to 1.
  static TwoYearTable build(const DrawHistory& history);
  // Row r is draw last - 208 + r of the archive; rows before the first draw
  // hold zeros. With `last` the newest draw it equals build(history).
  static TwoYearTable endingAt(const DrawHistory& history, DrawIndex last);

  Number cell(int row, int j) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)];
  }
  const Row& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  bool rowContains(int r, int number) const;

 private:
  std::array<Row, kNextDrawRow + 1> rows_{};  // index 0 unused
};

}  // namespace mirrabel
