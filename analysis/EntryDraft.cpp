#include "analysis/EntryDraft.h"

#include <algorithm>

#include "analysis/FixedDecimal.h"

namespace mirrabel {

EntryDraft::EntryDraft(const Slots& slots) : slots_(slots) {
  sortAscending(slots_);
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
  sortAscending(slots_);
  return result;
}

bool EntryDraft::entryInvalid() const {
  return std::find(slots_.begin(), slots_.end(), 0) != slots_.end();
}

Draw EntryDraft::draw() const {
  return slots_;
}

bool entryClickAccepted(int x, int y) {
  return x > 42 && x < 324 && y > 142 && y < 411;
}

std::optional<int> entryCellNumber(int clickX, int clickY) {
  const int column = (clickX - 38) / 41;
  const int row = (clickY - 140) / 39;
  if (column < 0 || column >= kEntryGridSize || row < 0 || row >= kEntryGridSize) {
    return std::nullopt;
  }
  return kEntryGridSize * column + row + 1;
}

PixelRect entryCellOutline(int column, int row) {
  return {41 * column + 41, 39 * row + 141, 41 * column + 78, 39 * row + 176};
}

PixelPoint entryCellTextAt(int column, int row) {
  return {41 * column + 52, 39 * row + 151};
}

PixelRect entrySelectionFrame(int number) {
  const int column = (number - 1) / kEntryGridSize;
  const int row = (number - 1) % kEntryGridSize;
  return {41 * column + 47, 39 * row + 146, 41 * column + 73, 39 * row + 172};
}

PixelRect entrySlotBox(int slot) {
  return {48 * slot - 3, 67, 48 * slot + 35, 103};
}

PixelPoint entrySlotTextAt(int slot) {
  return {48 * slot + 4, 77};
}

std::string entrySlotText(Number number) {
  return fixedDecimal(number, 0, 3) + " ";
}

Result<void> saveEntryDraft(DrawStore& store, int entryRow, const EntryDraft& draft) {
  if (draft.entryInvalid()) return Error("the draw is incomplete: a slot is still empty");
  return store.saveDraw(entryRow, draft.draw());
}

}  // namespace mirrabel
