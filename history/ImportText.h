#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "history/Calendar.h"
#include "history/Draw.h"

namespace mirrabel {

// A field as an import message shows it: quoted, cut when long, and every
// byte that is not printable ASCII as '?', so that a message never carries
// control characters to the terminal.
std::string shownField(std::string_view field);

// Plain decimal digits only: no sign, no blanks.
std::optional<int> wholeNumber(std::string_view field);

// "1996-12-21".
std::string isoDate(const DrawDate& date);
// "Saturday 1996-12-21".
std::string weekdayAndIsoDate(const DrawDate& date);

// The six number fields of a draw's line, named `names` in messages: whole
// numbers in 1..53 as a history file may hold them (the game drew 52 and 53
// in draws 338..484 only), distinct; returned ascending.
Result<Draw> checkedNumbers(const std::array<std::string_view, 6>& fields,
                            const std::array<std::string, 6>& names);

}  // namespace mirrabel
