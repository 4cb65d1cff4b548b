#include "screens/EntryGridGeometry.h"

namespace mirrabel {

namespace {

constexpr int kColumnPitch = 41;
constexpr int kRowPitch = 39;
constexpr int kGridLeft = 41;  // left of column 0's outline
constexpr int kGridTop = 141;  // top of row 0's outline
constexpr int kCellWidth = 37;
constexpr int kCellHeight = 35;

// 50 and 51 sit in columns 7 and 8 of the grid's pitch, with their outline
// at y 160..195: 12 pixels below the Save button (which ends at y 147) and
// 12 above the instruction box (which begins at y 208).
constexpr int kBesideTop = 160;

// A click zone reaches 3 pixels left of its cell's outline and 1 above it,
// and ends 2 pixels below it, as the grid's zones do.
constexpr int kZoneLeftMargin = 3;
constexpr int kZoneTopMargin = 1;
constexpr int kZoneBottomMargin = 2;

struct Cell {
  int column;
  int top;
};

// 50 in column 7, 51 in column 8; the others on the grid.
Cell cellOf(int number) {
  if (number > kEntryGridNumbers) {
    return {kEntryGridSize + number - kEntryGridNumbers - 1, kBesideTop};
  }
  return {(number - 1) / kEntryGridSize, kRowPitch * ((number - 1) % kEntryGridSize) + kGridTop};
}

int cellLeft(int column) {
  return kColumnPitch * column + kGridLeft;
}

// The click zone of 50 or 51.
bool inBesideZone(int number, int x, int y) {
  const Rect outline = entryCellOutline(number);
  return x >= outline.left - kZoneLeftMargin && x <= outline.right &&
         y >= outline.top - kZoneTopMargin && y <= outline.bottom + kZoneBottomMargin;
}

}  // namespace

Rect entryCellOutline(int number) {
  const Cell cell = cellOf(number);
  const int left = cellLeft(cell.column);
  return {left, cell.top, left + kCellWidth, cell.top + kCellHeight};
}

Point entryCellTextAt(int number) {
  const Rect outline = entryCellOutline(number);
  return {outline.left + 11, outline.top + 10};
}

Rect entrySelectionFrame(int number) {
  const Rect outline = entryCellOutline(number);
  return {outline.left + 6, outline.top + 5, outline.right - 5, outline.bottom - 4};
}

Rect entrySlotBox(int slot) {
  return {48 * slot - 3, 67, 48 * slot + 35, 103};
}

Point entrySlotTextAt(int slot) {
  return {48 * slot + 4, 77};
}

bool entryClickAccepted(int x, int y) {
  const bool onGrid = x > 42 && x < 324 && y > 142 && y < 411;
  return onGrid || inBesideZone(50, x, y) || inBesideZone(51, x, y);
}

int entryCellNextTo(int number, EntryStep step) {
  constexpr int kFifty = kEntryGridNumbers + 1;
  constexpr int kFirstOfLastColumn = kEntryGridNumbers - kEntryGridSize + 1;
  if (number >= kFifty) {
    if (step == EntryStep::Left) return number == kFifty ? kFirstOfLastColumn : kFifty;
    if (step == EntryStep::Right) return kHighestNumber;
    return number;
  }
  const int column = (number - 1) / kEntryGridSize;
  const int row = (number - 1) % kEntryGridSize;
  switch (step) {
    case EntryStep::Left:
      return column > 0 ? number - kEntryGridSize : number;
    case EntryStep::Right:
      return column < kEntryGridSize - 1 ? number + kEntryGridSize : kFifty;
    case EntryStep::Up:
      return row > 0 ? number - 1 : number;
    case EntryStep::Down:
      return row < kEntryGridSize - 1 ? number + 1 : number;
  }
  return number;
}

std::optional<int> entryCellNumber(int clickX, int clickY) {
  for (int number = kEntryGridNumbers + 1; number <= kHighestNumber; ++number) {
    if (inBesideZone(number, clickX, clickY)) return number;
  }
  const int column = (clickX - 38) / kColumnPitch;
  const int row = (clickY - 140) / kRowPitch;
  if (column < 0 || column >= kEntryGridSize || row < 0 || row >= kEntryGridSize) {
    return std::nullopt;
  }
  return kEntryGridSize * column + row + 1;
}

}  // namespace mirrabel
