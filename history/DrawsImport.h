#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/DrawHistory.h"

namespace mirrabel {

// 255 laps and a full ring: the most draws the block can count.
inline constexpr DrawIndex kMostDraws = 256 * kRingSlots;

// Reading stops after this many refused lines: a file that wrong is the
// wrong file, and a million messages help nobody.
inline constexpr int kMostRefusedLines = 20;

// Whether the file's draws become the whole history, or only those after the
// newest stored draw are added.
enum class ImportMode { Replace, Append };

struct RefusedLine {
  int line = 0;  // 1 is the header line; 0 means the file as a whole
  std::string problem;
};

// What a CSV file in the layout of drawsCsv comes to.
struct DrawsImport {
  // Every line is accepted: `history` holds the draws to store.
  bool accepted() const { return refused.empty(); }
  // Adds a refused line, up to kMostRefusedLines; the one after sets stoppedEarly.
  void refuse(int line, std::string problem);

  DrawHistory history;
  // The draws the file adds: firstNew .. history.lastDrawIndex(); none in an
  // append that brings nothing new.
  DrawIndex firstNew = 0;
  // In line order, at most kMostRefusedLines of them.
  std::vector<RefusedLine> refused;
  // Reading stopped at kMostRefusedLines: later lines were not checked.
  bool stoppedEarly = false;
  // Reading stopped at a draw beyond kMostDraws: later lines were not read.
  bool beyondCapacity = false;
  // The header's names of the columns that were not read (a results page's
  // bonus number, its draw numbers and the like), in their order.
  std::vector<std::string> ignoredColumns;
};

// Checks every line against the draw calendar and the block's limits before
// anything is built. The header line and one line a draw, numbered from 1
// without gaps or repeats, each with the date and weekday that the calendar
// gives its draw and six distinct numbers in 1..53 (as a history file may
// hold them; the game drew 52 and 53 in draws 338..484), in any order; stored
// ascending. A byte-order mark, CRLF line ends and empty lines are accepted,
// as a spreadsheet writes them; quoted fields are not (importDrawsFile reads
// such a file as a results page).
//
// Replace: the file holds the whole history, from draw 1, at least 208 draws
// (the ring must be full) and at most kMostDraws; the block keeps the kept
// bytes of `current`. Append: the file may start at any draw up to the one
// after `current`'s newest; the draws it shares with `current` must agree,
// and the rest are added to it.
DrawsImport importDrawsCsv(std::string_view text, const DrawHistory& current, ImportMode mode);

// The draws of a file in the layout of drawsCsv, or of a file as a game's
// results page gives it (importResultsCsv): a header naming a date column
// and the number columns after it, with ',' ';' or tab between quoted or
// plain fields.
DrawsImport importDrawsFile(std::string_view text, const DrawHistory& current, ImportMode mode);

// The block whose archive is `archive` (at least 208 draws): ring head and
// laps follow from the count, draw n sits in ring slot (n - 1) mod 208 + 1.
DrawHistory historyOfArchive(std::vector<Draw> archive, const std::array<std::uint8_t, 4>& kept);

}  // namespace mirrabel
