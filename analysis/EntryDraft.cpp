/*
 * Edits a draw of six slots and hands it to the store once complete. A draft starts empty, from
 * given slots or from a table row; toggle then changes one slot at a time. Zero marks an empty
 * slot throughout, and saveEntryDraft refuses a draft that still has one.
 */
#include "analysis/EntryDraft.h"

#include <algorithm>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

EntryDraft::EntryDraft(const Slots& slots) : slots_(slots) {
  sortAscending(slots_);
}

EntryDraft EntryDraft::ofRow(const TwoYearTable& table, int row) {
  Slots slots{};
  for (int j = 1; j <= 6; ++j) {
    const Number number = table.cell(row, j);
    // A history file may hold 52 or 53, which the grid cannot show or take
    // out: the slot starts empty, so the draw must be completed to be saved.
    if (number <= kHighestNumber) slots[static_cast<std::size_t>(j - 1)] = number;
  }
  // The constructor sorts again, so a slot emptied at the end moves to the front: 3 9 14 20 41 52
  // becomes 0 3 9 14 20 41.
  return EntryDraft(slots);
}

bool EntryDraft::holds(int number) const {
  // Without the zero test, an empty slot would count as holding 0.
  return number != 0 && std::find(slots_.begin(), slots_.end(), number) != slots_.end();
}

EntryDraft::Toggle EntryDraft::toggle(int number) {
  if (number < kLowestNumber || number > kHighestNumber) return Toggle::Ignored;
  Toggle result = Toggle::Ignored;
  if (auto held = std::find(slots_.begin(), slots_.end(), number); held != slots_.end()) {
    *held = 0;
    result = Toggle::Deselected;
  } else if (auto empty = std::find(slots_.begin(), slots_.end(), 0); empty != slots_.end()) {
    *empty = static_cast<Number>(number);
    result = Toggle::Selected;
  }
  // Adding 7 to 0 0 5 9 20 33 first gives 0 7 5 9 20 33, so order must be restored.
  sortAscending(slots_);
  return result;
}

bool EntryDraft::entryInvalid() const {
  return std::find(slots_.begin(), slots_.end(), 0) != slots_.end();
}

int EntryDraft::numbersHeld() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](Number n) { return n != 0; }));
}

Draw EntryDraft::draw() const {
  return slots_;
}

std::string entrySlotText(Number number) {
  return fixedDecimal(number, 0, 3) + " ";
}

Result<void> saveEntryDraft(DrawStore& store, int entryRow, const EntryDraft& draft) {
  if (draft.entryInvalid()) {
    return Error("the draw holds " + std::to_string(draft.numbersHeld()) + " of 6 numbers");
  }
  return store.saveDraw(entryRow, draft.draw());
}

}  // namespace mirrabel
