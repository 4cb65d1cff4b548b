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

// The field without the blanks and tabs around it.
std::string_view trimmedField(std::string_view field);

// Plain decimal digits only: no sign, no blanks.
std::optional<int> wholeNumber(std::string_view field);

// "1996-12-21".
std::string isoDate(const DrawDate& date);
// "Saturday 1996-12-21".
std::string weekdayAndIsoDate(const DrawDate& date);

// "draw 1015, Wednesday 1996-12-25".
std::string drawAndDay(DrawIndex n);

// "draw 1015, Wednesday 1996-12-25, is missing", or the count and the first
// and last of several.
std::string missingDrawsText(DrawIndex first, DrawIndex last);

// What fills a gap: said after the missing draws.
inline constexpr std::string_view kGapFiller =
    "the game's complete results file (one file of every draw, from the game's operator) "
    "fills it";

// "the draws from draw 485 (Wednesday 1991-11-27) on are drawn from 1..51".
std::string eraText(DrawIndex n);

// The six number fields of draw `n`, named `names` in messages: whole
// numbers of the range the game drew from at draw `n` (1..49, 1..53 in
// draws 338..484, then 1..51), distinct; returned ascending.
Result<Draw> checkedNumbers(const std::array<std::string_view, 6>& fields,
                            const std::array<std::string, 6>& names, DrawIndex n);

}  // namespace mirrabel
