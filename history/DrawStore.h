#pragma once

#include "base/Result.h"
#include "history/DrawHistory.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// The stored draws together with the two-year table built from them. The
// only change after start-up is saving an entered draw, which keeps every
// invariant of the history and rebuilds the table.
class DrawStore {
 public:
  explicit DrawStore(DrawHistory history);

  const DrawHistory& history() const { return history_; }
  const TwoYearTable& table() const { return table_; }
  DrawIndex lastDrawIndex() const { return history_.lastDrawIndex(); }

  // Draw of a table row: rows 1..208 are stored draws, 209 the next draw.
  DrawIndex drawIndexOfRow(int row) const { return lastDrawIndex() - kTableRows + row; }

  // Saves `draw` as the draw of table row 1..209: a stored draw is replaced
  // in the archive and in its ring slot; row 209 appends the next draw in
  // ring slot ringHead + 1, wrapping to slot 1 with one more lap. On failure
  // nothing was changed and the error says why.
  Result<void> saveDraw(int row, const Draw& draw);

 private:
  DrawHistory history_;
  TwoYearTable table_;
};

}  // namespace mirrabel
