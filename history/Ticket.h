#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "history/Draw.h"

namespace mirrabel {

// An amount of money in hundredths of its unit: "2.50" is 250.
using Cents = std::int64_t;

// The most a cost or a prize may be, 10^12 units: far beyond any game, and
// small enough that a cost over every draw a history can hold is exact.
inline constexpr Cents kMostCents = 100'000'000'000'000;

// A name fits on the My Tickets screen in the program's font, which draws
// printable ASCII.
inline constexpr std::size_t kLongestTicketName = 32;

// Six numbers the user plays for a run of draws.
struct Ticket {
  std::string name;
  Draw numbers{};  // six distinct, ascending
  DrawIndex first = 1;
  // The last draw it is played for; none: every draw from `first` on,
  // including the draws entered later.
  std::optional<DrawIndex> last;
  // What one draw of it costs; none when not said.
  std::optional<Cents> cost;
  friend bool operator==(const Ticket&, const Ticket&) = default;
};

// The name of a ticket given none: its numbers, "4-9-33-36-39-47".
std::string nameFromNumbers(const Draw& numbers);

// Succeeds when a ticket may be named `name`: 1..kLongestTicketName
// printable ASCII characters, not starting or ending with a blank.
Result<void> checkTicketName(std::string_view name);

// The highest number of a ticket when the game does not draw it in some draw
// first..last (last none: every draw from first on), with the first such
// draw and the highest number the game draws then; nothing when it draws
// every number of the ticket in all of them.
struct NumberOutOfPlay {
  int number = 0;
  DrawIndex draw = 0;
  int highest = 0;
};
std::optional<NumberOutOfPlay> numberOutOfPlay(const Draw& numbers, DrawIndex first,
                                               std::optional<DrawIndex> last);

// Succeeds when the numbers can be played for draws first..last (last none:
// every draw from first on): each number is one the game draws from in every
// era those draws fall in, first lies within 1..last and the draws within
// what a history can hold. The error names the number or the draw.
Result<void> checkTicketDraws(const Draw& numbers, DrawIndex first, std::optional<DrawIndex> last);

// "2.50", "3", "0.5": a plain decimal amount with at most two decimals,
// 0 .. kMostCents; nothing for anything else.
std::optional<Cents> centsOf(std::string_view text);
// "2.50", "3.00".
std::string centsText(Cents amount);

}  // namespace mirrabel
