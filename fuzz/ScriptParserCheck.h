#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/Result.h"

namespace mirrabel::fuzz {

// The name the script parser fuzzer gives every script it parses.
inline constexpr std::string_view kFuzzedScriptName = "fuzzed.script";

// The checks of the script parser fuzzer, on any text: parseScript never
// crashes; every action of an accepted script comes from a line of the text
// that begins with its verb, in order, within its bounds (an id of at least
// 0, a known key, a file name that is neither empty nor longer than a line,
// with no NUL, newline or blank at either end); the printed script
// (eventScriptText) parses back to the same actions; a refused script is
// given one line that names it and a line of the text. Returns the number of
// actions of an accepted script, nothing for a refused one; the error says
// which check failed and how.
Result<std::optional<std::size_t>> checkScriptText(std::string_view text);

}  // namespace mirrabel::fuzz
