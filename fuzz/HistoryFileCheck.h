#pragma once

#include <cstdint>
#include <span>

#include "base/Result.h"

namespace mirrabel::fuzz {

// What the program did with a history file of the bytes it was given.
enum class HistoryOutcome { Loaded, KeptAside, LeftInPlace };

// The checks of the history-file fuzzer, on any bytes:
// - as a block: parseDrawHistory never crashes; a block it accepts keeps every
//   invariant and serializes back to the same bytes; one it refuses is given
//   a reason in one line;
// - as the history file a program starts on (startingDraws, in a fresh
//   folder under the temporary folder): a block is loaded and its draws are
//   the ones in use; anything else is refused with a reason, its bytes left
//   whole at their place or under the one new name the reason gives, nothing
//   else made, and the draws in use are the built-in ones, as they are for
//   the next start.
// The error says which check failed and how.
Result<HistoryOutcome> checkHistoryBytes(std::span<const std::uint8_t> bytes);

}  // namespace mirrabel::fuzz
