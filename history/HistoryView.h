#pragma once

#include <cstddef>
#include <span>

#include "history/Draw.h"
#include "history/DrawHistory.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// The draws as every analysis and screen sees them: draws 1..N of the stored
// history and the two-year table of the 208 draws ending at N, its row 209
// the place of draw N + 1. Read only; it refers to the history it was made
// from, which must outlive it.
class HistoryView {
 public:
  // `last` is N, 1..history.lastDrawIndex().
  HistoryView(const DrawHistory& history, DrawIndex last);
  // Every stored draw: a history passed where a view is read converts to this.
  HistoryView(const DrawHistory& history) : HistoryView(history, history.lastDrawIndex()) {}

  DrawIndex lastDrawIndex() const { return last_; }
  // Draw 1..lastDrawIndex().
  const Draw& draw(DrawIndex n) const { return history_->draw(n); }
  // Draws 1..lastDrawIndex(), draw n at index n - 1.
  std::span<const Draw> draws() const {
    return std::span<const Draw>(history_->archive).first(static_cast<std::size_t>(last_));
  }
  const TwoYearTable& table() const { return table_; }
  // The draw of a table row: rows 1..208 are draws N - 207..N, 209 is N + 1.
  DrawIndex drawIndexOfRow(int row) const { return last_ - kTableRows + row; }

 private:
  const DrawHistory* history_;
  DrawIndex last_;
  TwoYearTable table_;
};

// The history as a history file of only its first `last` draws would hold
// it: the archive cut at `last` and the ring of the 208 draws ending there.
// `last` is 1..history.lastDrawIndex().
DrawHistory historyUpTo(const DrawHistory& history, DrawIndex last);

}  // namespace mirrabel
