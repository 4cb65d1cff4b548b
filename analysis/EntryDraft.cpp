#include "analysis/EntryDraft.h"

#include <algorithm>
#include <utility>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

EntryDraft::EntryDraft(const Slots& slots) : slots_(slots) {
  sortSlots();
}

EntryDraft EntryDraft::ofRow(const TwoYearTable& table, int row) {
  Slots slots{};
  for (int j = 1; j <= 6; ++j) slots[static_cast<std::size_t>(j - 1)] = table.cell(row, j);
  return EntryDraft(slots);
}

bool EntryDraft::holds(int number) const {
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
  sortSlots();
  return result;
}

bool EntryDraft::entryInvalid() const {
  return std::find(slots_.begin(), slots_.end(), 0) != slots_.end();
}

Draw EntryDraft::draw() const {
  return slots_;
}

// The exchanges of the entry screen's sort: slots a < b swap when a is greater.
void EntryDraft::sortSlots() {
  for (std::size_t a = 0; a + 1 < slots_.size(); ++a) {
    for (std::size_t b = a + 1; b < slots_.size(); ++b) {
      if (slots_[a] > slots_[b]) std::swap(slots_[a], slots_[b]);
    }
  }
}

std::string entrySlotText(Number number) {
  return fixedDecimal(number, 0, 3) + " ";
}

std::string saveEntryDraft(DrawStore& store, int entryRow, const EntryDraft& draft) {
  if (draft.entryInvalid()) return "the draw is incomplete: a slot is still empty";
  return store.saveDraw(entryRow, draft.draw());
}

}  // namespace mirrabel
