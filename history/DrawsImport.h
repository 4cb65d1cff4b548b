#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/DrawHistory.h"

namespace mirrabel {

// 255 laps and a full ring: the most draws the block can count.
inline constexpr DrawIndex kMostDraws = 256 * kRingSlots;

// Messages name this many refused lines, the first ones, and count the rest.
inline constexpr int kMostRefusedLines = 20;

// Whether the file's draws become the whole history, or only those after the
// newest stored draw are added.
enum class ImportMode { Replace, Append };

struct RefusedLine {
  int line = 0;  // 1 is the header line; 0 means the file as a whole
  std::string problem;
};

// What a file of draws comes to.
struct DrawsImport {
  // Every line is accepted: `history` holds the draws to store.
  bool accepted() const { return refused.empty(); }
  // Keeps the first kMostRefusedLines refused lines in line order, the
  // file as a whole after them, and counts the rest in moreRefused.
  void refuse(int line, std::string problem);

  DrawHistory history;
  // The draws the file adds: firstNew .. history.lastDrawIndex(); none in an
  // append that brings nothing new.
  DrawIndex firstNew = 0;
  std::vector<RefusedLine> refused;
  // The refused lines beyond those kept.
  int moreRefused = 0;
  // Reading stopped at a draw beyond kMostDraws: later lines were not read.
  bool beyondCapacity = false;
  // The columns that were not read (a results page's bonus number, its
  // jackpot and the like), in their order, as a message shows them: the
  // header's name quoted, or "column 9".
  std::vector<std::string> ignoredColumns;
  // Which columns gave the dates, the numbers and the draw numbers.
  std::string columnsUsed;
  // One line each on how the file was read: blank lines skipped, slash
  // dates read month first, a draw count of the file's own.
  std::vector<std::string> notes;
};

// Checks every line against the draw calendar and the block's limits before
// anything is built. The header line and one line a draw, numbered from 1
// without gaps or repeats, each with the date and weekday that the calendar
// gives its draw and six distinct numbers of the range the game drew from
// then (1..49 up to draw 337, 1..53 in draws 338..484, 1..51 since), in any
// order; stored ascending. A byte-order mark, CRLF line ends, empty lines and
// lines of commas alone are accepted, as a spreadsheet writes them; quoted
// fields are not (importDrawsFile reads such a file as a results page).
//
// Replace: the file holds the whole history, from draw 1, at least 208 draws
// (the ring must be full) and at most kMostDraws; the block keeps the kept
// bytes of `current`. Append: the file may start at any draw up to the one
// after `current`'s newest; the draws it shares with `current` must agree,
// and the rest are added to it.
DrawsImport importDrawsCsv(std::string_view text, const DrawHistory& current, ImportMode mode);

// The draws of a file in the layout of drawsCsv, read first, or of any other
// results file (importResultsCsv), with ',' ';' or tab between quoted or
// plain fields; `columns` (as --columns gives them) makes every file a
// results file with those columns.
DrawsImport importDrawsFile(std::string_view text, const DrawHistory& current, ImportMode mode,
                            const std::optional<std::string>& columns = std::nullopt);

// The block whose archive is `archive` (at least 208 draws): ring head and
// laps follow from the count, draw n sits in ring slot (n - 1) mod 208 + 1.
DrawHistory historyOfArchive(std::vector<Draw> archive, const std::array<std::uint8_t, 4>& kept);

}  // namespace mirrabel
