#pragma once

#include <cstdint>
#include <optional>

#include "base/Geometry.h"
#include "history/Draw.h"

// Where the entry screen draws its grid of number cells and its six slots,
// and which cell a click falls on; client pixels throughout.
namespace mirrabel {

inline constexpr int kEntryGridSize = 7;      // columns and rows of numbers 1..49
inline constexpr int kEntryGridNumbers = 49;  // 50 and 51 have cells beside the grid

// Numbers 1..49 lie on the grid: number 7c + r + 1 at column c and row r,
// 0..6. Numbers 50 and 51 continue the grid's column pitch to the right, in
// the gap between "Save New Data and Exit" and the instruction box, where no
// button, text or box lies.
Rect entryCellOutline(int number);
Point entryCellTextAt(int number);
// Inside the cell, 6 pixels in from its left and 5 from its top.
Rect entrySelectionFrame(int number);

// Slot 1..6.
Rect entrySlotBox(int slot);
Point entrySlotTextAt(int slot);

// A left click at client (x, y) asks for the grid refresh only inside the
// grid's area x 43..323, y 143..410, or on the cell of 50 or 51.
bool entryClickAccepted(int x, int y);

// The keyboard's steps over the cells.
enum class EntryStep { Left, Right, Up, Down };

// The number whose cell lies next to `number`'s in that direction, or
// `number` itself at an edge. Right of every row of the grid's last column
// comes 50, then 51; left of 50 is 43, the cell it stands beside.
int entryCellNextTo(int number, EntryStep step);

// The number whose cell a click falls on. On the grid, column
// trunc((x - 38) / 41) and row trunc((y - 140) / 39), both 0..6, hold
// 7 x column + row + 1; each of 50 and 51 takes a zone with the same margins
// around its cell as a grid cell has. Nothing for any other place.
std::optional<int> entryCellNumber(int clickX, int clickY);

}  // namespace mirrabel
