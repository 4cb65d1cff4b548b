#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunOutcome.h"
#include "base/Result.h"
#include "history/TicketBook.h"

namespace mirrabel {

// --tickets: every ticket of the book against what chance gives, judged on
// the stored draws (or draws 1..N of --as-of N), on standard output. A book
// that cannot be read or is no ticket book is said on standard error, its
// refused lines named "FILE:LINE: problem", and nothing is printed of it
// (PartlyFailed); so is a prize table that cannot be used, the report then
// without prizes. Without a book yet one line says how to make one.
Result<RunOutcome> runTicketsReport(const Options& options);

// --tickets-csv FILE: "ticket,draw,date,matches" for every draw each ticket
// was played for, to FILE ('-': standard output) as the exports write.
Result<RunOutcome> runTicketsCsv(const Options& options);

// The tickets of `book` (none when there is no file yet), or nothing after
// saying on standard error why they cannot be had: every refused line as
// "FILE:LINE: problem" and a line that the book was left as it is.
std::optional<std::vector<Ticket>> bookTickets(const std::filesystem::path& book);
// The same for a book read already that is no ticket book.
void reportRefusedBook(const std::filesystem::path& book, const TicketsRead& read);

}  // namespace mirrabel
