/*
 * Scans the whole archive for numbers above the highest one in use at their draw and folds the
 * finds into one warning line. The history is only read, so loading goes on with the numbers as
 * stored.
 */
#include "history/OutOfRangeNumbers.h"

#include "base/Quoted.h"
#include "history/GameEras.h"

namespace mirrabel {

namespace {

// The warning names this many draws and counts the rest.
constexpr int kDrawsNamed = 5;

}  // namespace

std::optional<std::string> outOfRangeNumbersWarning(const DrawHistory& history,
                                                    std::string_view fileName) {
  std::string named;
  int count = 0;
  for (DrawIndex n = 1; n <= static_cast<DrawIndex>(history.archive.size()); ++n) {
    std::string numbers;
    for (const Number number : history.draw(n)) {
      // The limit depends on the draw: 52 passes in draw 400 but is listed in draw 500.
      if (number <= highestNumberDrawnIn(n)) continue;
      numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    }
    if (numbers.empty()) continue;
    // Counting goes on after the fifth draw, so seven such draws give five names and "and 2 more".
    if (++count <= kDrawsNamed) {
      named += (named.empty() ? "" : ", ") + ("draw " + std::to_string(n)) + " (" + numbers + ")";
    }
  }
  if (count == 0) return std::nullopt;
  if (count > kDrawsNamed) named += " and " + std::to_string(count - kDrawsNamed) + " more";
  return "warning: " + quotedName(fileName) +
         " holds numbers above the range the game drew from at their draw: " + named +
         "; they stay as stored, and the analyses count only 1..51. To correct them, export "
         "the draws with --export-csv, change those lines and import the file again";
}

}  // namespace mirrabel
