#pragma once

#include <string_view>

#include "base/Result.h"

namespace mirrabel::fuzz {

// What an import made of a text.
enum class ImportOutcome { Accepted, Refused };

// The checks of the import fuzzer, on any text read as a file of draws
// appended to the built-in ones:
// - the column finder never crashes, and every reading it gives names
//   columns of the file, each once: six side by side or one for the
//   numbers, a date column and a draw column apart from them;
// - every field the date reader takes as a date is read, both ways round
//   for slash dates, as the day its parts and weekday say, or refused in
//   one readable line;
// - the import never crashes; an accepted one keeps every invariant of the
//   block, holds the built-in draws unchanged and adds draws that each hold
//   six distinct numbers of their draw's range; a refused one names at most
//   kMostRefusedLines lines in line order, the file as a whole last, each
//   problem one readable line.
// The error says which check failed and how.
Result<ImportOutcome> checkImportText(std::string_view text);

}  // namespace mirrabel::fuzz
