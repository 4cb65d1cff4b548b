#pragma once

#include <array>
#include <string>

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

  // The draw of table row 1..208, or six empty slots for row 209; a number
  // above 51 (which only the draws 338..484 could hold) is an empty slot.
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
  // The slots that hold a number, 0..6.
  int numbersHeld() const;

  // The six numbers, valid when entryInvalid() is clear.
  Draw draw() const;

 private:
  Slots slots_{};
};

// A slot's number in four characters: " 11 ", and "  7 " or "  0 " for one
// digit or an empty slot.
std::string entrySlotText(Number number);

// Saves a complete draft as the draw of table row 1..209 (209 appends the
// next draw). On failure nothing was saved and the error says why.
Result<void> saveEntryDraft(DrawStore& store, int entryRow, const EntryDraft& draft);

}  // namespace mirrabel
