#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "history/DrawsImport.h"
#include "history/Ticket.h"

namespace mirrabel {

// The ticket book: the user's tickets, one CSV line each after the header,
// in the order they were added. first and last are draw numbers (a date
// that is a draw day is read too); last and cost may be empty.
inline constexpr std::string_view kTicketBookHeader = "name,n1,n2,n3,n4,n5,n6,first,last,cost";

// What a ticket book's text comes to: every ticket, or the refused lines.
struct TicketsRead {
  bool accepted() const { return refused.empty(); }
  std::vector<Ticket> tickets;
  std::vector<RefusedLine> refused;  // at most kMostRefusedLines
  bool stoppedEarly = false;         // later lines were not checked
};

// Every line is checked: the header, six numbers each that the game draws
// from in every era of the draws the ticket is played for, a first draw,
// a last draw not before it, a cost, and a name no other line has (a line
// without one is named from its numbers, with " #2", " #3" ... when a
// ticket of the same numbers has that name). A byte-order mark, CRLF line
// ends, quoted fields and blank lines are read as spreadsheets write them.
// With `joining`, the tickets are to join that book: a name it has is
// refused, and a made name avoids its names too.
TicketsRead readTicketBook(std::string_view text, std::span<const Ticket> joining = {});

// The book as readTicketBook reads it back: names with a comma or a double
// quote quoted, amounts with two decimals.
std::string ticketBookText(std::span<const Ticket> tickets);

// The six numbers of a ticket from their fields ("4", "9", ...): whole
// numbers within 1..53, six of them, distinct; returned ascending. Which
// era allows which is checkTicketDraws's business.
Result<Draw> ticketNumbers(std::span<const std::string_view> fields);

// A draw of a ticket as the user writes it: its number, or a date
// (YYYY-MM-DD) that is a draw day.
Result<DrawIndex> ticketDraw(std::string_view field);

// The name of a ticket given none: its numbers' name, with " #2", " #3" ...
// when a ticket of the book has it.
std::string freeTicketName(std::span<const Ticket> book, const Draw& numbers);

// The book with `ticket` added at its end; refused when its name is taken.
Result<std::vector<Ticket>> withTicket(std::span<const Ticket> book, const Ticket& ticket);
// The book without the ticket named `name`; refused when none has it.
Result<std::vector<Ticket>> withoutTicket(std::span<const Ticket> book, std::string_view name);

// The prize table: a fixed amount for each class of matches it names. Its
// file holds the header "matches,amount" and one line a class.
inline constexpr std::string_view kPrizesHeader = "matches,amount";
using Prizes = std::array<std::optional<Cents>, 7>;
struct PrizesRead {
  bool accepted() const { return refused.empty(); }
  Prizes prizes;
  std::vector<RefusedLine> refused;
};
PrizesRead readPrizes(std::string_view text);

}  // namespace mirrabel
