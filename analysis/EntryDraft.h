#pragma once

#include <array>
#include <optional>
#include <string>

#include "analysis/PixelGeometry.h"
#include "base/Result.h"
#include "history/DrawStore.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

// The six numbers of a draw being entered: 0 is an empty slot, the other
// values are distinct, and after every change the slots are ascending, so
// the empty slots come first.
class EntryDraft {
 public:
  using Slots = std::array<Number, 6>;

  EntryDraft() = default;
  explicit EntryDraft(const Slots& slots);

  // The draw of table row 1..208, or six empty slots for row 209.
  static EntryDraft ofRow(const TwoYearTable& table, int row);

  const Slots& slots() const { return slots_; }
  Number slot(int i) const { return slots_[static_cast<std::size_t>(i - 1)]; }  // 1..6
  bool holds(int number) const;

  enum class Toggle { Deselected, Selected, Ignored };

  // A number 1..51 held is taken out; one not held goes into the lowest
  // empty slot. With six numbers held, or outside 1..51, nothing changes.
  Toggle toggle(int number);

  // Set while any slot is empty; such a draft cannot be saved.
  bool entryInvalid() const;

  // The six numbers, valid when entryInvalid() is clear.
  Draw draw() const;

 private:
  Slots slots_{};
};

// A click at client (x, y) asks for the grid refresh only inside this area.
bool entryClickAccepted(int x, int y);

// The number of the grid cell under the last click: column
// trunc((x - 38) / 41) and row trunc((y - 140) / 39), both 0..6, hold
// 7 x column + row + 1. Nothing for any other place, such as x = 1000.
std::optional<int> entryCellNumber(int clickX, int clickY);

inline constexpr int kEntryGridSize = 7;     // columns and rows of the grid
inline constexpr int kEntryNoClickX = 1000;  // right of the grid

// Grid and slot geometry in client pixels; column and row 0..6, slot 1..6.
PixelRect entryCellOutline(int column, int row);
PixelPoint entryCellTextAt(int column, int row);
// The frame of any number 1..51 at column (n - 1) div 7, row (n - 1) mod 7;
// 50 and 51 fall into an eighth column right of the grid.
PixelRect entrySelectionFrame(int number);
PixelRect entrySlotBox(int slot);
PixelPoint entrySlotTextAt(int slot);

// A slot's number in four characters: " 11 ", and "  7 " or "  0 " for one
// digit or an empty slot.
std::string entrySlotText(Number number);

// Saves a complete draft as the draw of table row 1..209 (209 appends the
// next draw). On failure nothing was saved and the error says why.
Result<void> saveEntryDraft(DrawStore& store, int entryRow, const EntryDraft& draft);

}  // namespace mirrabel
